/*
 * Packs a notice into the fixed block layout and reads one back. encodeNotice checks its arguments
 * before it touches the output; decodeNotice checks the size and both texts first, and its result
 * points into the block instead of copying it.
 */
#include "platform/ipc/NoticeBlock.h"

#include <cstring>

namespace tavoipc {

namespace {

bool validName(std::string_view name)
{
    return !name.empty() && name.size() <= kMaxNameBytes && name.find('\0') == std::string_view::npos;
}

// The text of a fixed field: its NUL must come within the first 257 bytes, after at least one.
bool readName(const uint8_t *field, std::string_view &name)
{
    // 257 bytes are searched, not 260: a name of 256 bytes has its NUL at index 256.
    const void *nul = std::memchr(field, 0, kMaxNameBytes + 1);
    if (!nul)
        return false;
    const size_t size = static_cast<size_t>(static_cast<const uint8_t *>(nul) - field);
    if (size == 0)
        return false;
    name = std::string_view(reinterpret_cast<const char *>(field), size);
    return true;
}

}  // namespace

bool encodeNotice(std::string_view sender, std::string_view topic, uint32_t length, const void *data,
                  std::vector<uint8_t> &block)
{
    if (!validName(sender) || !validName(topic) || length > kMaxDataBytes || (length > 0 && !data))
        return false;
    // The zero fill supplies both names' NULs and the four bytes after the data.
    block.assign(kBlockOverhead + length, 0);
    std::memcpy(block.data() + kSenderOffset, sender.data(), sender.size());
    std::memcpy(block.data() + kTopicOffset, topic.data(), topic.size());
    putLE32(block.data() + kLengthOffset, length);
    if (length > 0)
        std::memcpy(block.data() + kDataOffset, data, length);
    return true;
}

bool decodeNotice(const uint8_t *block, size_t size, Notice &notice)
{
    if (!block || size < kBlockOverhead || size > kMaxBlockBytes)
        return false;
    Notice result;
    if (!readName(block + kSenderOffset, result.sender) || !readName(block + kTopicOffset, result.topic))
        return false;
    result.length = getLE32(block + kLengthOffset);
    // size is at least 528 here, so the subtraction can't wrap; a block of 530 bytes allows a
    // length up to 2.
    if (result.length > size - kBlockOverhead)
        return false;
    result.data = result.length > 0 ? block + kDataOffset : nullptr;
    notice = result;
    return true;
}

}  // namespace tavoipc

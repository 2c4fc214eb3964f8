#pragma once
// The notice block carried by the notification channel, and its checks.
//
// Layout (offsets in bytes): sender name 0..259 and topic 260..519, each UTF-8 of 1 to 256 bytes
// with its NUL inside the field; the data length L at 520 (unsigned 32-bit, little-endian); the
// data at 524; four zero bytes after it. The block is 528 + L bytes; unused bytes are zero.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tavoipc {

constexpr uint32_t kNoticeTag = 0x54495043;  // "TIPC"
constexpr size_t kNameField = 260;
constexpr size_t kMaxNameBytes = 256;
constexpr size_t kSenderOffset = 0;
constexpr size_t kTopicOffset = 260;
constexpr size_t kLengthOffset = 520;
constexpr size_t kDataOffset = 524;
constexpr size_t kBlockOverhead = 528;
// Notices carry a few bytes; anything far larger is refused on both ends.
constexpr uint32_t kMaxDataBytes = 1u << 20;
constexpr size_t kMaxBlockBytes = kBlockOverhead + kMaxDataBytes;

struct Notice {
    std::string_view sender;
    std::string_view topic;
    uint32_t length = 0;
    const uint8_t *data = nullptr;  // null when length is 0
};

// Fills block with the notice; false (block untouched) when a text is empty or longer than
// 256 bytes or holds a NUL, when length exceeds kMaxDataBytes, or when length > 0 with null data.
bool encodeNotice(std::string_view sender, std::string_view topic, uint32_t length, const void *data,
                  std::vector<uint8_t> &block);

// Reads a received block without touching a byte outside [block, block + size): both texts
// must end inside their fields and be non-empty, and L must fit the block.
bool decodeNotice(const uint8_t *block, size_t size, Notice &notice);

inline void putLE32(uint8_t *p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

inline uint32_t getLE32(const uint8_t *p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace tavoipc

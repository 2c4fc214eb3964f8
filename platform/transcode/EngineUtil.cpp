/*
 * Converts text between UTF-16 and UTF-8, words FFmpeg's error codes and counts the processor
 * cores. The strict conversions refuse malformed input as a whole, and the lossy one tries the
 * strict one first and falls back to a byte-by-byte replacement.
 */
#include "platform/transcode/EngineUtil.h"

#include "platform/Utf8Encode.h"

#include <thread>

namespace tvt::engine {

std::optional<std::string> toUtf8(const std::u16string &text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return std::nullopt;
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The ++i consumes the low
            // half, so the loop does not meet it as a lone surrogate.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return std::nullopt;
        }
        tavo::appendUtf8(out, c);
    }
    return out;
}

std::optional<std::u16string> toUtf16(const std::string &text)
{
    std::u16string out;
    out.reserve(text.size());
    const auto *s = reinterpret_cast<const unsigned char *>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        uint32_t c = s[i];
        // The lead byte's high bits give the length; 0 marks a stray continuation byte or an
        // impossible lead.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > n)
            return std::nullopt;
        if (len > 1) {
            c &= 0xFF >> (len + 1);
            for (size_t k = 1; k < len; ++k) {
                if ((s[i + k] & 0xC0) != 0x80)
                    return std::nullopt;
                c = (c << 6) | (s[i + k] & 0x3F);
            }
            // The least code point for each length, so that overlong forms such as C0 80 for zero
            // are refused.
            const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
            if (c < least[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
                return std::nullopt;
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += len;
    }
    return out;
}

std::u16string toUtf16Lossy(const std::string &text)
{
    if (auto converted = toUtf16(text))
        return *converted;
    // Here every byte from 0x80 up becomes its own U+FFFD, those of valid sequences included.
    std::u16string out;
    for (unsigned char c : text)
        out += c < 0x80 ? static_cast<char16_t>(c) : u'\uFFFD';
    return out;
}

std::string ffmpegError(int err)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(err, text, sizeof(text));
    return text;
}

int coreCount()
{
    const unsigned n = std::thread::hardware_concurrency();
    // The standard library may answer 0 when it cannot tell.
    return n == 0 ? 1 : static_cast<int>(n);
}

}  // namespace tvt::engine

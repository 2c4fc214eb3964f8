#include "platform/storage/SenseText.h"

#include <cctype>

namespace asstorage {
namespace {

// A hexadecimal number of 1 to maxDigits digits at pos; pos moves past it.
bool hexAt(std::string_view text, size_t &pos, size_t maxDigits, unsigned &value)
{
    size_t digits = 0;
    value = 0;
    while (pos < text.size() && std::isxdigit(static_cast<unsigned char>(text[pos]))) {
        if (++digits > maxDigits)
            return false;  // libburn prints an unknown code as -1, i.e. FFFFFFFF: no sense
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[pos++])));
        value = value * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : c - 'a' + 10);
    }
    return digits > 0;
}

bool literalAt(std::string_view text, size_t &pos, std::string_view literal)
{
    if (text.substr(pos, literal.size()) != literal)
        return false;
    pos += literal.size();
    return true;
}

bool store(unsigned key, unsigned asc, unsigned ascq, SenseCode &sense)
{
    // All zeros is libburn's "no error reported", nothing to keep.
    if (key > 0xf || asc > 0xff || ascq > 0xff || (key | asc | ascq) == 0)
        return false;
    sense = {static_cast<uint8_t>(key), static_cast<uint8_t>(asc), static_cast<uint8_t>(ascq)};
    return true;
}

// "[5 24 00]"
bool bracketed(std::string_view text, size_t pos, SenseCode &sense)
{
    unsigned key = 0, asc = 0, ascq = 0;
    return literalAt(text, pos, "[") && hexAt(text, pos, 2, key) && literalAt(text, pos, " ") &&
           hexAt(text, pos, 2, asc) && literalAt(text, pos, " ") && hexAt(text, pos, 2, ascq) &&
           literalAt(text, pos, "]") && store(key, asc, ascq, sense);
}

// "key=5h asc=24h ascq=00h" (the h after the key is left out in some texts)
bool named(std::string_view text, size_t pos, SenseCode &sense)
{
    unsigned key = 0, asc = 0, ascq = 0;
    if (!literalAt(text, pos, "key=") || !hexAt(text, pos, 2, key))
        return false;
    literalAt(text, pos, "h");
    return literalAt(text, pos, " asc=") && hexAt(text, pos, 2, asc) && literalAt(text, pos, "h ascq=") &&
           hexAt(text, pos, 2, ascq) && store(key, asc, ascq, sense);
}

// "Sense Key 5 "Illegal request", ASC 24 ASCQ 00"
bool spelled(std::string_view text, size_t pos, SenseCode &sense)
{
    unsigned key = 0, asc = 0, ascq = 0;
    if (!literalAt(text, pos, "Sense Key ") || !hexAt(text, pos, 2, key))
        return false;
    const size_t ascAt = text.find(", ASC ", pos);
    if (ascAt == std::string_view::npos)
        return false;
    pos = ascAt + 6;
    return hexAt(text, pos, 2, asc) && literalAt(text, pos, " ASCQ ") && hexAt(text, pos, 2, ascq) &&
           store(key, asc, ascq, sense);
}

}  // namespace

bool parseSenseText(std::string_view text, SenseCode &sense)
{
    // Only texts about a SCSI command carry sense codes; a bracket elsewhere is something else.
    if (text.find("SCSI error") == std::string_view::npos)
        return false;
    for (size_t pos = 0; pos < text.size(); ++pos) {
        const char c = text[pos];
        if ((c == '[' && bracketed(text, pos, sense)) || (c == 'k' && named(text, pos, sense)) ||
            (c == 'S' && spelled(text, pos, sense)))
            return true;
    }
    return false;
}

}  // namespace asstorage

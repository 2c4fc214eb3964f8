/*
 * Turns lines of the input stream into answers. The other readers all go through line(), which
 * logs the prompt, takes one line and remembers the end of the input; the number readers then pass
 * the text to parseNumber(). A false result can mean a bad answer or a finished input, so callers
 * that ask again need ended() to tell them apart.
 */
#include "burning/console/StorageConsoleInput.h"

#include "burning/StorageText.h"

#include <cctype>
#include <limits>

bool ConsoleInput::line(const std::string &prompt, std::string &answer)
{
    if (!prompt.empty())
        burnLog(prompt);
    if (ended_ || !std::getline(in_, answer)) {
        ended_ = true;
        answer.clear();
        return false;
    }
    // getline leaves the CR of a CR LF line ending in place, where it would become part of a path
    // or name.
    if (!answer.empty() && answer.back() == '\r')
        answer.pop_back();
    return true;
}

bool ConsoleInput::parseNumber(const std::string &text, uint64_t &value)
{
    size_t begin = text.find_first_not_of(" \t");
    const size_t end = text.find_last_not_of(" \t");
    if (begin == std::string::npos)
        return false;
    const bool negative = text[begin] == '-';
    if (negative)
        ++begin;
    if (begin > end)
        return false;
    uint64_t result = 0;
    for (size_t i = begin; i <= end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
        const uint64_t digit = uint64_t(text[i] - '0');
        // Tested before multiplying: for a last digit of 6 the limit is 1844674407370955160, so
        // 18446744073709551616 is refused instead of wrapping to 0.
        if (result > (std::numeric_limits<uint64_t>::max() - digit) / 10)
            return false;
        result = result * 10 + digit;
    }
    value = negative ? uint64_t(0) - result : result;
    return true;
}

bool ConsoleInput::number(const std::string &prompt, uint64_t &value)
{
    std::string answer;
    return line(prompt, answer) && parseNumber(answer, value);
}

bool ConsoleInput::number(const std::string &prompt, uint32_t &value)
{
    uint64_t wide = 0;
    if (!number(prompt, wide))
        return false;
    // Of the values above 32 bits only all bits set passes, and the cast below makes it
    // 0xffffffff; -2 is refused.
    if (wide > std::numeric_limits<uint32_t>::max() && wide != ~uint64_t(0))
        return false;
    value = static_cast<uint32_t>(wide);
    return true;
}

bool ConsoleInput::numberOr(const std::string &prompt, uint64_t fallback, uint64_t &value)
{
    std::string answer;
    if (!line(prompt, answer))
        return false;
    if (!parseNumber(answer, value))
        value = fallback;
    return true;
}

bool ConsoleInput::path(const std::string &prompt, std::string &value) { return line(prompt, value) && !value.empty(); }

bool ConsoleInput::yes(const std::string &prompt, bool &answer)
{
    std::string text;
    if (!line(prompt, text))
        return false;
    const size_t first = text.find_first_not_of(" \t");
    answer = first != std::string::npos && std::tolower(static_cast<unsigned char>(text[first])) == 'y';
    return true;
}

#pragma once
// Answers to the console's prompts, one line each, read from a stream (standard input for the
// console program). Paths keep their blanks; numbers are decimal, "-1" standing for all bits set.

#include <cstdint>
#include <istream>
#include <string>

class ConsoleInput {
public:
    explicit ConsoleInput(std::istream &in) : in_(in) {}

    // Prints the prompt as a line of the log, then reads the answer; false once the input ended.
    bool line(const std::string &prompt, std::string &answer);
    // false at the end of the input or for an answer that is no number in range.
    bool number(const std::string &prompt, uint64_t &value);
    bool number(const std::string &prompt, uint32_t &value);
    // An empty answer or one that is no number gives the fallback; false only at the end of the input.
    bool numberOr(const std::string &prompt, uint64_t fallback, uint64_t &value);
    // A path or name: the whole answer; an empty one is refused.
    bool path(const std::string &prompt, std::string &value);
    // Whether the answer starts with "y" or "Y".
    bool yes(const std::string &prompt, bool &answer);
    bool ended() const { return ended_; }

    // "12", " 7 ", "-1": the value; false for anything else.
    static bool parseNumber(const std::string &text, uint64_t &value);

private:
    std::istream &in_;
    bool ended_ = false;
};

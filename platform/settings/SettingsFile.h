#pragma once
// The in-memory tree of one hive and its text form.
//
// The file is plain text, one key or value a line, UTF-8:
//
//   TavoSettings 1
//   key "SOFTWARE" "Tavo" "Settings" "Ferrio"
//   value "LastBrwosedDir" sz text:"/home/ann/Desktop"
//   value "WizardTracing" qword num:2
//   value "Blob" binary hex:00ff10
//   end
//
// Names and texts are quoted with \" \\ and \uXXXX (one UTF-16 unit) escapes, so any name
// survives; value data is kept byte for byte (hex: whenever the shorter forms can't say it
// exactly). The closing "end" line shows that the file was written whole.

#include <cstdint>
#include <string>
#include <vector>

namespace tvreg::detail {

// Case-insensitive comparisons use this folded form of a name.
std::u16string foldName(const std::u16string &name);

struct Value {
    std::u16string name;
    std::u16string folded;
    uint32_t type = 0;
    std::vector<uint8_t> data;
};

struct Node {
    std::u16string name;
    std::u16string folded;
    std::vector<Value> values;  // in the order first written
    std::vector<Node> children;  // sorted by folded name

    Node *child(const std::u16string &folded);
    const Node *child(const std::u16string &folded) const;
    Node &addChild(const std::u16string &name);  // finds or inserts in order
    bool removeChild(const std::u16string &folded);
    Value *value(const std::u16string &folded);
    const Value *value(const std::u16string &folded) const;
};

std::string serialize(const Node &root);
// False with a line number and reason when the text is not a whole, well-formed file.
bool parse(const std::string &text, Node &root, int &errorLine, std::string &error);

}  // namespace tvreg::detail

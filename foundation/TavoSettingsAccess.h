/*
 * Expands one table of rows into families of functions: the macro passed in as X decides what a
 * row turns into, so names, parameters and behaviour stay in one place.
 * TAVO_SETTINGS_ACCESS_FUNCTIONS hands X nine arguments a row; value rows reach it through
 * TAVO_SETTINGS_VALUE_ROW, which puts name first and adds the test that it isn't empty.
 * TavoSettings passes TAVO_SETTINGS_DECLARE_ACCESS inside its class body to get the declarations.
 * The check and operation columns are plain expressions over node and the row's parameters, so a
 * macro that uses them must have those identifiers in scope.
 */
#pragma once
// The one-call access functions of TavoSettings, one table for all of them. Each row gives the
// four names (settings scope UTF-8 and UTF-16, install scope UTF-8 and UTF-16), the parameters
// after the path in the UTF-8 and the UTF-16 form, what the call needs of the key (Write
// creates it, Read opens it read-only, Remove opens it with full access), the check made
// before anything is opened, and the node operation.
//
// In the UTF-8 forms path, name and set are UTF-8; in the others UTF-16. The value's own form
// is the row's: the *A/*U8 text rows take UTF-8 text, the *AW/plain text rows UTF-16 text.

#define TAVO_SETTINGS_UNPAREN(...) __VA_ARGS__
// Turns a row's parenthesised parameter list into the tail of a longer list. It is written
// directly before the list, whose parentheses become those of the macro call: TAVO_SETTINGS_PARAMS
// (uint32_t & count) gives ", uint32_t & count". For the empty lists of keyExists and deleteKey,
// __VA_OPT__ (C++20) drops the comma as well, leaving just the path; a fixed comma would dangle
// there. TAVO_SETTINGS_UNPAREN adds no comma, so TAVO_SETTINGS_VALUE_ROW writes its own after name
// and relies on the row's parameters not being empty.
#define TAVO_SETTINGS_PARAMS(...) __VA_OPT__(, ) __VA_ARGS__

// A row of a value operation: the name comes first, then the row's own parameters.
#define TAVO_SETTINGS_VALUE_ROW(X, sA, sW, iA, iW, kind, params, args, op)                                         \
    X(sA, sW, iA, iW, (const std::string &name, TAVO_SETTINGS_UNPAREN params),                                      \
      (const std::u16string &name, TAVO_SETTINGS_UNPAREN params), kind, (!name.empty()),                            \
      (node.op(name, TAVO_SETTINGS_UNPAREN args)))

// Rows that share names, such as the three of setInt64, become overloads told apart by the value
// type; this needs int64_t and long long to be different types, as on 64-bit Linux, where int64_t
// is long. The counting and listing rows use the check to reset the output: (count = 0, true)
// always passes but leaves 0 behind if the key then can't be opened, and its parentheses keep the
// comma from splitting the macro's arguments. The get rows reset nothing in their check. keyExists
// has true as its operation, so opening the key is the whole test.
#define TAVO_SETTINGS_ACCESS_FUNCTIONS(X)                                                                         \
    TAVO_SETTINGS_VALUE_ROW(X, setInt64A, setInt64, setInstallInt64A, setInstallInt64, Write, (int64_t value),     \
                            (value), setInt64)                                                                     \
    TAVO_SETTINGS_VALUE_ROW(X, setInt64A, setInt64, setInstallInt64A, setInstallInt64, Write, (uint64_t value),    \
                            (value), setInt64)                                                                     \
    TAVO_SETTINGS_VALUE_ROW(X, setInt64A, setInt64, setInstallInt64A, setInstallInt64, Write, (long long value),   \
                            (value), setInt64)                                                                     \
    TAVO_SETTINGS_VALUE_ROW(X, getInt64A, getInt64, getInstallInt64A, getInstallInt64, Read, (int64_t & value),    \
                            (value), getInt64)                                                                     \
    TAVO_SETTINGS_VALUE_ROW(X, getInt64A, getInt64, getInstallInt64A, getInstallInt64, Read, (uint64_t & value),   \
                            (value), getInt64)                                                                     \
    TAVO_SETTINGS_VALUE_ROW(X, getInt64A, getInt64, getInstallInt64A, getInstallInt64, Read, (long long &value),   \
                            (value), getInt64)                                                                     \
    TAVO_SETTINGS_VALUE_ROW(X, setInt32A, setInt32, setInstallInt32A, setInstallInt32, Write, (int32_t value),     \
                            (value), setInt32)                                                                     \
    TAVO_SETTINGS_VALUE_ROW(X, getInt32A, getInt32, getInstallInt32A, getInstallInt32, Read, (int32_t & value),    \
                            (value), getInt32)                                                                     \
    TAVO_SETTINGS_VALUE_ROW(X, setUInt32A, setUInt32, setInstallUInt32A, setInstallUInt32, Write,                  \
                            (uint32_t value), (value), setUInt32)                                                  \
    TAVO_SETTINGS_VALUE_ROW(X, getUInt32A, getUInt32, getInstallUInt32A, getInstallUInt32, Read,                   \
                            (uint32_t & value), (value), getUInt32)                                                \
    TAVO_SETTINGS_VALUE_ROW(X, setFloatA, setFloat, setInstallFloatA, setInstallFloat, Write, (float value),       \
                            (value), setFloat)                                                                     \
    TAVO_SETTINGS_VALUE_ROW(X, getFloatA, getFloat, getInstallFloatA, getInstallFloat, Read, (float &value),       \
                            (value), getFloat)                                                                     \
    TAVO_SETTINGS_VALUE_ROW(X, setDoubleA, setDouble, setInstallDoubleA, setInstallDouble, Write, (double value),  \
                            (value), setDouble)                                                                    \
    TAVO_SETTINGS_VALUE_ROW(X, getDoubleA, getDouble, getInstallDoubleA, getInstallDouble, Read, (double &value),  \
                            (value), getDouble)                                                                    \
    TAVO_SETTINGS_VALUE_ROW(X, setBoolA, setBool, setInstallBoolA, setInstallBool, Write, (bool value), (value),   \
                            setBool)                                                                               \
    TAVO_SETTINGS_VALUE_ROW(X, getBoolA, getBool, getInstallBoolA, getInstallBool, Read, (bool &value), (value),   \
                            getBool)                                                                               \
    TAVO_SETTINGS_VALUE_ROW(X, setStringA, setStringU8, setInstallStringA, setInstallStringU8, Write,              \
                            (const std::string &value), (value), setString)                                        \
    TAVO_SETTINGS_VALUE_ROW(X, getStringA, getStringU8, getInstallStringA, getInstallStringU8, Read,               \
                            (std::string & value), (value), getString)                                             \
    TAVO_SETTINGS_VALUE_ROW(X, setStringAW, setString, setInstallStringAW, setInstallString, Write,                \
                            (const std::u16string &value), (value), setString)                                     \
    TAVO_SETTINGS_VALUE_ROW(X, getStringAW, getString, getInstallStringAW, getInstallString, Read,                 \
                            (std::u16string & value), (value), getString)                                          \
    TAVO_SETTINGS_VALUE_ROW(X, setBinaryA, setBinary, setInstallBinaryA, setInstallBinary, Write,                  \
                            (const uint8_t *data, uint32_t size), (data, size), setBinary)                         \
    TAVO_SETTINGS_VALUE_ROW(X, getBinaryA, getBinary, getInstallBinaryA, getInstallBinary, Read,                   \
                            (tvtl::ByteBuffer & value), (value), getBinary)                                        \
    X(deleteValueA, deleteValue, deleteInstallValueA, deleteInstallValue, (const std::string &name),               \
      (const std::u16string &name), Remove, (!name.empty()), (node.deleteValue(name)))                             \
    X(subkeyCountA, subkeyCount, installSubkeyCountA, installSubkeyCount, (uint32_t & count), (uint32_t & count),  \
      Read, (count = 0, true), (node.subkeyCount(count)))                                                          \
    X(subkeyNamesA, subkeyNames, installSubkeyNamesA, installSubkeyNames, (std::set<std::string> & names),         \
      (std::set<std::u16string> & names), Read, (names.clear(), true), (node.subkeyNames(names)))                  \
    X(valueCountA, valueCount, installValueCountA, installValueCount, (uint32_t & count), (uint32_t & count),      \
      Read, (count = 0, true), (node.valueCount(count)))                                                           \
    X(valueNamesA, valueNames, installValueNamesA, installValueNames, (std::set<std::string> & names),             \
      (std::set<std::u16string> & names), Read, (names.clear(), true), (node.valueNames(names)))                   \
    X(keyExists, keyExistsW, installKeyExists, installKeyExistsW, (), (), Read, (true), (true))                    \
    X(deleteKeyA, deleteKey, deleteInstallKeyA, deleteInstallKey, (), (), Remove, (true), (node.deleteKey()))

// Makes four static declarations of a row and ignores kind, check and call. The subkeyCount row
// gives subkeyCountA(const std::string &path, uint32_t & count), the same with a UTF-16 path as
// subkeyCount, then the two install names. No comma stands after path because TAVO_SETTINGS_PARAMS
// brings it. Each declaration ends in its own semicolon, so the use in the class needs none. Names
// such as setInt64 and deleteValue also belong to non-static members of TavoSettings; the extra
// leading path gives the static ones a different parameter list, which C++ requires of static and
// non-static overloads.
#define TAVO_SETTINGS_DECLARE_ACCESS(sA, sW, iA, iW, paramsA, paramsW, kind, check, call)                        \
    static bool sA(const std::string &path TAVO_SETTINGS_PARAMS paramsA);                                          \
    static bool sW(const std::u16string &path TAVO_SETTINGS_PARAMS paramsW);                                       \
    static bool iA(const std::string &path TAVO_SETTINGS_PARAMS paramsA);                                          \
    static bool iW(const std::u16string &path TAVO_SETTINGS_PARAMS paramsW);

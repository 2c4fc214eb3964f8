/*
 * An abstract interface for one node of a settings tree: callers list and open subkeys, then read,
 * write or delete values by name. The static types of the name and value arguments pick the
 * overload. Results come back through reference parameters, and the returned bool tells whether
 * they were filled.
 */
#pragma once
// One key of the suite's settings tree as a reference-counted node. Every operation returns
// true on success; a failed read leaves the caller's variable as it was. Where two forms sit
// side by side, the first takes UTF-16 names and the second UTF-8 names.

#include "foundation/MemoryBuffer.h"
#include "foundation/RefCounted.h"

#include <cstdint>
#include <set>
#include <string>

namespace tvds {

// Callers and implementers share the order of these virtual methods through the vtable. Inserting,
// removing or moving one shifts the slots after it, so both sides have to be rebuilt together.
class ITavoSettings : public tvtl::IRefCounted {
public:
    virtual bool getName(std::u16string &name) = 0;
    virtual bool getName(std::string &name) = 0;
    virtual bool subkeyCount(uint32_t &count) = 0;
    // A set sorts by code unit, so the stored order of the keys is not passed on. UTF-16 and UTF-8
    // sort some names differently (U+FF01 comes after U+1F600 in UTF-16 but before it in UTF-8),
    // so the two forms must not be paired by position.
    virtual bool subkeyNames(std::set<std::u16string> &names) = 0;
    virtual bool subkeyNames(std::set<std::string> &names) = 0;
    // A descendant by a path of "/" or "\" separated components; child may be null.
    virtual bool openChild(const std::u16string &path, ITavoSettings **child) = 0;
    // With a null child the returned bool is the whole answer.
    virtual bool openChild(const std::string &path, ITavoSettings **child) = 0;
    virtual bool valueCount(uint32_t &count) = 0;
    virtual bool valueNames(std::set<std::u16string> &names) = 0;
    virtual bool valueNames(std::set<std::string> &names) = 0;

    virtual bool setInt64(const std::u16string &name, int64_t value) = 0;
    virtual bool setInt64(const std::string &name, int64_t value) = 0;
    virtual bool setInt32(const std::u16string &name, int32_t value) = 0;
    virtual bool setInt32(const std::string &name, int32_t value) = 0;
    virtual bool setUInt32(const std::u16string &name, uint32_t value) = 0;
    virtual bool setUInt32(const std::string &name, uint32_t value) = 0;
    // Three distinct 64-bit types share this name, so a plain int argument is ambiguous and needs
    // a cast. The separate long long form relies on int64_t being long, as on 64-bit Linux; where
    // int64_t is long long, the class would declare the same method twice.
    virtual bool setInt64(const std::u16string &name, uint64_t value) = 0;
    virtual bool setInt64(const std::string &name, uint64_t value) = 0;
    virtual bool setInt64(const std::u16string &name, long long value) = 0;
    virtual bool setInt64(const std::string &name, long long value) = 0;
    virtual bool setFloat(const std::u16string &name, float value) = 0;
    virtual bool setFloat(const std::string &name, float value) = 0;
    virtual bool setDouble(const std::u16string &name, double value) = 0;
    virtual bool setDouble(const std::string &name, double value) = 0;
    virtual bool setBool(const std::u16string &name, bool value) = 0;
    virtual bool setBool(const std::string &name, bool value) = 0;
    virtual bool setString(const std::u16string &name, const std::string &value) = 0;
    virtual bool setString(const std::string &name, const std::string &value) = 0;
    // The name's encoding and the value's text type are chosen separately, hence four forms.
    virtual bool setString(const std::u16string &name, const std::u16string &value) = 0;
    virtual bool setString(const std::string &name, const std::u16string &value) = 0;
    virtual bool setBinary(const std::u16string &name, const uint8_t *data, uint32_t size) = 0;
    virtual bool setBinary(const std::string &name, const uint8_t *data, uint32_t size) = 0;

    // A 4-byte value is sign-extended into the signed results and zero-extended into the
    // unsigned one.
    virtual bool getInt64(const std::u16string &name, int64_t &value) = 0;
    virtual bool getInt64(const std::string &name, int64_t &value) = 0;
    // Since a failed read changes nothing, a caller can put its default into value beforehand.
    virtual bool getInt32(const std::u16string &name, int32_t &value) = 0;
    virtual bool getInt32(const std::string &name, int32_t &value) = 0;
    virtual bool getUInt32(const std::u16string &name, uint32_t &value) = 0;
    virtual bool getUInt32(const std::string &name, uint32_t &value) = 0;
    // The variable's type decides how a 4-byte value is widened: the bytes of 0xFFFFFFFF give
    // 4294967295 here but -1 through the int64_t form.
    virtual bool getInt64(const std::u16string &name, uint64_t &value) = 0;
    virtual bool getInt64(const std::string &name, uint64_t &value) = 0;
    virtual bool getInt64(const std::u16string &name, long long &value) = 0;
    virtual bool getInt64(const std::string &name, long long &value) = 0;
    virtual bool getFloat(const std::u16string &name, float &value) = 0;
    virtual bool getFloat(const std::string &name, float &value) = 0;
    virtual bool getDouble(const std::u16string &name, double &value) = 0;
    virtual bool getDouble(const std::string &name, double &value) = 0;
    virtual bool getBool(const std::u16string &name, bool &value) = 0;
    virtual bool getBool(const std::string &name, bool &value) = 0;
    virtual bool getString(const std::u16string &name, std::string &value) = 0;
    virtual bool getString(const std::string &name, std::string &value) = 0;
    virtual bool getString(const std::u16string &name, std::u16string &value) = 0;
    virtual bool getString(const std::string &name, std::u16string &value) = 0;
    // ByteBuffer cannot be copied, so the caller's own buffer is filled and its size() gives the
    // byte count.
    virtual bool getBinary(const std::u16string &name, tvtl::ByteBuffer &value) = 0;
    virtual bool getBinary(const std::string &name, tvtl::ByteBuffer &value) = 0;

    // Deletes the node's whole key tree; the node stays usable.
    virtual bool deleteKey() = 0;
    virtual bool deleteValue(const std::u16string &name) = 0;
    virtual bool deleteValue(const std::string &name) = 0;
};

}  // namespace tvds

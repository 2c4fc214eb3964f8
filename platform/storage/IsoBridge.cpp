// ISO 9660 level 1 over the UDF writer's layout: names as 8.3 upper-case d-characters with ";1",
// each made unique in its folder; the path tables in level order; directory records sorted by
// identifier and never across a block's edge.

#include "platform/storage/IsoBridge.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <set>

namespace asstorage {
namespace {

constexpr uint64_t kBlock = 2048;

// A number stored little-endian, then again big-endian: 2048 (0x0800) becomes the bytes 00 08 08
// 00.
void both16(uint8_t *p, uint16_t v)
{
    p[0] = p[3] = static_cast<uint8_t>(v);
    p[1] = p[2] = static_cast<uint8_t>(v >> 8);
}

void le32(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void be32(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

void both32(uint8_t *p, uint32_t v)
{
    le32(p, v);
    be32(p + 4, v);
}

// Text longer than the field is cut, and no terminating zero is written.
void padded(uint8_t *p, size_t size, const std::string &text)
{
    std::memset(p, ' ', size);
    std::memcpy(p, text.data(), std::min(size, text.size()));
}

// d-characters of a name: letters upper-cased, digits and '_' kept, any other character (a
// multi-byte one counting once) becomes '_'.
std::string dCharacters(const std::string &text)
{
    // "é.b" gives "__B": the first byte of "é" and the dot each become '_', the second byte of "é"
    // is skipped.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80 && (c & 0xc0) == 0x80)
            continue;  // a continuation byte of the character already replaced
        if (c >= 'a' && c <= 'z')
            out += static_cast<char>(c - 'a' + 'A');
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')
            out += static_cast<char>(c);
        else
            out += '_';
    }
    return out;
}

// Rounds up: 0 bytes take no block, 2048 take one, 2049 take two.
uint64_t blocksFor(uint64_t bytes) { return (bytes + kBlock - 1) / kBlock; }

// 33 fixed bytes and the identifier, padded to an even length: identifiers of 6 and of 7 bytes
// both give 40.
size_t recordSize(size_t identifierBytes) { return 33 + identifierBytes + (identifierBytes % 2 == 0 ? 1 : 0); }

// 8 fixed bytes and the identifier, padded to even: the root's one-byte identifier gives 10.
size_t tableRecordSize(size_t identifierBytes) { return 8 + identifierBytes + identifierBytes % 2; }

// The 7-byte date of a directory record, in UTC.
void recordDate(uint8_t *p, const std::tm &utc)
{
    // The field counts years from 1900, as tm_year does, so it goes in unchanged.
    p[0] = static_cast<uint8_t>(utc.tm_year);
    p[1] = static_cast<uint8_t>(utc.tm_mon + 1);
    p[2] = static_cast<uint8_t>(utc.tm_mday);
    p[3] = static_cast<uint8_t>(utc.tm_hour);
    p[4] = static_cast<uint8_t>(utc.tm_min);
    p[5] = static_cast<uint8_t>(utc.tm_sec);
    // Offset from Greenwich, zero since the time is already UTC.
    p[6] = 0;
}

// The 17-byte date of the volume descriptor; without a time, "not specified". Its year has four
// digits: a time beyond them is held at the last year it can say.
void volumeDate(uint8_t *p, const std::tm *utc)
{
    // Sixteen digits and snprintf's terminator; the last two digits, hundredths of a second, stay
    // "00".
    char digits[17] = "0000000000000000";
    if (utc)
        std::snprintf(digits, sizeof digits, "%04d%02d%02d%02d%02d%02d00", std::clamp(utc->tm_year + 1900, 1, 9999),
                      std::clamp(utc->tm_mon + 1, 1, 12), std::clamp(utc->tm_mday, 1, 31),
                      std::clamp(utc->tm_hour, 0, 23), std::clamp(utc->tm_min, 0, 59), std::clamp(utc->tm_sec, 0, 60));
    std::memcpy(p, digits, 16);
    p[16] = 0;
}

}  // namespace

// Settles the whole layout up front: identifiers first, then folder order, then sizes. Each step
// needs the one before, since names decide the sorting, and their lengths decide how many blocks
// blocks() reports. write() later follows these results without changing them.
IsoBridge::IsoBridge(const std::vector<BridgeFolder> &folders, const std::vector<std::string> &fileNames) :
    folders_(folders), ids_(folders.size()), fileIds_(fileNames.size()), records_(folders.size()),
    number_(folders.size()), extentBlocks_(folders.size())
{
    // Identifiers, folder by folder: names that are already level 1 names keep them; the others are
    // cut to 8.3 and, where that is taken, end in a number.
    for (size_t d = 0; d < folders_.size(); ++d) {
        // Folders get no extension, so a dot in a folder's name turns into '_': "my.docs" becomes
        // "MY_DOCS".
        std::vector<Record> &children = records_[d];
        for (size_t child : folders_[d].folders)
            children.push_back({{dCharacters(folders_[child].name).substr(0, 8), {}}, true, child});
        for (size_t file : folders_[d].files) {
            const std::string &name = fileNames[file];
            const size_t dot = name.rfind('.');
            Record record{{}, false, file};
            // Only the last dot splits a name: "a.tar.gz" gives "A_TAR" and "GZ". A leading dot
            // starts no extension, so ".profile" gives "_PROFILE".
            if (dot == std::string::npos || dot == 0) {
                record.id.name = dCharacters(name).substr(0, 8);
            } else {
                record.id.name = dCharacters(name.substr(0, dot)).substr(0, 8);
                record.id.extension = dCharacters(name.substr(dot + 1)).substr(0, 3);
            }
            children.push_back(record);
        }
        for (Record &r : children)
            if (r.id.name.empty())
                r.id.name = "_";  // no empty names: readers show them oddly
        // A reader shows a folder "A" and a file "A." alike: both take the key "A.".
        auto key = [](const Identifier &id) { return id.name + "." + id.extension; };
        // True when the identifier still spells the given name exactly, so "README.TXT" qualifies
        // and "Readme.txt" doesn't.
        auto original = [&](const Record &r) {
            const std::string &name = r.folder ? folders_[r.index].name : fileNames[r.index];
            return name == (r.folder || (r.id.extension.empty() && name.find('.') == std::string::npos)
                                ? r.id.name
                                : r.id.name + "." + r.id.extension);
        };
        std::set<std::string> taken;
        std::map<std::string, uint64_t> lastNumber;  // of each cut name, so a run of clashes stays linear
        std::vector<bool> named(children.size(), false);
        // Unchanged names claim their identifiers in a pass of their own; otherwise a shortened
        // name earlier in the list could take one of them.
        for (size_t i = 0; i < children.size(); ++i)
            if (original(children[i]) && taken.insert(key(children[i].id)).second)
                named[i] = true;
        for (size_t i = 0; i < children.size(); ++i) {
            if (named[i])
                continue;
            Identifier &id = children[i].id;
            const std::string base = id.name;
            // The counter belongs to the identifier before any number is added, so it must be
            // looked up before the loop changes id. With "longname1.txt" and "longname2.txt" both
            // cut to "LONGNAME.TXT", the first keeps that and the second becomes "LONGNAM1.TXT".
            uint64_t &n = lastNumber[key(id)];
            while (!taken.insert(key(id)).second) {
                const std::string suffix = std::to_string(++n);
                // The base gives up as many characters as the number needs, which keeps the name
                // within eight.
                id.name = base.substr(0, 8 - std::min<size_t>(suffix.size(), 8)) + suffix;
            }
        }
        // Sorting waits until the numbers are in, because they change the order. Name and
        // extension are compared apart, as a joined string would let the dot take part in the
        // comparison.
        std::sort(children.begin(), children.end(), [](const Record &a, const Record &b) {
            return a.id.name != b.id.name ? a.id.name < b.id.name : a.id.extension < b.id.extension;
        });
        // Sorting moved the records, so the identifiers are also kept by folder and file index for
        // lookups from elsewhere.
        for (const Record &r : children)
            (r.folder ? ids_[r.index] : fileIds_[r.index]) = r.id;
    }

    // Path table order: level by level, by parent number, then by identifier.
    std::deque<size_t> queue{0};
    // Breadth first: children enter the queue already sorted and behind those of earlier parents,
    // which gives the required order without another sort.
    while (!queue.empty()) {
        const size_t d = queue.front();
        queue.pop_front();
        order_.push_back(d);
        // Taken after the push, so numbers start at 1 and the root is number 1.
        number_[d] = order_.size();
        for (const Record &r : records_[d])
            if (r.folder)
                queue.push_back(r.index);
    }
    // The root is recorded with a single zero byte instead of a name, hence the length 1.
    for (size_t d : order_)
        tableBytes_ += tableRecordSize(d == 0 ? 1 : ids_[d].name.size());

    // There are two tables, little-endian and big-endian, and each starts on a block of its own.
    blocks_ = 2 * blocksFor(tableBytes_);
    for (size_t d : order_) {
        uint64_t offset = 2 * recordSize(1);  // "." and ".."
        for (const Record &r : records_[d]) {
            // A record that would cross a block's edge moves to the next block: at offset 2030 a
            // 40-byte record would end at 2070, so it goes to 2048. place() in write() repeats
            // this rule, and the two must agree or the directory outgrows its extent.
            const size_t size = recordSize(r.folder ? r.id.name.size() : fileIdentifier(r.index).size());
            if (offset % kBlock + size > kBlock)
                offset = (offset / kBlock + 1) * kBlock;
            offset += size;
        }
        extentBlocks_[d] = blocksFor(offset);
        blocks_ += extentBlocks_[d];
    }
}

std::string IsoBridge::fileIdentifier(size_t file) const
{
    // The dot stays even without an extension: "README" is recorded as "README.;1".
    return fileIds_[file].name + "." + fileIds_[file].extension + ";1";
}

// Lays out from first the little-endian table, the big-endian table and then the directories in
// path table order, blocks() blocks in all. files must be indexed like the constructor's
// fileNames, with the data positions already final.
void IsoBridge::write(const std::function<uint8_t *(uint64_t)> &block, uint64_t first, uint64_t volumeBlocks,
                      const std::string &volumeId, std::time_t when, const std::vector<BridgeExtent> &files) const
{
    std::tm utc{};
    gmtime_r(&when, &utc);
    // One date serves every record: files and folders carry the time of the volume, not their own.
    uint8_t date[7];
    recordDate(date, utc);

    const uint64_t tableBlocks = blocksFor(tableBytes_);
    const uint64_t lTable = first, mTable = first + tableBlocks;
    // Every directory's place is worked out before anything is written, since the descriptor, the
    // path tables and the parents' records all point ahead to directories that come later.
    std::vector<uint64_t> extent(folders_.size());
    uint64_t next = mTable + tableBlocks;
    for (size_t d : order_) {
        extent[d] = next;
        next += extentBlocks_[d];
    }

    // Fills only the fields that aren't zero; p must point at zeroed bytes for the rest and for
    // the padding.
    auto record = [&](uint8_t *p, const std::string &identifier, uint64_t at, uint64_t bytes, bool folder) {
        p[0] = static_cast<uint8_t>(recordSize(identifier.size()));
        both32(p + 2, static_cast<uint32_t>(at));
        both32(p + 10, static_cast<uint32_t>(bytes));
        std::memcpy(p + 18, date, 7);
        p[25] = folder ? 0x02 : 0x00;
        // Volume sequence number: the set has a single volume.
        both16(p + 28, 1);
        p[32] = static_cast<uint8_t>(identifier.size());
        std::memcpy(p + 33, identifier.data(), identifier.size());
    };
    auto folderRecord = [&](uint8_t *p, const std::string &identifier, size_t d) {
        // A directory's length is given in whole blocks, including the unused end of the last one.
        record(p, identifier, extent[d], extentBlocks_[d] * kBlock, true);
    };

    // Primary volume descriptor and the set's terminator.
    uint8_t *pvd = block(16);
    // Type 1 is the primary descriptor; 255 below ends the set.
    pvd[0] = 1;
    std::memcpy(pvd + 1, "CD001", 5);
    pvd[6] = 1;
    padded(pvd + 8, 32, "");
    padded(pvd + 40, 32, dCharacters(volumeId).substr(0, 32));
    both32(pvd + 80, static_cast<uint32_t>(volumeBlocks));
    both16(pvd + 120, 1);
    both16(pvd + 124, 1);
    both16(pvd + 128, static_cast<uint16_t>(kBlock));
    // The exact byte count, not rounded to blocks, so a reader knows where the last table record
    // ends.
    both32(pvd + 132, static_cast<uint32_t>(tableBytes_));
    // Unlike most numbers here, each table's address is stored in one byte order only, that of the
    // table it points at.
    le32(pvd + 140, static_cast<uint32_t>(lTable));
    be32(pvd + 148, static_cast<uint32_t>(mTable));
    // The root's record is embedded in the descriptor. With its one-byte identifier it takes 34
    // bytes, 156 to 189, right up to the next field.
    folderRecord(pvd + 156, std::string(1, '\0'), 0);
    padded(pvd + 190, 128, dCharacters(volumeId).substr(0, 128));
    padded(pvd + 318, 128, "");
    padded(pvd + 446, 128, "");
    padded(pvd + 574, 128, "");
    padded(pvd + 702, 37 * 3, "");
    volumeDate(pvd + 813, &utc);
    volumeDate(pvd + 830, &utc);
    volumeDate(pvd + 847, nullptr);
    volumeDate(pvd + 864, nullptr);
    pvd[881] = 1;
    uint8_t *terminator = block(17);
    terminator[0] = 255;
    std::memcpy(terminator + 1, "CD001", 5);
    terminator[6] = 1;

    // Path tables: the same records, little-endian and big-endian.
    std::vector<uint8_t> little(tableBlocks * kBlock, 0), big(tableBlocks * kBlock, 0);
    size_t at = 0;
    for (size_t d : order_) {
        const std::string identifier = d == 0 ? std::string(1, '\0') : ids_[d].name;
        for (std::vector<uint8_t> *table : {&little, &big}) {
            uint8_t *p = table->data() + at;
            p[0] = static_cast<uint8_t>(identifier.size());
            // The parent's number, not its block. It has 16 bits, which is why kIsoLevel1Folders
            // limits the folders. The root names itself, number 1.
            const auto parent = static_cast<uint16_t>(number_[folders_[d].parent]);
            if (table == &little) {
                le32(p + 2, static_cast<uint32_t>(extent[d]));
                p[6] = static_cast<uint8_t>(parent);
                p[7] = static_cast<uint8_t>(parent >> 8);
            } else {
                be32(p + 2, static_cast<uint32_t>(extent[d]));
                p[6] = static_cast<uint8_t>(parent >> 8);
                p[7] = static_cast<uint8_t>(parent);
            }
            std::memcpy(p + 8, identifier.data(), identifier.size());
        }
        // Both tables advance together, because their records differ in byte order but not in
        // length.
        at += tableRecordSize(identifier.size());
    }
    for (uint64_t b = 0; b < tableBlocks; ++b) {
        std::memcpy(block(lTable + b), little.data() + b * kBlock, kBlock);
        std::memcpy(block(mTable + b), big.data() + b * kBlock, kBlock);
    }

    // Directories: ".", "..", then the children in identifier order.
    for (size_t d : order_) {
        // The zeros matter: a record length of zero tells a reader that the rest of the block is
        // unused and the next record starts in the following block.
        std::vector<uint8_t> bytes(extentBlocks_[d] * kBlock, 0);
        size_t offset = 0;
        auto place = [&](size_t size) {
            if (offset % kBlock + size > kBlock)
                offset = (offset / kBlock + 1) * kBlock;
            uint8_t *p = bytes.data() + offset;
            offset += size;
            return p;
        };
        // "." and ".." are recorded as the single bytes 0 and 1. The root's parent index is 0, so
        // its ".." points back at itself.
        folderRecord(place(recordSize(1)), std::string(1, '\0'), d);
        folderRecord(place(recordSize(1)), std::string(1, '\1'), folders_[d].parent);
        for (const Record &r : records_[d]) {
            if (r.folder) {
                folderRecord(place(recordSize(r.id.name.size())), r.id.name, r.index);
                continue;
            }
            // The same identifier whose length was counted in the constructor, version suffix
            // included.
            const std::string identifier = fileIdentifier(r.index);
            record(place(recordSize(identifier.size())), identifier, files[r.index].block, files[r.index].bytes, false);
        }
        for (uint64_t b = 0; b < extentBlocks_[d]; ++b)
            std::memcpy(block(extent[d] + b), bytes.data() + b * kBlock, kBlock);
    }
}

}  // namespace asstorage

/*
 * Checks settings from both sides: bytes placed in a hive directly through tvreg are read with the
 * node getters, and values written with the setters are inspected as raw types and bytes. Further
 * tests cover path syntax, child caching, merged listings, key deletion and the static calls,
 * which take a key name instead of a node. Paths given to openKey are relative to SOFTWARE\Tavo,
 * and the static calls work in two separate scopes below it, Settings and Install. Each test has a
 * sandbox in place before it touches a hive.
 */
#include "foundation/TavoSettings.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// The same key that openNode reaches as "Settings/Ferrio" and the static calls reach as "Ferrio".
constexpr char16_t kKey[] = u"SOFTWARE\\Tavo\\Settings\\Ferrio";

// Goes around the setters, so a test can store types and sizes that they do not produce. A failing
// ASSERT leaves this helper only; the calling test carries on.
void putRaw(tvreg::Hive hive, const std::u16string &path, const std::u16string &name, uint32_t type,
            const std::vector<uint8_t> &bytes)
{
    std::unique_ptr<tvreg::Key> key;
    ASSERT_EQ(tvreg::Key::create(hive, path, key), tvreg::Status::Ok);
    ASSERT_EQ(key->setValue(name, type, bytes.data(), bytes.size()), tvreg::Status::Ok);
}

// Returns the stored type and bytes without any conversion, or false when the key or the value is
// missing.
bool getRaw(tvreg::Hive hive, const std::u16string &path, const std::u16string &name, uint32_t &type,
            std::vector<uint8_t> &bytes)
{
    std::unique_ptr<tvreg::Key> key;
    return tvreg::Key::open(hive, path, tvreg::Access::Read, key) == tvreg::Status::Ok &&
           key->queryValue(name, &type, nullptr, &bytes) == tvreg::Status::Ok;
}

// A refused open is recorded as a failure with its path, but the pointer is still returned, so a
// caller that goes on to use it should assert it first.
tvtl::RefCountedPtr<tvds::ITavoSettings> openNode(const char *path, int mode)
{
    tvtl::RefCountedPtr<tvds::ITavoSettings> node;
    EXPECT_TRUE(TavoSettings::openKey(path, mode, &node)) << path;
    return node;
}

}  // namespace

// What each getter makes of a stored type and size.
struct Stored {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char *label;
    uint32_t type;
    std::vector<uint8_t> bytes;
    // An empty optional means that the getter must return false; a filled one holds the value it
    // must deliver.
    std::optional<int64_t> int64;
    std::optional<uint64_t> uint64;
    std::optional<int32_t> int32;
    std::optional<uint32_t> uint32;
    // Success alone is recorded for these two. The all-FF rows decode to NaN, which does not
    // compare equal even to itself.
    bool floatOk, doubleOk;
    std::optional<bool> boolean;
    std::optional<std::u16string> text;
    bool binaryOk;
};

class TavoSettingsGetters : public ::testing::TestWithParam<Stored> {
protected:
    // As a fixture member it is built anew for each row and outlives the node opened in the test
    // body.
    testsupport::Sandbox sandbox;
};

TEST_P(TavoSettingsGetters, AcceptTheirTypesAndSizesOnly)
{
    const Stored &s = GetParam();
    putRaw(tvreg::Hive::User, kKey, u"V", s.type, s.bytes);
    auto node = openNode("Settings/Ferrio", TavoSettings::ReadUser);
    ASSERT_TRUE(node);

    // Every failing getter leaves the caller's value alone.
    int64_t i64 = 77;
    EXPECT_EQ(node->getInt64("V", i64), s.int64.has_value());
    // One line covers both results: value_or gives the decoded number on success and the starting
    // 77 on failure. DWordOfThreeBytes, for instance, must return false and leave 77.
    EXPECT_EQ(i64, s.int64.value_or(77));
    // The unsigned overload reads the same bits: QWordMinusOne gives -1 above and UINT64_MAX here.
    uint64_t u64 = 77;
    EXPECT_EQ(node->getInt64("V", u64), s.uint64.has_value());
    EXPECT_EQ(u64, s.uint64.value_or(77));
    // On platforms where int64_t is long, long long is a distinct type and needs an overload of
    // its own. The call also covers the wide-name form.
    long long ll = 77;
    EXPECT_EQ(node->getInt64(u"V", ll), s.int64.has_value());
    EXPECT_EQ(ll, s.int64.value_or(77));
    // Integer getters go by size, 4 or 8 bytes, under either number type. The 32-bit ones keep the
    // low half: DWordOfEightBytes holds 0x100000001 and gives 1.
    int32_t i32 = 77;
    EXPECT_EQ(node->getInt32("V", i32), s.int32.has_value());
    EXPECT_EQ(i32, s.int32.value_or(77));
    uint32_t u32 = 77;
    EXPECT_EQ(node->getUInt32(u"V", u32), s.uint32.has_value());
    EXPECT_EQ(u32, s.uint32.value_or(77));
    // Floating-point getters are stricter than the integer ones, as both type and size must fit:
    // float takes a DWord of 4 bytes, double a QWord of 8. QWordOfFourBytes is refused by both,
    // though it reads as the integer 5.
    float f = 7.5f;
    EXPECT_EQ(node->getFloat("V", f), s.floatOk);
    double d = 7.5;
    EXPECT_EQ(node->getDouble("V", d), s.doubleOk);
    // Accepts a DWord of 4 bytes, where any nonzero bits mean true. Starting from true makes
    // DWordZero prove that false is really written.
    bool b = true;
    EXPECT_EQ(node->getBool("V", b), s.boolean.has_value());
    EXPECT_EQ(b, s.boolean.value_or(true));
    // Text ends at the first zero unit or at the end of the data, so StringInnerZero gives "a" and
    // a missing terminator is tolerated. In StringOddSize the lone last byte still counts as a
    // unit, giving "ab". Expandable and multi-part strings are refused, and so is a size of zero.
    std::u16string text = u"untouched";
    EXPECT_EQ(node->getString(u"V", text), s.text.has_value());
    EXPECT_EQ(text, s.text.value_or(u"untouched"));
    tvtl::ByteBuffer buffer;
    // An assertion rather than an expectation, so that a wrong result does not lead on to
    // comparing the buffer. An empty binary value is refused even though its type fits.
    ASSERT_EQ(node->getBinary("V", buffer), s.binaryOk);
    if (s.binaryOk) {
        ASSERT_EQ(buffer.size(), s.bytes.size());
        EXPECT_TRUE(std::equal(s.bytes.begin(), s.bytes.end(), buffer.data()));
    }
}

using B = std::vector<uint8_t>;
// Marks a getter that must fail, short enough to keep the rows readable.
constexpr auto no = std::nullopt;
// After label, type and bytes, a row lists the results for int64, uint64, int32, uint32, float,
// double, bool, text and binary, in the order of the fields of Stored. DWordZero, for example,
// reads as 0 four times, is a valid float but no double, and gives false as a bool.
INSTANTIATE_TEST_SUITE_P(
    Table, TavoSettingsGetters,
    ::testing::Values(
        Stored{"QWordMinusOne", tvreg::TypeQWord, B(8, 0xFF), -1, UINT64_MAX, -1, UINT32_MAX, false, true, no, no,
               false},
        Stored{"DWordMinusOne", tvreg::TypeDWord, B(4, 0xFF), -1, 0xFFFFFFFFull, -1, UINT32_MAX, true, false, true, no,
               false},
        Stored{"DWordZero", tvreg::TypeDWord, B(4, 0), 0, 0, 0, 0, true, false, false, no, false},
        Stored{"QWordOfFourBytes", tvreg::TypeQWord, B{5, 0, 0, 0}, 5, 5, 5, 5, false, false, no, no, false},
        Stored{"DWordOfEightBytes", tvreg::TypeDWord, B{1, 0, 0, 0, 1, 0, 0, 0}, 0x100000001ll, 0x100000001ull, 1, 1,
               false, false, no, no, false},
        Stored{"DWordOfThreeBytes", tvreg::TypeDWord, B{1, 2, 3}, no, no, no, no, false, false, no, no, false},
        Stored{"String", tvreg::TypeString, B{'a', 0, 'b', 0, 0, 0}, no, no, no, no, false, false, no, u"ab", false},
        Stored{"EmptyString", tvreg::TypeString, B{0, 0}, no, no, no, no, false, false, no, u"", false},
        Stored{"StringSizeZero", tvreg::TypeString, B{}, no, no, no, no, false, false, no, no, false},
        Stored{"StringNoTerminator", tvreg::TypeString, B{'a', 0, 'b', 0}, no, no, no, no, false, false, no, u"ab",
               false},
        Stored{"StringOddSize", tvreg::TypeString, B{'a', 0, 'b'}, no, no, no, no, false, false, no, u"ab", false},
        Stored{"StringInnerZero", tvreg::TypeString, B{'a', 0, 0, 0, 'b', 0}, no, no, no, no, false, false, no, u"a",
               false},
        Stored{"ExpandString", tvreg::TypeExpandString, B{'a', 0, 0, 0}, no, no, no, no, false, false, no, no, false},
        Stored{"MultiString", tvreg::TypeMultiString, B{'a', 0, 0, 0, 0, 0}, no, no, no, no, false, false, no, no,
               false},
        Stored{"Binary", tvreg::TypeBinary, B{1, 2, 3}, no, no, no, no, false, false, no, no, true},
        Stored{"BinaryEmpty", tvreg::TypeBinary, B{}, no, no, no, no, false, false, no, no, false}),
    [](const ::testing::TestParamInfo<Stored> &info) { return std::string(info.param.label); });

// What each setter stores.
TEST(TavoSettings, SettersStoreTheirEncodings)
{
    // Declared before the node so that it is destroyed after it, since locals go in reverse order.
    // The other tests here keep the same order.
    testsupport::Sandbox sandbox;
    auto node = openNode("Settings/Ferrio", TavoSettings::CreateUser);
    ASSERT_TRUE(node);
    // Integers are widened to 8 bytes whatever their width: -1 is sign-extended to eight FF bytes,
    // while the unsigned 0xFFFFFFFF below gets four zero bytes on top.
    ASSERT_TRUE(node->setInt32("I32", -1));
    ASSERT_TRUE(node->setUInt32("U32", 0xFFFFFFFFu));
    ASSERT_TRUE(node->setInt64(u"I64", int64_t(-2)));
    // Stored as the IEEE bits in little-endian order: 1.5f is 0x3FC00000, hence 0, 0, 0xC0, 0x3F
    // in a DWord. A double takes a QWord.
    ASSERT_TRUE(node->setFloat("F", 1.5f));
    ASSERT_TRUE(node->setDouble("D", 1.5));
    ASSERT_TRUE(node->setBool("B", true));
    // Text arrives as UTF-8 and is stored as UTF-16LE with a terminator: C3 A9 becomes the single
    // unit 0x00E9.
    ASSERT_TRUE(node->setString("S", std::string("h\xC3\xA9")));
    // Leaves a bare terminator of two bytes, which getString reads back as empty text; a value of
    // size zero it would refuse.
    ASSERT_TRUE(node->setString("E", std::string()));
    const uint8_t bytes[] = {9, 8};
    ASSERT_TRUE(node->setBinary("Bin", bytes, 2));
    // A null pointer is accepted because the size is zero, and an empty value is stored. With a
    // nonzero size the same pointer is refused.
    ASSERT_TRUE(node->setBinary("Nothing", nullptr, 0));

    const struct {
        const char16_t *name;
        uint32_t type;
        B bytes;
    } expected[] = {
        {u"I32", tvreg::TypeQWord, B(8, 0xFF)},
        {u"U32", tvreg::TypeQWord, B{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
        {u"I64", tvreg::TypeQWord, B{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {u"F", tvreg::TypeDWord, B{0, 0, 0xC0, 0x3F}},
        {u"D", tvreg::TypeQWord, B{0, 0, 0, 0, 0, 0, 0xF8, 0x3F}},
        {u"B", tvreg::TypeDWord, B{1, 0, 0, 0}},
        {u"S", tvreg::TypeString, B{'h', 0, 0xE9, 0, 0, 0}},
        {u"E", tvreg::TypeString, B{0, 0}},
        {u"Bin", tvreg::TypeBinary, B{9, 8}},
        {u"Nothing", tvreg::TypeBinary, B{}},
    };
    for (const auto &e : expected) {
        uint32_t type = 0;
        B stored;
        // Read raw, because a mistake made alike in setter and getter would cancel out in a round
        // trip.
        ASSERT_TRUE(getRaw(tvreg::Hive::User, kKey, e.name, type, stored));
        EXPECT_EQ(type, e.type);
        EXPECT_EQ(stored, e.bytes);
    }
    int64_t i64 = 0;
    uint32_t u32 = 0;
    EXPECT_TRUE(node->getInt64("I32", i64));
    EXPECT_EQ(i64, -1);
    // The QWord holding -1 is cut to its low 32 bits, which read unsigned are 4294967295.
    EXPECT_TRUE(node->getUInt32("I32", u32));
    EXPECT_EQ(u32, 4294967295u);
    float f = 0;
    EXPECT_TRUE(node->getFloat("F", f));
    EXPECT_EQ(f, 1.5f);
    EXPECT_FALSE(node->getFloat("D", f));  // 8 bytes
}

TEST(TavoSettings, RefusesWhatItCannotStoreFaithfully)
{
    testsupport::Sandbox sandbox;
    auto node = openNode("Settings/Ferrio", TavoSettings::CreateUser);
    ASSERT_TRUE(node);
    // An empty name would address the key's default value, which the setters do not write.
    EXPECT_FALSE(node->setString("", std::string("x")));
    EXPECT_FALSE(node->setUInt32(std::string("bad\xFF"), 1));                // ill-formed UTF-8 name
    EXPECT_FALSE(node->setString("S", std::string("bad\xC0\x80")));          // overlong value
    EXPECT_FALSE(node->setString(u"S", std::u16string(u"a\0b", 3)));         // would read back cut short
    EXPECT_FALSE(node->setBinary("Bin", nullptr, 3));
    // The bytes are the single unit 0xD800, half of a surrogate pair. The wide getter hands it
    // over unchanged, while the UTF-8 getter fails and leaves its output alone.
    putRaw(tvreg::Hive::User, kKey, u"Lone", tvreg::TypeString, B{0x00, 0xD8, 0, 0});
    std::string utf8 = "kept";
    EXPECT_FALSE(node->getString("Lone", utf8));  // no UTF-8 form
    EXPECT_EQ(utf8, "kept");
    std::u16string wide;
    EXPECT_TRUE(node->getString("Lone", wide));
    EXPECT_EQ(wide, std::u16string(1, char16_t(0xD800)));
}

TEST(TavoSettings, PathsMustBeWellFormed)
{
    testsupport::Sandbox sandbox;
    // With A\B in place, a refusal below comes from the shape of the path and not from a missing
    // key. Leading, trailing and doubled separators all count as malformed.
    putRaw(tvreg::Hive::User, u"SOFTWARE\\Tavo\\A\\B", u"V", tvreg::TypeBinary, B{1});
    for (const char *bad : {"", "/A", "A/", "A//B", "A\\\\B"}) {
        tvtl::RefCountedPtr<tvds::ITavoSettings> node;
        EXPECT_FALSE(TavoSettings::openKey(bad, TavoSettings::ReadUser, &node)) << bad;
        EXPECT_FALSE(node);
    }
    auto a = openNode("A", TavoSettings::ReadUser);
    ASSERT_TRUE(a);
    for (const char *bad : {"", "/B", "B/", "B//C"})
        EXPECT_FALSE(a->openChild(bad, nullptr)) << bad;
    // A null output pointer turns the call into a plain check that the key can be opened.
    EXPECT_TRUE(a->openChild("B", nullptr));
    // A single backslash separates path parts just as a slash does.
    EXPECT_TRUE(TavoSettings::openKey("A\\B", TavoSettings::ReadUser, nullptr));
}

TEST(TavoSettings, ChildrenAreCachedByExactName)
{
    testsupport::Sandbox sandbox;
    putRaw(tvreg::Hive::User, u"SOFTWARE\\Tavo\\Calder\\Playback", u"AlwaysOnTop", tvreg::TypeDWord, B{1, 0, 0, 0});
    auto calder = openNode("Calder", TavoSettings::ReadUser);
    ASSERT_TRUE(calder);
    tvtl::RefCountedPtr<tvds::ITavoSettings> first, second, again;
    ASSERT_TRUE(calder->openChild("Playback", &first));
    // The registry ignores case, so this finds the Playback key, but the cache compares names
    // exactly and therefore makes a second node.
    ASSERT_TRUE(calder->openChild("PLAYBACK", &second));
    ASSERT_TRUE(calder->openChild("Playback", &again));
    EXPECT_NE(first.get(), second.get());  // two cached nodes over the same key
    EXPECT_EQ(first.get(), again.get());
    bool onTop = false;
    EXPECT_TRUE(second->getBool("alwaysontop", onTop));
    EXPECT_TRUE(onTop);
    std::string name;
    EXPECT_TRUE(second->getName(name));
    // The node reports the spelling it was asked for, not the one stored in the hive.
    EXPECT_EQ(name, "PLAYBACK");

    tvtl::RefCountedPtr<tvds::ITavoSettings> missing;
    EXPECT_FALSE(calder->openChild("Missing/Deeper", &missing));
    EXPECT_FALSE(missing);
}

TEST(TavoSettings, ListingsMergeTheHivesAndSkipTheDefaultValue)
{
    testsupport::Sandbox sandbox;
    // An empty name denotes the key's default value, which must show up neither in the names nor
    // in the count.
    putRaw(tvreg::Hive::User, kKey, u"", tvreg::TypeString, B{'d', 0, 0, 0});
    putRaw(tvreg::Hive::User, kKey, u"Shared", tvreg::TypeBinary, B{1});
    putRaw(tvreg::Hive::User, kKey, u"UserOnly", tvreg::TypeBinary, B{1});
    // Differs from the per-user Shared in case alone, so the two merge into one entry that keeps
    // the per-user spelling. Sub and SUB below do the same.
    putRaw(tvreg::Hive::Machine, kKey, u"shared", tvreg::TypeBinary, B{2});
    putRaw(tvreg::Hive::Machine, kKey, u"MachineOnly", tvreg::TypeBinary, B{2});
    putRaw(tvreg::Hive::User, std::u16string(kKey) + u"\\Sub", u"V", tvreg::TypeBinary, B{1});
    putRaw(tvreg::Hive::Machine, std::u16string(kKey) + u"\\SUB", u"V", tvreg::TypeBinary, B{1});
    putRaw(tvreg::Hive::Machine, std::u16string(kKey) + u"\\Other", u"V", tvreg::TypeBinary, B{1});

    auto node = openNode("Settings/Ferrio", TavoSettings::ReadUserOrMachine);
    ASSERT_TRUE(node);
    std::set<std::string> values{"stale"};
    ASSERT_TRUE(node->valueNames(values));  // the UTF-8 form adds to the set
    EXPECT_EQ(values, (std::set<std::string>{"MachineOnly", "Shared", "UserOnly", "stale"}));
    uint32_t count = 0;
    ASSERT_TRUE(node->valueCount(count));
    // Five values are stored, but the default is skipped and Shared counts once, which leaves
    // three. The stale entry belongs to the caller's set and does not affect the count.
    EXPECT_EQ(count, 3u);
    std::set<std::u16string> subkeys{u"stale"};
    ASSERT_TRUE(node->subkeyNames(subkeys));  // the wide form replaces it
    EXPECT_EQ(subkeys, (std::set<std::u16string>{u"Other", u"Sub"}));
    ASSERT_TRUE(node->subkeyCount(count));
    EXPECT_EQ(count, 2u);
}

TEST(TavoSettings, ValueNameOf1024UnitsEndsTheListing)
{
    testsupport::Sandbox sandbox;
    putRaw(tvreg::Hive::User, kKey, u"First", tvreg::TypeBinary, B{1});
    // The listing stops at this name without reporting an error: valueNames still returns true,
    // with First found and Last left out.
    putRaw(tvreg::Hive::User, kKey, std::u16string(1024, u'n'), tvreg::TypeBinary, B{1});
    putRaw(tvreg::Hive::User, kKey, u"Last", tvreg::TypeBinary, B{1});
    auto node = openNode("Settings/Ferrio", TavoSettings::ReadUser);
    std::set<std::u16string> names;
    ASSERT_TRUE(node->valueNames(names));
    EXPECT_EQ(names, (std::set<std::u16string>{u"First"}));
}

TEST(TavoSettings, MachineOnlyKeyInTheTwoHiveModes)
{
    testsupport::Sandbox sandbox;
    putRaw(tvreg::Hive::Machine, kKey, u"V", tvreg::TypeBinary, B{1});
    putRaw(tvreg::Hive::Machine, std::u16string(kKey) + u"\\Sub", u"V", tvreg::TypeBinary, B{1});

    // In this mode value names fall back to the machine key, but subkeys are not listed without a
    // per-user key. The failed count leaves the caller's 9 in place.
    auto reading = openNode("Settings/Ferrio", TavoSettings::ReadUserOrMachine);
    std::set<std::u16string> names;
    EXPECT_TRUE(reading->valueNames(names));
    EXPECT_EQ(names.size(), 1u);
    uint32_t count = 9;
    EXPECT_FALSE(reading->subkeyCount(count));  // no per-user key to list
    EXPECT_EQ(count, 9u);

    auto full = openNode("Settings/Ferrio", TavoSettings::OpenUserOrMachine);
    tvtl::ByteBuffer value;
    EXPECT_TRUE(full->getBinary("V", value));
    // Uses the byte just read, so the pointer and size are valid and the refusal comes from the
    // missing per-user key. Reading falls back to the machine hive; writing and deleting do not.
    EXPECT_FALSE(full->setBinary("W", value.data(), 1));
    EXPECT_FALSE(full->deleteValue("V"));
    EXPECT_FALSE(full->deleteKey());  // only the per-user tree would go
}

TEST(TavoSettings, DeleteKeyNeedsAnOpenedNodeAndRemovesTheWholeTree)
{
    testsupport::Sandbox sandbox;
    // Built directly instead of through openKey, so it has no key behind it and there is nothing
    // it may delete.
    tvtl::RefCountedPtr<TavoSettings> never(new TavoSettings(TavoSettings::ReadUser, u"Ferrio"));
    EXPECT_FALSE(never->deleteKey());

    putRaw(tvreg::Hive::Machine, u"SOFTWARE\\Tavo\\Install\\Ferrio\\A\\B", u"V", tvreg::TypeBinary, B{1});
    putRaw(tvreg::Hive::Machine, u"SOFTWARE\\Tavo\\Install\\Ferrio\\C", u"V", tvreg::TypeBinary, B{1});
    // A sibling under the same parent, there to show that deleting Ferrio with its nested keys
    // goes no higher than Ferrio itself.
    putRaw(tvreg::Hive::Machine, u"SOFTWARE\\Tavo\\Install\\Keep", u"V", tvreg::TypeBinary, B{1});
    auto node = openNode("Install/Ferrio", TavoSettings::CreateMachine);
    ASSERT_TRUE(node->deleteKey());
    EXPECT_FALSE(TavoSettings::installKeyExists("Ferrio"));
    EXPECT_TRUE(TavoSettings::installKeyExists("Keep"));
    // The node stays usable and, in a create mode, creates its key again.
    EXPECT_TRUE(node->setUInt32("Again", 1));
    EXPECT_TRUE(TavoSettings::installKeyExists("Ferrio"));
}

TEST(TavoSettingsAccess, ScopesAndFallbacks)
{
    testsupport::Sandbox sandbox;
    // Placed machine-wide only, so the static getter has to fall back to it, while the static
    // delete, which works on the per-user hive, finds nothing.
    putRaw(tvreg::Hive::Machine, kKey, u"WizardTracing", tvreg::TypeQWord, B{2, 0, 0, 0, 0, 0, 0, 0});
    uint32_t tracing = 0;
    EXPECT_TRUE(TavoSettings::getUInt32A("Ferrio", "WizardTracing", tracing));  // machine-wide default
    EXPECT_EQ(tracing, 2u);
    EXPECT_TRUE(TavoSettings::keyExists("Ferrio"));
    EXPECT_FALSE(TavoSettings::installKeyExists("Ferrio"));
    EXPECT_FALSE(TavoSettings::deleteValueA("Ferrio", "WizardTracing"));  // exists only machine-wide

    // The write goes to the per-user hive and from then on hides the machine value 2. Read as
    // unsigned, -5 becomes 4294967296 - 5 = 4294967291.
    EXPECT_TRUE(TavoSettings::setInt32(u"Ferrio", u"WizardTracing", -5));
    EXPECT_TRUE(TavoSettings::getUInt32(u"Ferrio", u"WizardTracing", tracing));
    EXPECT_EQ(tracing, 4294967291u);
    uint32_t type = 0;
    B stored;
    ASSERT_TRUE(getRaw(tvreg::Hive::User, kKey, u"WizardTracing", type, stored));
    EXPECT_EQ(type, tvreg::TypeQWord);
    EXPECT_EQ(stored.size(), 8u);

    // Written in UTF-8 and read back in both forms, which shows that the narrow and wide calls
    // share one stored value.
    EXPECT_TRUE(TavoSettings::setStringA("Ferrio", "TempDir", "/tmp/w\xC3\xA9"));
    std::u16string wide;
    EXPECT_TRUE(TavoSettings::getStringAW("Ferrio", "TempDir", wide));
    EXPECT_EQ(wide, u"/tmp/w\u00e9");
    std::string utf8;
    EXPECT_TRUE(TavoSettings::getStringU8(u"Ferrio", u"TempDir", utf8));
    EXPECT_EQ(utf8, "/tmp/w\xC3\xA9");

    // Install values live under their own branch, so the same name and value looked up in the
    // Settings scope below are not found.
    EXPECT_TRUE(TavoSettings::setInstallStringA("Qt4.8", "InstallDir", "/opt/qt"));
    EXPECT_TRUE(TavoSettings::getInstallStringA("Qt4.8", "InstallDir", utf8));
    EXPECT_EQ(utf8, "/opt/qt");
    EXPECT_FALSE(TavoSettings::getStringA("Qt4.8", "InstallDir", utf8));  // another scope
    EXPECT_TRUE(TavoSettings::deleteInstallKeyA("Qt4.8"));
    EXPECT_FALSE(TavoSettings::installKeyExistsW(u"Qt4.8"));
}

TEST(TavoSettingsAccess, FailuresLeaveOutputsAsTheRulesSay)
{
    testsupport::Sandbox sandbox;
    uint32_t count = 5;
    // The static count and listing calls reset their output on failure, here from 5 to 0, unlike a
    // node's subkeyCount, which leaves it alone. The static value getters do not reset theirs: the
    // 7 below survives.
    EXPECT_FALSE(TavoSettings::subkeyCountA("Missing", count));
    EXPECT_EQ(count, 0u);
    std::set<std::string> names{"x"};
    EXPECT_FALSE(TavoSettings::valueNamesA("Missing", names));
    EXPECT_TRUE(names.empty());
    uint32_t value = 7;
    EXPECT_FALSE(TavoSettings::getUInt32A("Missing", "V", value));
    EXPECT_EQ(value, 7u);
    EXPECT_FALSE(TavoSettings::setUInt32A("", "V", 1));
    EXPECT_FALSE(TavoSettings::setUInt32A("Ferrio", "", 1));
    EXPECT_FALSE(TavoSettings::keyExists("Ferrio"));  // nothing was created by the refusals
    EXPECT_FALSE(TavoSettings::keyExists(""));
}

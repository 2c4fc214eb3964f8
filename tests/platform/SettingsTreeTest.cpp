#include "platform/settings/SettingsFile.h"
#include "platform/settings/SettingsTree.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <random>

using tvreg::Access;
using tvreg::Hive;
using tvreg::Key;
using tvreg::Status;

namespace {

QString userHive() { return QString::fromStdString(tvreg::hiveFilePath(Hive::User)); }

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QString probe() { return testsupport::binDir() + "/tavo_settings_probe"; }

int runProbe(const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.start(probe(), arguments);
    if (!process.waitForFinished(30000))
        return -1;
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

std::unique_ptr<Key> createKey(Hive hive, const std::u16string &path)
{
    std::unique_ptr<Key> key;
    EXPECT_EQ(Key::create(hive, path, key), Status::Ok);
    return key;
}

// Reads a hive file afresh, the way another process would.
bool parseFile(const QString &path, tvreg::detail::Node &root)
{
    int line = 0;
    std::string error;
    return tvreg::detail::parse(fileBytes(path).toStdString(), root, line, error);
}

}  // namespace

// Every value must come back with its exact type and bytes, also from the file.
struct Encoding {
    const char *label;
    uint32_t type;
    std::vector<uint8_t> bytes;
};

class SettingsTreeEncoding : public ::testing::TestWithParam<Encoding> {
protected:
    testsupport::Sandbox sandbox;
};

TEST_P(SettingsTreeEncoding, RoundTripsExactBytesThroughTheFile)
{
    const Encoding &e = GetParam();
    auto key = createKey(Hive::User, u"SOFTWARE\\Tavo\\Enc");
    ASSERT_TRUE(key);
    ASSERT_EQ(key->setValue(u"V", e.type, e.bytes.data(), e.bytes.size()), Status::Ok);

    uint32_t type = 99, size = 99;
    ASSERT_EQ(key->queryValue(u"V", &type, &size), Status::Ok);  // size without data
    EXPECT_EQ(type, e.type);
    EXPECT_EQ(size, e.bytes.size());

    tvreg::detail::Node root;
    ASSERT_TRUE(parseFile(userHive(), root)) << fileBytes(userHive()).constData();
    const tvreg::detail::Node *node = root.child(u"software")->child(u"tavo")->child(u"enc");
    ASSERT_TRUE(node);
    const tvreg::detail::Value *v = node->value(u"v");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->type, e.type);
    EXPECT_EQ(v->data, e.bytes);
}

std::vector<uint8_t> allBytes()
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<uint8_t>(i));
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsTreeEncoding,
    ::testing::Values(Encoding{"String", tvreg::TypeString, {'a', 0, 0xE9, 0, 0, 0}},
                      Encoding{"EmptyString", tvreg::TypeString, {0, 0}},
                      Encoding{"StringSizeZero", tvreg::TypeString, {}},
                      Encoding{"StringOddSize", tvreg::TypeString, {'a', 0, 'b'}},
                      Encoding{"StringNoTerminator", tvreg::TypeString, {'a', 0, 'b', 0}},
                      Encoding{"StringInnerZero", tvreg::TypeString, {'a', 0, 0, 0, 'b', 0, 0, 0}},
                      Encoding{"StringLoneSurrogate", tvreg::TypeString, {0x00, 0xD8, '"', 0, '\\', 0, 0, 0}},
                      Encoding{"ExpandString", tvreg::TypeExpandString, {'%', 0, 'H', 0, '%', 0, 0, 0}},
                      Encoding{"MultiString", tvreg::TypeMultiString, {'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0}},
                      Encoding{"DWord", tvreg::TypeDWord, {1, 2, 3, 0xFF}},
                      Encoding{"DWordEightBytes", tvreg::TypeDWord, {1, 2, 3, 4, 5, 6, 7, 8}},
                      Encoding{"QWord", tvreg::TypeQWord, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
                      Encoding{"QWordThreeBytes", tvreg::TypeQWord, {1, 2, 3}},
                      Encoding{"BinaryEmpty", tvreg::TypeBinary, {}},
                      Encoding{"BinaryAllBytes", tvreg::TypeBinary, allBytes()},
                      Encoding{"NoneType", tvreg::TypeNone, {7}},
                      Encoding{"UnknownType", 4242, {'\n', '"', 0}}),
    [](const ::testing::TestParamInfo<Encoding> &info) { return std::string(info.param.label); });

TEST(SettingsTree, NamesAreCaseInsensitiveAndKeepTheirCase)
{
    testsupport::Sandbox sandbox;
    auto key = createKey(Hive::User, u"SOFTWARE\\Tavo\\MixedCase");
    const uint8_t one = 1;
    ASSERT_EQ(key->setValue(u"ValueName", tvreg::TypeBinary, &one, 1), Status::Ok);

    std::unique_ptr<Key> again;
    ASSERT_EQ(Key::open(Hive::User, u"software\\TAVO\\mixedcase", Access::Full, again), Status::Ok);
    uint32_t size = 0;
    EXPECT_EQ(again->queryValue(u"VALUENAME", nullptr, &size), Status::Ok);
    const uint8_t two = 2;
    ASSERT_EQ(again->setValue(u"valuename", tvreg::TypeBinary, &two, 1), Status::Ok);

    std::unique_ptr<Key> parent;
    ASSERT_EQ(Key::open(Hive::User, u"SOFTWARE\\Tavo", Access::Read, parent), Status::Ok);
    std::u16string name;
    ASSERT_EQ(parent->enumSubkey(0, name), Status::Ok);
    EXPECT_EQ(name, u"MixedCase");
    ASSERT_EQ(again->enumValue(0, name), Status::Ok);
    EXPECT_EQ(name, u"ValueName");  // the first spelling stays
    EXPECT_EQ(again->enumValue(1, name), Status::NoMoreItems);
}

TEST(SettingsTree, OddNamesSurviveTheFile)
{
    testsupport::Sandbox sandbox;
    const std::u16string names[] = {u"quote\"back\\slash", u"new\nline\ttab", std::u16string(u"lone\xD800", 5),
                                    u"emoji \U0001F600", u"", u"/slash"};
    auto key = createKey(Hive::User, u"SOFTWARE\\Tavo\\Odd/Names");
    for (const auto &name : names)
        ASSERT_EQ(key->setValue(name, tvreg::TypeBinary, nullptr, 0), Status::Ok);
    tvreg::detail::Node root;
    ASSERT_TRUE(parseFile(userHive(), root));
    const auto *node = root.child(u"software")->child(u"tavo")->child(u"odd/names");
    ASSERT_TRUE(node);
    ASSERT_EQ(node->values.size(), std::size(names));
    for (size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(node->values[i].name, names[i]);
}

TEST(SettingsTree, BadPathsAndLongNamesAreRefused)
{
    testsupport::Sandbox sandbox;
    std::unique_ptr<Key> key;
    for (const char16_t *path : {u"\\a", u"a\\", u"a\\\\b"})
        EXPECT_EQ(Key::create(Hive::User, path, key), Status::InvalidArgument);
    EXPECT_EQ(Key::create(Hive::User, std::u16string(256, u'k'), key), Status::InvalidArgument);
    std::u16string deep = u"k";
    for (size_t i = 1; i < tvreg::kMaxKeyDepth; ++i)
        deep += u"\\k";
    EXPECT_EQ(Key::create(Hive::User, deep + u"\\k", key), Status::InvalidArgument);
    ASSERT_EQ(Key::create(Hive::User, deep, key), Status::Ok);
    ASSERT_EQ(Key::create(Hive::User, std::u16string(255, u'k'), key), Status::Ok);
    EXPECT_EQ(key->setValue(std::u16string(16384, u'n'), tvreg::TypeBinary, nullptr, 0), Status::InvalidArgument);
}

TEST(SettingsTree, ReadOnlyKeysRefuseChanges)
{
    testsupport::Sandbox sandbox;
    createKey(Hive::User, u"K");
    std::unique_ptr<Key> key;
    ASSERT_EQ(Key::open(Hive::User, u"K", Access::Read, key), Status::Ok);
    EXPECT_EQ(key->setValue(u"V", tvreg::TypeBinary, nullptr, 0), Status::AccessDenied);
    EXPECT_EQ(key->deleteValue(u"V"), Status::AccessDenied);
    EXPECT_EQ(Key::open(Hive::User, u"Missing", Access::Read, key), Status::NotFound);
}

TEST(SettingsTree, KeyDeletionNeedsAnEmptyKeyTreeDeletionDoesNot)
{
    testsupport::Sandbox sandbox;
    createKey(Hive::User, u"A\\B\\C");
    EXPECT_EQ(tvreg::deleteKey(Hive::User, u"A\\B"), Status::HasSubkeys);
    EXPECT_EQ(tvreg::deleteKey(Hive::User, u"a\\b\\c"), Status::Ok);
    createKey(Hive::User, u"A\\B\\C\\D");
    EXPECT_EQ(tvreg::deleteTree(Hive::User, u"A\\B"), Status::Ok);
    std::unique_ptr<Key> key;
    EXPECT_EQ(Key::open(Hive::User, u"A\\B\\C", Access::Read, key), Status::NotFound);
    ASSERT_EQ(Key::open(Hive::User, u"A", Access::Read, key), Status::Ok);
    EXPECT_EQ(tvreg::deleteTree(Hive::User, u"A\\B"), Status::NotFound);
}

TEST(SettingsTree, AKeyDeletedUnderAnOpenHandleFailsItsOperations)
{
    testsupport::Sandbox sandbox;
    auto key = createKey(Hive::User, u"Gone");
    ASSERT_EQ(tvreg::deleteTree(Hive::User, u"Gone"), Status::Ok);
    EXPECT_EQ(key->setValue(u"V", tvreg::TypeBinary, nullptr, 0), Status::NotFound);
    Key::Info info;
    EXPECT_EQ(key->queryInfo(info), Status::NotFound);
}

TEST(SettingsTree, UserHiveIsPrivate)
{
    testsupport::Sandbox sandbox;
    createKey(Hive::User, u"K");
    struct stat st {};
    ASSERT_EQ(::stat(userHive().toUtf8().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((sandbox.path() + "/config/Tavo").toUtf8().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A damaged file is reported, and neither read nor replaced.
TEST(SettingsTree, DamagedFileIsReportedAndLeftAlone)
{
    testsupport::Sandbox sandbox;
    auto key = createKey(Hive::User, u"SOFTWARE\\Tavo\\K");
    ASSERT_EQ(key->setValue(u"V", tvreg::TypeBinary, "x", 1), Status::Ok);
    const QByteArray good = fileBytes(userHive());
    const QByteArray damaged[] = {
        good.left(good.size() - 4),                           // cut short: no end line
        QByteArray("garbage\n"),                              // not a settings file
        QByteArray(good).replace("hex:78", "hex:7"),          // odd hex digits
        QByteArray(good).replace("value", "valve"),           // unknown line
        QByteArray(""),                                       // empty
    };
    for (const QByteArray &bytes : damaged) {
        SCOPED_TRACE(bytes.constData());
        writeFile(userHive(), bytes);
        std::unique_ptr<Key> opened;
        EXPECT_EQ(Key::open(Hive::User, u"SOFTWARE\\Tavo\\K", Access::Read, opened), Status::Damaged);
        EXPECT_EQ(Key::create(Hive::User, u"SOFTWARE\\Tavo\\New", opened), Status::Damaged);
        EXPECT_EQ(key->setValue(u"W", tvreg::TypeBinary, "y", 1), Status::Damaged);
        EXPECT_EQ(tvreg::deleteTree(Hive::User, u"SOFTWARE"), Status::Damaged);
        EXPECT_EQ(fileBytes(userHive()), bytes);
        EXPECT_EQ(runProbe({"set", "user", "SOFTWARE/Tavo/K", "W", "z"}), 2);
        EXPECT_EQ(fileBytes(userHive()), bytes);
    }
    writeFile(userHive(), good);
    EXPECT_EQ(key->setValue(u"W", tvreg::TypeBinary, "y", 1), Status::Ok);
}

namespace {

QByteArray keyLine(int depth, const QByteArray &component = "k")
{
    QByteArray line = "key";
    for (int i = 0; i < depth; ++i)
        line += " \"" + component + "\"";
    return line + "\n";
}

QByteArray valueLines(int count, const QByteArray &lastName = QByteArray())
{
    QByteArray lines;
    for (int i = 0; i < count; ++i)
        lines += "value \"v" + QByteArray::number(i) + "\" dword num:1\n";
    if (!lastName.isEmpty())
        lines += "value \"" + lastName + "\" dword num:2\n";
    return lines;
}

QByteArray settingsFile(const QByteArray &body) { return "TavoSettings 1\n" + body + "end\n"; }

}  // namespace

// Generated files at and past the tree's limits: those past them are refused with the line
// that breaks them and left as they are; those within them load, and a rewrite stays their size.
TEST(SettingsTree, FilesPastTheTreeLimitsAreRefusedByLine)
{
    const struct {
        const char *label;
        QByteArray file;
        int refusedAtLine;  // 0: loads
    } cases[] = {
        {"512 levels", settingsFile(keyLine(512)), 0},
        {"513 levels", settingsFile(keyLine(513)), 2},
        {"100000 levels", settingsFile(keyLine(100000)), 2},
        {"key name of 255 units", settingsFile(keyLine(1) + keyLine(1, QByteArray(255, 'k'))), 0},
        {"key name of 256 units", settingsFile(keyLine(1) + keyLine(1, QByteArray(256, 'k'))), 3},
        {"value name of 16383 units", settingsFile(keyLine(1) + valueLines(0, QByteArray(16383, 'n'))), 0},
        {"value name of 16384 units", settingsFile(keyLine(1) + valueLines(0, QByteArray(16384, 'n'))), 3},
        {"40000 values", settingsFile(keyLine(1) + valueLines(40000)), 0},
        {"40000 values, the last one twice", settingsFile(keyLine(1) + valueLines(40000, "V39999")), 40003},
        {"a value twice across key lines", settingsFile(keyLine(1) + valueLines(1) + keyLine(2) + keyLine(1) +
                                                        valueLines(1)),
         6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::Sandbox sandbox;
        QDir().mkpath(sandbox.path() + "/config/Tavo");
        writeFile(userHive(), c.file);
        tvreg::detail::Node root;
        int line = -1;
        std::string error;
        EXPECT_EQ(tvreg::detail::parse(c.file.toStdString(), root, line, error), c.refusedAtLine == 0) << error;
        if (c.refusedAtLine != 0) {
            EXPECT_EQ(line, c.refusedAtLine) << error;
        }

        std::unique_ptr<Key> key;
        EXPECT_EQ(Key::open(Hive::User, u"k", Access::Read, key), c.refusedAtLine == 0 ? Status::Ok : Status::Damaged);
        auto other = std::unique_ptr<Key>();
        const Status created = Key::create(Hive::User, u"Other", other);
        if (c.refusedAtLine != 0) {
            EXPECT_EQ(created, Status::Damaged);
            EXPECT_EQ(fileBytes(userHive()), c.file);
            continue;
        }
        ASSERT_EQ(created, Status::Ok);
        ASSERT_EQ(other->setValue(u"V", tvreg::TypeBinary, "x", 1), Status::Ok);
        const QByteArray rewritten = fileBytes(userHive());
        EXPECT_LT(rewritten.size(), c.file.size() + 100);
        EXPECT_TRUE(parseFile(userHive(), root));
    }
}

// Keys named in any order, and more than once, with any spelling: they enumerate in name order
// with the spelling they were first given, and a key named on several lines gathers its values
// in file order.
TEST(SettingsTree, KeysListedInAnyOrderEnumerateByName)
{
    testsupport::Sandbox sandbox;
    QDir().mkpath(sandbox.path() + "/config/Tavo");
    writeFile(userHive(), settingsFile("key \"Tavo\" \"zeta\"\n"
                                       "value \"z1\" dword num:1\n"
                                       "key \"tavo\" \"Alpha\"\n"
                                       "key \"TAVO\" \"ZETA\"\n"
                                       "value \"Z2\" dword num:2\n"
                                       "key \"Tavo\" \"\\u00c9clair\"\n"
                                       "key \"Tavo\" \"beta\" \"inner\"\n"
                                       "key \"Tavo\" \"alpha\"\n"
                                       "value \"a1\" dword num:3\n"
                                       "key \"Tavo\" \"Beta\"\n"));
    std::unique_ptr<Key> tavo;
    ASSERT_EQ(Key::open(Hive::User, u"TAVO", Access::Read, tavo), Status::Ok);
    std::vector<std::u16string> subkeys;
    std::u16string name;
    for (uint32_t i = 0; tavo->enumSubkey(i, name) == Status::Ok; ++i)
        subkeys.push_back(name);
    EXPECT_EQ(subkeys, (std::vector<std::u16string>{u"Alpha", u"beta", u"zeta", u"\u00c9clair"}));

    const struct {
        const char16_t *key;
        std::vector<std::u16string> values;
    } expected[] = {
        {u"Tavo\\Zeta", {u"z1", u"Z2"}},
        {u"Tavo\\ALPHA", {u"a1"}},
        {u"Tavo\\beta", {}},
        {u"Tavo\\Beta\\Inner", {}},
    };
    for (const auto &e : expected) {
        std::unique_ptr<Key> key;
        ASSERT_EQ(Key::open(Hive::User, e.key, Access::Read, key), Status::Ok);
        std::vector<std::u16string> values;
        for (uint32_t i = 0; key->enumValue(i, name) == Status::Ok; ++i)
            values.push_back(name);
        EXPECT_EQ(values, e.values);
    }
}

// A FIFO (or device) at the hive's path is neither read nor replaced.
TEST(SettingsTree, OnlyARegularFileIsRead)
{
    testsupport::Sandbox sandbox;
    QDir().mkpath(sandbox.path() + "/config/Tavo");
    const QByteArray path = userHive().toUtf8();
    ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
    // In processes of their own, so a read that blocks shows as a probe that never ends (-1).
    EXPECT_EQ(runProbe({"get", "user", "SOFTWARE/Tavo/K", "V"}), 3);
    EXPECT_EQ(runProbe({"set", "user", "SOFTWARE/Tavo/K", "V", "x"}), 3);
    struct stat st {};
    ASSERT_EQ(::stat(path.constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(SettingsTree, ValueWrittenByOneProcessIsReadByAnother)
{
    testsupport::Sandbox sandbox;
    auto key = createKey(Hive::User, u"SOFTWARE\\Tavo\\Shared");
    // Read once first, so this process holds the hive in its cache.
    uint32_t size = 0;
    EXPECT_EQ(key->queryValue(u"FromChild", nullptr, &size), Status::NotFound);

    ASSERT_EQ(runProbe({"set", "user", "SOFTWARE/Tavo/Shared", "FromChild", "hello"}), 0);
    std::vector<uint8_t> data;
    ASSERT_EQ(key->queryValue(u"FromChild", nullptr, nullptr, &data), Status::Ok);
    EXPECT_EQ(data, (std::vector<uint8_t>{'h', 0, 'e', 0, 'l', 0, 'l', 0, 'o', 0, 0, 0}));

    const uint8_t text[] = {'h', 0, 'i', 0, 0, 0};
    ASSERT_EQ(key->setValue(u"FromParent", tvreg::TypeString, text, sizeof text), Status::Ok);
    QByteArray output;
    ASSERT_EQ(runProbe({"get", "user", "SOFTWARE/Tavo/Shared", "FromParent"}, &output), 0);
    EXPECT_EQ(output, "hi");
    // The child's value survived the parent's write.
    EXPECT_EQ(key->queryValue(u"FromChild", nullptr, &size), Status::Ok);
}

TEST(SettingsTree, ProcessesWritingTogetherLoseNoValue)
{
    testsupport::Sandbox sandbox;
    constexpr int kWriters = 4, kValues = 60;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.push_back(std::make_unique<QProcess>());
        writers.back()->start(probe(), {"many", "user", "SOFTWARE/Tavo/Race", QString("w%1_").arg(w),
                                        QString::number(kValues)});
    }
    // This process writes at the same time.
    auto key = createKey(Hive::User, u"SOFTWARE\\Tavo\\Race");
    for (int i = 0; i < kValues; ++i) {
        const std::u16string name = u"self" + QString::number(i).toStdU16String();
        ASSERT_EQ(key->setValue(name, tvreg::TypeDWord, &i, 4), Status::Ok);
    }
    for (auto &writer : writers) {
        ASSERT_TRUE(writer->waitForFinished(60000));
        EXPECT_EQ(writer->exitCode(), 0);
    }
    Key::Info info;
    ASSERT_EQ(key->queryInfo(info), Status::Ok);
    EXPECT_EQ(info.values, static_cast<uint32_t>((kWriters + 1) * kValues));
    tvreg::detail::Node root;
    ASSERT_TRUE(parseFile(userHive(), root));
    EXPECT_EQ(root.child(u"software")->child(u"tavo")->child(u"race")->values.size(),
              static_cast<size_t>((kWriters + 1) * kValues));
}

// A writer killed at any moment leaves the last whole file behind.
TEST(SettingsTree, WriterKilledMidWriteLeavesTheLastGoodFile)
{
    testsupport::Sandbox sandbox;
    std::mt19937 random(12345);
    for (int round = 0; round < 6; ++round) {
        QProcess writer;
        writer.start(probe(), {"churn", "user", "SOFTWARE/Tavo/Churn", "2000000"});
        ASSERT_TRUE(writer.waitForReadyRead(30000));
        QThread::msleep(20 + random() % 150);
        ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
        writer.waitForFinished(30000);

        std::unique_ptr<Key> key;
        ASSERT_EQ(Key::open(Hive::User, u"SOFTWARE\\Tavo\\Churn", Access::Read, key), Status::Ok);
        std::vector<uint8_t> data;
        if (key->queryValue(u"Blob", nullptr, nullptr, &data) == Status::NotFound)
            continue;  // killed before its first write ended
        ASSERT_EQ(data.size(), 2000000u);
        EXPECT_TRUE(std::all_of(data.begin(), data.end(), [&](uint8_t b) { return b == data[0]; }));
    }
}

TEST(SettingsTree, HiveFilesFollowTheEnvironment)
{
    testsupport::Sandbox sandbox;
    EXPECT_EQ(userHive(), sandbox.path() + "/config/Tavo/settings.reg");
    qunsetenv("TAVO_USER_SETTINGS");
    EXPECT_EQ(userHive(), sandbox.path() + "/config/Tavo/settings.reg");  // from XDG_CONFIG_HOME
    qunsetenv("TAVO_MACHINE_SETTINGS");
    EXPECT_EQ(tvreg::hiveFilePath(Hive::Machine), "/etc/xdg/Tavo/settings.reg");
}

/*
 * Checks how the folder settings are loaded, replaced by defaults and written back, and how two
 * switches are read from the same store. Each test makes its sandbox first, so that the settings
 * and the default work folder lie inside it. FerrioFolders is used through static calls, so a test
 * that looks at the loaded folders calls load() after the sandbox is made. stored() reads the
 * setting itself, which lets a test compare the value in use with the one written.
 */
#include "foundation/FerrioFolders.h"
#include "foundation/TavoSettings.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

std::string stored(const char *name)
{
    std::string value;
    TavoSettings::getStringA("Ferrio", name, value);
    return value;
}

// Uses lstat, so a link is not followed and can't pass for the folder it leads to. The mask drops
// the file type: 040700 gives 0700. A path that can't be read gives 0, which matches no expected
// mode.
mode_t modeOf(const QString &path)
{
    struct stat st {};
    return ::lstat(path.toUtf8().constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

}  // namespace

TEST(FerrioFolders, DefaultsAreTakenAndStored)
{
    testsupport::Sandbox sandbox;
    FerrioFolders::load();
    const QString desktop = QDir(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)).absolutePath();
    EXPECT_EQ(FerrioFolders::lastBrowsedDir(), desktop);
    EXPECT_EQ(stored("LastBrwosedDir"), desktop.toStdString());
    const QString work = sandbox.path() + "/cache/Tavo/Ferrio/Work";
    EXPECT_EQ(FerrioFolders::workDir(), work);
    EXPECT_EQ(stored("TempDir"), work.toStdString());
    EXPECT_EQ(modeOf(work), 0700u);
}

TEST(FerrioFolders, StoredFoldersAreUsedWhileTheyExist)
{
    testsupport::Sandbox sandbox;
    const QString browsed = sandbox.file("videos"), work = sandbox.file("work");
    // Both folders must exist before load(), which gives up a stored folder that is gone.
    ASSERT_TRUE(QDir().mkpath(browsed) && QDir().mkpath(work));
    // Written directly to the store, so that load() alone has to bring the values in.
    ASSERT_TRUE(TavoSettings::setStringA("Ferrio", "LastBrwosedDir", browsed.toStdString()));
    ASSERT_TRUE(TavoSettings::setStringA("Ferrio", "TempDir", work.toStdString()));
    FerrioFolders::load();
    EXPECT_EQ(FerrioFolders::lastBrowsedDir(), browsed);
    EXPECT_EQ(FerrioFolders::workDir(), work);

    // A deleted work folder falls back to the default, and the setting is rewritten.
    ASSERT_TRUE(QDir(work).removeRecursively());
    FerrioFolders::load();
    EXPECT_EQ(FerrioFolders::workDir(), sandbox.path() + "/cache/Tavo/Ferrio/Work");
    EXPECT_EQ(stored("TempDir"), FerrioFolders::workDir().toStdString());
}

TEST(FerrioFolders, SetLastBrowsedDirStoresTheAbsolutePathOrKeepsTheOld)
{
    testsupport::Sandbox sandbox;
    FerrioFolders::load();
    ASSERT_TRUE(QDir().mkpath(sandbox.file("a/b")));
    // The path is cleaned before it is kept: "a/b/.." becomes "a", both in use and in the store.
    ASSERT_TRUE(FerrioFolders::setLastBrowsedDir(sandbox.file("a/b/..")));
    EXPECT_EQ(FerrioFolders::lastBrowsedDir(), sandbox.file("a"));
    EXPECT_EQ(stored("LastBrwosedDir"), sandbox.file("a").toStdString());

    // A store that can't be written refuses, and the folder stays what it was.
    QFile hive(QString::fromStdString(tvreg::hiveFilePath(tvreg::Hive::User)));
    // Replaces the user's settings file with bytes that are no settings, so the next store has to
    // fail.
    ASSERT_TRUE(hive.open(QIODevice::WriteOnly | QIODevice::Truncate));
    hive.write("damaged");
    hive.close();
    EXPECT_FALSE(FerrioFolders::setLastBrowsedDir(sandbox.path()));
    EXPECT_EQ(FerrioFolders::lastBrowsedDir(), sandbox.file("a"));
}

// The default work folder is never one that someone else prepared.
TEST(FerrioFolders, DefaultWorkDirRefusesALinkAndClosesItsFolder)
{
    testsupport::Sandbox sandbox;
    const QString work = sandbox.path() + "/cache/Tavo/Ferrio/Work";
    ASSERT_TRUE(QDir().mkpath(sandbox.path() + "/cache/Tavo/Ferrio") && QDir().mkpath(sandbox.file("elsewhere")));
    ASSERT_TRUE(QFile::link(sandbox.file("elsewhere"), work));
    // A link already stands where the default folder belongs, so another folder must be chosen.
    const QString chosen = FerrioFolders::defaultWorkDir();
    EXPECT_NE(chosen, work);
    EXPECT_FALSE(chosen.isEmpty());
    EXPECT_EQ(modeOf(chosen), 0700u);
    // The substitute's place isn't known in advance, so the test removes it itself.
    QDir(chosen).removeRecursively();

    // Removes only the link, not its target, so that a real folder can take its place.
    ASSERT_TRUE(QFile::remove(work));
    ASSERT_TRUE(QDir().mkdir(work));
    ::chmod(work.toUtf8().constData(), 0755);
    // A real folder of the user's own is kept even when its mode is too open, and is narrowed from
    // 0755 to 0700.
    EXPECT_EQ(FerrioFolders::defaultWorkDir(), work);
    EXPECT_EQ(modeOf(work), 0700u);
}

TEST(FerrioSwitches, WizardTracingIsStoredAsZeroWhenAbsent)
{
    testsupport::Sandbox sandbox;
    EXPECT_EQ(FerrioSwitches::wizardTracing(), 0u);
    // Starts at 9 so that a read that leaves it untouched can't look like a stored 0.
    uint32_t value = 9;
    EXPECT_TRUE(TavoSettings::getUInt32A("Ferrio", "WizardTracing", value));
    EXPECT_EQ(value, 0u);
    ASSERT_TRUE(TavoSettings::setUInt32A("Ferrio", "WizardTracing", 3));
    EXPECT_TRUE(FerrioSwitches::tracingOn(FerrioSwitches::wizardTracing()));
    // A value other than 0 is not enough: 3 turns tracing on, 1 doesn't.
    EXPECT_FALSE(FerrioSwitches::tracingOn(1));
}

TEST(FerrioSwitches, FirstStartIsTakenOnce)
{
    testsupport::Sandbox sandbox;
    EXPECT_TRUE(FerrioSwitches::takeFirstStart());
    // The first call leaves this mark in the store, and the second call finds it and answers
    // false.
    EXPECT_EQ(stored("FirstPingSent"), "true");
    EXPECT_FALSE(FerrioSwitches::takeFirstStart());
}

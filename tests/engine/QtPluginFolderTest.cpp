#include "engine/QtPluginFolder.h"
#include "foundation/TavoSettings.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

void setMode(const QString &path, mode_t mode) { ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0); }

QString canonical(const QString &path) { return QFileInfo(path).canonicalFilePath(); }

// The candidates of start-up, in a sandbox: the development folder three levels above the
// application's folder and the install folder of the settings.
class QtPluginFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(appDir));
        ASSERT_TRUE(QDir().mkpath(installDir + "/plugins"));
        ASSERT_TRUE(TavoSettings::setInstallStringA("Qt4.8", "InstallDir", installDir.toStdString()));
    }

    testsupport::Sandbox sandbox;
    const QString appDir = sandbox.file("tree/build/bin/app");  // its development folder: tree/plugins
    const QString devPlugins = sandbox.file("tree/plugins");
    const QString installDir = sandbox.file("qt");
};

}  // namespace

TEST_F(QtPluginFolder, TakesTheInstallFolderWhenOnlyWeMayWriteIt)
{
    setMode(installDir + "/plugins", 0755);
    EXPECT_EQ(qtPluginFolder(appDir), canonical(installDir + "/plugins"));
}

// A folder anyone can fill with plug-ins would run their code in the wizard: Qt's own folder stays.
TEST_F(QtPluginFolder, RefusesAFolderOthersMayWrite)
{
    setMode(installDir + "/plugins", 0777);
    EXPECT_EQ(qtPluginFolder(appDir), QString());

    setMode(installDir + "/plugins", 0755);
    setMode(installDir, 0777);  // others could put another plugins folder in its place
    EXPECT_EQ(qtPluginFolder(appDir), QString());
}

TEST_F(QtPluginFolder, DevelopmentFolderComesFirstUnderTheSameRule)
{
    ASSERT_TRUE(QDir().mkpath(devPlugins));
    setMode(devPlugins, 0755);
    EXPECT_EQ(qtPluginFolder(appDir), canonical(devPlugins));
    setMode(devPlugins, 0777);
    EXPECT_EQ(qtPluginFolder(appDir), QString());
}

TEST_F(QtPluginFolder, NoCandidateKeepsQtsOwn)
{
    ASSERT_TRUE(QDir(installDir + "/plugins").removeRecursively());
    EXPECT_EQ(qtPluginFolder(appDir), QString());
    ASSERT_TRUE(TavoSettings::setInstallStringA("Qt4.8", "InstallDir", "relative/qt"));
    EXPECT_EQ(qtPluginFolder(appDir), QString());
}

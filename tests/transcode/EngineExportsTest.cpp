/*
 * Runs nm over the built libTavoTranscode.so and checks that the sorted names of its defined
 * dynamic symbols match a fixed list.
 */
#include "platform/transcode/TavoTranscode.h"
#include "tests/support/TestSupport.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The library shows the wizard its three C functions and nothing else.
TEST(EngineExports, OnlyTheThreeEntryPointsAreExported)
{
    QProcess nm;
    nm.start("nm", {"-D", "--defined-only", "--format=posix", testsupport::binDir() + "/libTavoTranscode.so"});
    ASSERT_TRUE(nm.waitForFinished(30000));
    ASSERT_EQ(0, nm.exitCode()) << nm.readAllStandardError().toStdString();
    QStringList names;
    for (const QString &line : QString::fromUtf8(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const QString name = line.section(' ', 0, 0);
        const QString type = line.section(' ', 1, 1);
        // The posix format prints name, then type letter. Absolute symbols (A), such as version
        // names, and the toolchain's _init and _fini are left out of the comparison.
        if (type != "A" && !name.startsWith("_init") && !name.startsWith("_fini"))
            names << name;
    }
    names.sort();
    EXPECT_EQ(QStringList({"CreateDefaultTranscodeOutputSettings", "CreateTranscodeSession", "InitVaverozevAzivid"}),
              names);
}

}  // namespace

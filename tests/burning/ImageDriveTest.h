#pragma once
// The fixture of the burner tests over image-file drives named in the settings, and a callback
// that keeps the burner's progress reports.

#include "burning/TavoMediaBurner.h"
#include "foundation/TavoSettings.h"
#include "tests/burning/BurnTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <mutex>
#include <utility>
#include <vector>

namespace burntest {

class RecordingCallback : public tvtl::RefCountedObject<ITavoMediaBurnerCallback> {
public:
    void OnProgress(quint64 done, quint64 total) override
    {
        std::lock_guard lock(mutex);
        reports.emplace_back(done, total);
    }
    std::mutex mutex;
    std::vector<std::pair<quint64, quint64>> reports;
};

class ImageDriveTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        TavoSettings::setStringA("Storage", "ImageDrives", "");
        setImageDrives({});
    }
    void useDrives(const std::vector<ImageDrive> &drives)
    {
        ASSERT_TRUE(TavoSettings::setStringA("Storage", "ImageDrives", imageDrivesSpec(drives).toStdString()));
    }
    QString image(const QString &name) const { return sandbox.file(name); }
    QString input(const QString &name, qint64 size, uint32_t seed) { return writeFile(sandbox.file(name), size, seed); }
    // The files burnt under the label "label"; the burner's result.
    static int burn(TavoMediaBurner &burner, const QStringList &files)
    {
        burner.ClearFiles();
        for (const QString &file : files)
            burner.AddFile(file.toStdU16String());
        burner.WriteToDisc(u"label");
        return burner.Run();
    }

    testsupport::Sandbox sandbox;
};

}  // namespace burntest

/*
 * Runs generated clips through the engine's analysis and checks what the widget helpers and the
 * file model make of the result. Each test gets a clip path, turns it into a source list through
 * the fixture, and compares text, sizes and numbers with the known clip or the file on disk. An
 * empty path or list ends the test early.
 */
#include "foundation/MediaPresentation.h"
#include "tests/support/TestSupport.h"
#include "tests/transcode/MediaSupport.h"
#include "widgets/FileInfoModel.h"

#include <QFileInfo>

#include "tests/widgets/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Sources as the engine's analysis makes them from clips the ffmpeg program made.
class RealMedia : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(media::initEngine()); }

    // Uses EXPECT because ASSERT cannot return from a non-void function. A failed analysis still
    // hands back its list, so callers check the size before they use front().
    tvt::SourceMediaList analysed(const QString &clip)
    {
        tvt::SourceMediaList sources;
        EXPECT_EQ(media::analyse(clip, &sources), tvt::SUCCESS);
        return sources;
    }
};

}  // namespace

TEST_F(RealMedia, FactsOfAnAnalysedClip)
{
    const QString clip = media::clip("mpeg4_avi");
    ASSERT_FALSE(clip.isEmpty());
    const tvt::SourceMediaList sources = analysed(clip);
    ASSERT_EQ(sources.size(), 1u);

    uint32_t width = 0, height = 0;
    ASSERT_TRUE(videoResolution(sources.front().get(), width, height));
    EXPECT_EQ(width, 320u);
    EXPECT_EQ(height, 240u);
    double rate = 0;
    ASSERT_TRUE(videoFrameRate(sources.front().get(), rate));
    EXPECT_NEAR(rate, 25.0, 0.01);
    uint64_t duration = 0;
    EXPECT_TRUE(fileValue64(sources, duration));
    EXPECT_GT(duration, 0u);

    const QString tip = fileToolTip(sources);
    EXPECT_TRUE(tip.startsWith("File path:\t" + clip + "\n")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("File size:\t" + fileSizeText(QFileInfo(clip).size()) + "\n"));
    // Matching the end of the text also shows that no newline or further line follows the frame
    // rate.
    EXPECT_TRUE(tip.endsWith("Resolution:\t320 x 240\nFrame rate:\t25.00 fps"));
}

TEST_F(RealMedia, ModelRowTakesItsSizeFromTheSources)
{
    const QString clip = media::clip("h264_720_mp4");
    ASSERT_FALSE(clip.isEmpty());
    const tvt::SourceMediaList analysedSources = analysed(clip);
    ASSERT_FALSE(analysedSources.empty());
    // addFiles gets the unqualified list type, so the elements are copied over by range.
    SourceMediaList sources(analysedSources.begin(), analysedSources.end());

    FileInfoModel model;
    model.addFiles({QFileInfo(clip)}, {{0, 0}}, {sources}, {QString()}, false);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.totalSize(), static_cast<uint64_t>(QFileInfo(clip).size()));
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QFileInfo(clip).fileName());
    EXPECT_EQ(model.setFileStateByPath(clip, FileInfoModel::Transferring), 0);
    // Clearing never removes a source file.
    model.clear();
    EXPECT_TRUE(QFileInfo::exists(clip));
}

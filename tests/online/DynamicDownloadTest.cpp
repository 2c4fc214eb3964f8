/*
 * Checks how a component index becomes a spec, how an installation's result reaches the requester,
 * and what happens when either side goes away or is replaced meanwhile. Each run prepares the
 * sandbox, passes a requester and an index to download(), and waits on Results, which the
 * installation's thread fills. The download gets a plain pointer to the requester, so the tests
 * keep the requester alive until the download is gone. The lifetime tests use the onFinished hook
 * to act from inside the callback.
 */
#include "online/DynamicDownload.h"

#include "tests/online/ComponentManagerTestSupport.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

using tcmtest::Manager;

namespace {

class Requester : public IDynamicDownloadInterfaceCallback {
public:
    void downloadProgress(int) override {}
    void downloadFinished(int result) override
    {
        // The hook runs before the result is added, so once wait() returns the hook has finished
        // too.
        if (onFinished)
            onFinished();
        results.add(result);
    }
    tcmtest::Results results;
    // Set it before calling download(), because the installation's thread reads it without a lock.
    std::function<void()> onFinished;
};

struct SpecCase {
    int index;
    const char *name;
};

class DynamicDownloadSpec : public ::testing::TestWithParam<SpecCase> {};

// Indexes outside 0 to 3 give an empty name, yet product and version are still filled in, so only
// the name tells that there is no such component.
TEST_P(DynamicDownloadSpec, NamesTheComponent)
{
    const tcm::ComponentSpec spec = DynamicDownload::componentSpec(GetParam().index);
    EXPECT_EQ(spec.name.str(), GetParam().name);
    EXPECT_EQ(spec.product.str(), "VORE");
    EXPECT_EQ(spec.version.str(), "3.5.0");
}

INSTANTIATE_TEST_SUITE_P(Indexes, DynamicDownloadSpec,
                         ::testing::Values(SpecCase{0, "video_encoder.avc"}, SpecCase{1, "video_encoder.hevc"},
                                           SpecCase{2, "video_encoder.mpeg4"}, SpecCase{3, "video_decoder.mpeg4"},
                                           SpecCase{4, ""}, SpecCase{255, ""}, SpecCase{-1, ""}),
                         [](const auto &info) {
                             // A minus sign is not allowed in a test name, so -1 becomes Minus1
                             // while 4 stays 4.
                             const int i = info.param.index;
                             return (i < 0 ? std::string("Minus") : std::string()) + std::to_string(i < 0 ? -i : i);
                         });

// Chains two mappings: a result code gives a category, which then serves as the component index.
// Codes 53 and 61 must meet in video_encoder.avc, while 60 and 52 lead to separate MPEG-4 encoder
// and decoder components.
TEST(DynamicDownload, MissingH264DecoderAndEncoderAskForTheSameComponent)
{
    EXPECT_EQ(DynamicDownload::componentSpec(resultCategory(53)).name.str(), "video_encoder.avc");
    EXPECT_EQ(DynamicDownload::componentSpec(resultCategory(61)).name.str(), "video_encoder.avc");
    EXPECT_EQ(DynamicDownload::componentSpec(resultCategory(60)).name.str(), "video_encoder.mpeg4");
    EXPECT_EQ(DynamicDownload::componentSpec(resultCategory(52)).name.str(), "video_decoder.mpeg4");
}

// The manager's result reaches the requester unchanged, on the installation's thread.
struct ResultCase {
    const char *name;
    Manager manager;
    const char *fake;
    int result;
};

class DynamicDownloadResult : public ::testing::TestWithParam<ResultCase> {};

TEST_P(DynamicDownloadResult, ReachesTheRequester)
{
    const ResultCase &c = GetParam();
    tcmtest::ManagerSandbox sandbox;
    sandbox.use(c.manager, c.fake);
    Requester requester;
    DynamicDownload download;
    download.download(&requester, 1);
    ASSERT_EQ(requester.results.wait(), c.result);
    EXPECT_NE(requester.results.thread(0), std::this_thread::get_id());
    if (c.manager == Manager::Fake) {
        EXPECT_TRUE(sandbox.log().contains("AddSpec VORE;video_encoder.hevc;3.5.0"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DynamicDownloadResult,
                         ::testing::Values(ResultCase{"Installed", Manager::Fake, "", DownloadInstalled},
                                           ResultCase{"NoManager", Manager::NoLibrary, "", DownloadManagerUnavailable},
                                           ResultCase{"NothingToInstall", Manager::Fake, "found=none",
                                                      DownloadNothingToInstall},
                                           ResultCase{"UpdateOffered", Manager::Fake, "update=14",
                                                      DownloadUpdateOffered}),
                         [](const auto &info) { return info.param.name; });

// Named by the setting or found beside the wizard's library when nothing names it.
class RealManagerDownload : public ::testing::TestWithParam<Manager> {};

// Index 3 is the MPEG-4 decoder, so the expected result depends on that one codec. Both ways of
// finding the manager must give the same answer.
TEST_P(RealManagerDownload, InstallsWhatFFmpegHas)
{
    tcmtest::ManagerSandbox sandbox;
    sandbox.use(GetParam());
    Requester requester;
    DynamicDownload download;
    download.download(&requester, 3);
    EXPECT_EQ(requester.results.wait(),
              avcodec_find_decoder_by_name("mpeg4") ? DownloadInstalled : DownloadNothingToInstall);
}

INSTANTIATE_TEST_SUITE_P(Where, RealManagerDownload, ::testing::Values(Manager::Real, Manager::NoSetting),
                         [](const auto &info) { return std::string(info.param == Manager::Real ? "Setting" : "BesideTheWizard"); });

// The delay keeps the installation running while the download is destroyed, so its result comes
// when there is nobody left to tell.
TEST(DynamicDownload, GoneDownloadCallsNoRequester)
{
    tcmtest::ManagerSandbox sandbox;
    sandbox.use(Manager::Fake, "delay=300");
    auto requester = std::make_unique<Requester>();
    auto download = std::make_unique<DynamicDownload>();
    download->download(requester.get(), 0);
    download.reset();
    // Going away waited for the installation, which shut its manager down and reported nobody.
    EXPECT_EQ(sandbox.log().count("Shutdown"), 1);
    EXPECT_EQ(requester->results.count(), 0u);
    requester.reset();
    // Keeps the test alive a little longer, so that a late call to the destroyed requester would
    // happen here and not in a later test.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// The first installation is not cancelled. The delay keeps it running until the second request
// takes over, so both results, 0 and 0, go to the second requester and none to the first.
TEST(DynamicDownload, NewRequestReplacesTheRequester)
{
    tcmtest::ManagerSandbox sandbox;
    sandbox.use(Manager::Fake, "delay=200");
    Requester first, second;
    DynamicDownload download;
    download.download(&first, 0);
    download.download(&second, 3);
    ASSERT_TRUE(second.results.wait(2));
    EXPECT_EQ(second.results.all(), std::vector<int>({0, 0}));
    EXPECT_EQ(first.results.count(), 0u);
}

// The destructor otherwise waits for the installation, so here, on the installation's own thread,
// it must not wait for itself.
TEST(DynamicDownload, RequesterMayDestroyTheDownloadFromItsFinishedCall)
{
    tcmtest::ManagerSandbox sandbox;
    sandbox.use(Manager::Fake);
    Requester requester;
    auto download = std::make_unique<DynamicDownload>();
    // The pointer is reset on the installation's thread and read on this one, so both sides take
    // this lock.
    std::mutex lock;
    requester.onFinished = [&] {
        std::lock_guard<std::mutex> locker(lock);
        download.reset();
    };
    download->download(&requester, 2);
    ASSERT_EQ(requester.results.wait(), DownloadInstalled);
    std::lock_guard<std::mutex> locker(lock);
    EXPECT_EQ(download, nullptr);
}

// The destructor waits while the requester is being told, so the requester can go right after it.
TEST(DynamicDownload, GoingAwayWaitsForAResultBeingHandedOver)
{
    tcmtest::ManagerSandbox sandbox;
    sandbox.use(Manager::Fake);
    auto requester = std::make_unique<Requester>();
    std::atomic<bool> inside{false}, release{false};
    requester->onFinished = [&] {
        inside = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    auto download = std::make_unique<DynamicDownload>();
    download->download(requester.get(), 0);
    // Going on only once the callback has been entered makes sure the destructor starts while a
    // result is being handed over.
    while (!inside)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Another thread has to end the callback, because this one is blocked in reset() until then.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        release = true;
    });
    download.reset();
    // Had reset() returned without waiting, release would still be false. The count of 1 shows
    // that the callback ran to its end, since the result is added after the hook.
    EXPECT_TRUE(release);
    EXPECT_EQ(requester->results.count(), 1u);
    releaser.join();
    requester.reset();
}

}  // namespace

/*
 * Runs component installations against a manager library that each test picks through the sandbox,
 * and checks the result code, the thread it arrives on and the calls the fake manager logged. A
 * test calls use() first, then starts an asynchronous install with a shared Recorder and blocks in
 * wait() until another thread has added a result. The Wrapper tests drive the manager directly on
 * the test's own thread, and Join and Split are checked as plain text functions. Expected results
 * for the real manager are computed from the codecs libavcodec offers, so they follow whatever
 * FFmpeg build is installed.
 */
#include "online/ComponentManager.h"

#include "tests/online/ComponentManagerTestSupport.h"

#include <dlfcn.h>

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
}

using tcmtest::Manager;

namespace {

// Keeps only a reference to the sandbox, so the tests declare the sandbox first and wait for the
// result before it goes.
class Recorder : public tcm::IAsyncInstallCallback {
public:
    explicit Recorder(const tcmtest::ManagerSandbox &sandbox) : sandbox_(sandbox) {}
    void OnComplete(int result, int reserved) override
    {
        EXPECT_EQ(reserved, 0);
        // The log is read inside the callback, so logAt(0) shows what the manager had done when
        // the result was reported, not when the test got round to looking.
        results.add(result, sandbox_.log());
    }
    tcmtest::Results results;

private:
    const tcmtest::ManagerSandbox &sandbox_;
};

// Fields are name, product, version, while the manager's text form puts the product first: this
// one becomes VORE;video_encoder.avc;3.5.0.
const tcm::ComponentSpec kAvc{"video_encoder.avc", "VORE", "3.5.0"};
const tcm::ComponentSpec kAspDecoder{"video_decoder.mpeg4", "VORE", "3.5.0"};

// The one result an installation reports, for each way the manager can answer.
// The real manager installs what the system's FFmpeg has: here the avc or the MPEG-4 decoder component.
constexpr int kRealManager = -1;
// One available component is enough for Installed. The avc component needs both its encoder and
// its decoder, so with h264 but no libx264 the answer rests on the mpeg4 decoder alone.
int realManagerResult()
{
    const bool avc = avcodec_find_encoder_by_name("libx264") && avcodec_find_decoder_by_name("h264");
    return avc || avcodec_find_decoder_by_name("mpeg4") ? tcm::Installed : tcm::NothingToInstall;
}

struct InstallCase {
    const char *name;
    Manager manager;
    const char *fake;
    bool emptyRequest;
    int result;
};

class InstallComponents : public ::testing::TestWithParam<InstallCase> {};

TEST_P(InstallComponents, ReportsOneResult)
{
    const InstallCase &c = GetParam();
    tcmtest::ManagerSandbox sandbox;
    // Must come before the install starts, since it sets the InstallDir setting and the steering
    // variable.
    sandbox.use(c.manager, c.fake);
    auto recorder = std::make_shared<Recorder>(sandbox);
    tcm::InstallComponentsAsync(c.emptyRequest ? tcm::ComponentSpecList{} : tcm::ComponentSpecList{kAvc, kAspDecoder},
                                recorder);
    // wait() gives nullopt on a timeout, which equals no int, so the assertion fails and stops the
    // test before thread(0) is asked for an entry that does not exist.
    ASSERT_EQ(recorder->results.wait(), c.result == kRealManager ? realManagerResult() : c.result);
    EXPECT_NE(recorder->results.thread(0), std::this_thread::get_id());
    // A started manager is shut down before the result is reported, whatever the result.
    const QStringList logThen = recorder->results.logAt(0);
    // The guard also keeps back() away from an empty log, as when no manager library was found.
    if (logThen.contains("Initialize")) {
        EXPECT_EQ(logThen.back(), "Shutdown");
    }
    // wait() returns at the first result, so this pause gives a wrongly repeated one time to
    // arrive before the count is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(recorder->results.count(), 1u);
}

// The two empty requests fix the order of checks: the manager is loaded first, so without a
// library the answer is ManagerUnavailable and not EmptyRequest. Codes from finding and updating
// (21, 14, 9) come through unchanged, but a failed start does not: init=7 is reported as
// ManagerUnavailable.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstallComponents,
    ::testing::Values(InstallCase{"Installed", Manager::Fake, "", false, tcm::Installed},
                      // Without a usable setting the manager beside the wizard's library answers.
                      InstallCase{"NoSetting", Manager::NoSetting, "", false, kRealManager},
                      InstallCase{"EmptySetting", Manager::EmptySetting, "", false, kRealManager},
                      InstallCase{"RelativeFolder", Manager::Relative, "", false, kRealManager},
                      InstallCase{"FolderWithoutLibrary", Manager::NoLibrary, "", false, tcm::ManagerUnavailable},
                      InstallCase{"MissingExport", Manager::FakeWithoutAddSpec, "", false, tcm::ManagerUnavailable},
                      InstallCase{"StartFails", Manager::Fake, "init=7", false, tcm::ManagerUnavailable},
                      InstallCase{"EmptyRequest", Manager::Fake, "", true, tcm::EmptyRequest},
                      InstallCase{"EmptyRequestWithoutManager", Manager::NoLibrary, "", true,
                                  tcm::ManagerUnavailable},
                      InstallCase{"FindFails", Manager::Fake, "find=21", false, 21},
                      InstallCase{"NothingFound", Manager::Fake, "found=none", false, tcm::NothingToInstall},
                      InstallCase{"UpdateOffered", Manager::Fake, "update=14", false, 14},
                      InstallCase{"UpdateFails", Manager::Fake, "update=9", false, 9}),
    [](const auto &info) { return info.param.name; });

// Compares the whole log, so an extra, lost or reordered call fails. Each spec gets its own
// AddSpec, while the found names go into a single update call joined by semicolons.
TEST(InstallComponents, RegistersEachSpecThenUpdatesWhatWasFound)
{
    tcmtest::ManagerSandbox sandbox;
    sandbox.use(Manager::Fake);
    auto recorder = std::make_shared<Recorder>(sandbox);
    tcm::InstallComponentsAsync({kAvc, kAspDecoder}, recorder);
    ASSERT_EQ(recorder->results.wait(), 0);
    EXPECT_EQ(recorder->results.logAt(0),
              QStringList({"Initialize", "AddSpec VORE;video_encoder.avc;3.5.0", "AddSpec VORE;video_decoder.mpeg4;3.5.0",
                           "FindComponents", "UpdateComponents video_encoder.avc;video_decoder.mpeg4", "Shutdown"}));
}

TEST(InstallComponents, OneSpecForm)
{
    tcmtest::ManagerSandbox sandbox;
    sandbox.use(Manager::Fake);
    auto recorder = std::make_shared<Recorder>(sandbox);
    tcm::InstallComponentAsync("video_encoder.hevc", "VORE", "3.5.0", recorder);
    ASSERT_EQ(recorder->results.wait(), 0);
    EXPECT_TRUE(recorder->results.logAt(0).contains("UpdateComponents video_encoder.hevc"));
}

// Four Shutdown lines show that each request starts and stops the manager for itself. The count is
// exact once all four have reported, because shutdown precedes the report.
TEST(InstallComponents, ParallelRequestsEachGetTheirResult)
{
    tcmtest::ManagerSandbox sandbox;
    sandbox.use(Manager::Fake, "delay=50");
    std::vector<std::shared_ptr<Recorder>> recorders;
    for (int i = 0; i < 4; ++i) {
        recorders.push_back(std::make_shared<Recorder>(sandbox));
        tcm::InstallComponentsAsync({kAvc}, recorders.back());
    }
    for (auto &r : recorders)
        EXPECT_EQ(r->results.wait(), 0);
    EXPECT_EQ(sandbox.log().count("Shutdown"), 4);
}

// The empty list is refused before the start is checked: {} gives EmptyRequest, while {kAvc} gets
// as far as ManagerUnavailable. The empty log proves that none of these calls reached the manager.
TEST(Wrapper, AnswersBeforeStartWithoutCallingAnything)
{
    tcmtest::ManagerSandbox sandbox;
    sandbox.use(Manager::Fake);
    tcm::Wrapper wrapper;
    tcm::NameList names;
    EXPECT_EQ(wrapper.FindComponents({}, names), tcm::EmptyRequest);
    EXPECT_EQ(wrapper.FindComponents({kAvc}, names), tcm::ManagerUnavailable);
    EXPECT_EQ(wrapper.UpdateComponents({"x"}), tcm::ManagerUnavailable);
    EXPECT_EQ(wrapper.CheckForUpdates(names, 0), tcm::ManagerUnavailable);
    EXPECT_EQ(wrapper.Initialize(nullptr), 2);
    EXPECT_TRUE(sandbox.log().isEmpty());
}

// A second Initialize returns 2 and leaves no line in the log. CheckForUpdates uses its list both
// ways: a and b go in, and update.one is appended to them.
TEST(Wrapper, ChecksForUpdatesAndStartsOnce)
{
    tcmtest::ManagerSandbox sandbox;
    sandbox.use(Manager::Fake);
    {
        // The inner scope destroys the wrapper, which is what logs Shutdown, before the log is
        // compared.
        tcm::Wrapper wrapper;
        ASSERT_EQ(wrapper.Initialize(tvtl::createModule()), 0);
        EXPECT_EQ(wrapper.Initialize(tvtl::createModule()), 2);
        tcm::NameList names{"a", "b"};
        EXPECT_EQ(wrapper.CheckForUpdates(names, 5), 0);
        EXPECT_EQ(names, tcm::NameList({"a", "b", "update.one"}));
    }
    EXPECT_EQ(sandbox.log(), QStringList({"Initialize", "CheckForUpdates a;b 5", "Shutdown"}));
}

TEST(Wrapper, ReleasingTheLastExportUnloadsTheManager)
{
    tcmtest::ManagerSandbox sandbox;
    sandbox.use(Manager::Fake);
    // Has to name the same file that Manager::Fake selects, or mapped() would look for another
    // library.
    const std::string library = (testsupport::binDir() + "/fake-tcm/full/libTavoComponentManager.so").toStdString();
    auto mapped = [&] {
        // RTLD_NOLOAD yields a handle only if the library is already loaded. Success still adds a
        // reference, so it must be closed at once or this check itself would keep the library in
        // memory.
        void *h = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (h)
            dlclose(h);
        return h != nullptr;
    };
    auto wrapper = std::make_unique<tcm::Wrapper>();
    ASSERT_EQ(wrapper->Initialize(tvtl::createModule()), 0);
    EXPECT_TRUE(mapped());
    wrapper.reset();
    EXPECT_FALSE(mapped());
}

struct JoinCase {
    const char *name;
    tcm::NameList items;
    const char *joined;
};

class Join : public ::testing::TestWithParam<JoinCase> {};

// An empty list must leave the output untouched, so that case expects its starting text "kept"
// back. The other cases start from an empty string.
TEST_P(Join, PutsSemicolonsBetween)
{
    Utf8String out("kept");
    if (!GetParam().items.empty())
        out = Utf8String();
    tcm::Join(GetParam().items, out);
    EXPECT_EQ(out.str(), GetParam().joined);
}

INSTANTIATE_TEST_SUITE_P(Cases, Join,
                         ::testing::Values(JoinCase{"Empty", {}, "kept"}, JoinCase{"One", {"one"}, "one"},
                                           JoinCase{"Three", {"a", "b\xC3\xA9", "c"}, "a;b\xC3\xA9;c"}),
                         [](const auto &info) { return info.param.name; });

// Null and empty text give no pieces at all, not one empty piece. Otherwise each semicolon
// separates two pieces, even at the ends: "a;;b;" has three semicolons and gives four pieces.
TEST(Split, KeepsEmptyPieces)
{
    EXPECT_TRUE(tcm::Split(nullptr).empty());
    EXPECT_TRUE(tcm::Split("").empty());
    EXPECT_EQ(tcm::Split("x"), tcm::NameList({"x"}));
    EXPECT_EQ(tcm::Split("a;;b;"), tcm::NameList({"a", "", "b", ""}));
    EXPECT_EQ(tcm::SplitVector(";a"), std::vector<Utf8String>({"", "a"}));
}

// The real manager: a component is there exactly when the system's FFmpeg has its codecs.
struct RealCase {
    // A null encoder or decoder means the component does not need one, so video_decoder.mpeg4
    // depends on its decoder alone.
    const char *component;
    const char *encoder;
    const char *decoder;
};

class RealManager : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealManager, FindsWhatFFmpegHas)
{
    const RealCase &c = GetParam();
    const bool available =
        (!c.encoder || avcodec_find_encoder_by_name(c.encoder)) && (!c.decoder || avcodec_find_decoder_by_name(c.decoder));
    tcmtest::ManagerSandbox sandbox;
    sandbox.use(Manager::Real);
    auto recorder = std::make_shared<Recorder>(sandbox);
    tcm::InstallComponentsAsync({{c.component, "VORE", "3.5.0"}}, recorder);
    EXPECT_EQ(recorder->results.wait(), available ? tcm::Installed : tcm::NothingToInstall);
}

INSTANTIATE_TEST_SUITE_P(Components, RealManager,
                         ::testing::Values(RealCase{"video_encoder.avc", "libx264", "h264"},
                                           RealCase{"video_encoder.hevc", "libx265", "hevc"},
                                           RealCase{"video_encoder.mpeg4", "mpeg4", nullptr},
                                           RealCase{"video_decoder.mpeg4", nullptr, "mpeg4"},
                                           RealCase{"video_encoder.unknown", "no-such-codec", nullptr}),
                         [](const auto &info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so video_encoder.avc becomes video_encoder_avc.
                             std::string name = info.param.component;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

// A malformed spec is no error when finding: the call returns 0 with nothing found. Updating is
// stricter: an empty list is an invalid argument, and one unknown name refuses the whole request
// even beside a known one.
TEST(RealManager, RefusesMalformedSpecsAndUnknownUpdates)
{
    tcmtest::ManagerSandbox sandbox;
    sandbox.use(Manager::Real);
    tcm::Wrapper wrapper;
    ASSERT_EQ(wrapper.Initialize(tvtl::createModule()), 0);
    tcm::NameList found;
    // Without a product the component text is malformed, so nothing is wanted.
    EXPECT_EQ(wrapper.FindComponents({{"video_decoder.mpeg4", "", "3.5.0"}}, found), 0);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(wrapper.UpdateComponents({"video_encoder.unknown"}), TCM_E_NOT_AVAILABLE);
    EXPECT_EQ(wrapper.UpdateComponents({}), TCM_E_INVALID_ARGUMENT);
    EXPECT_EQ(wrapper.UpdateComponents({"video_decoder.mpeg4", "video_encoder.unknown"}), TCM_E_NOT_AVAILABLE);
    tcm::NameList none;
    EXPECT_EQ(wrapper.CheckForUpdates(none, 0), 0);
    EXPECT_TRUE(none.empty());
}

}  // namespace

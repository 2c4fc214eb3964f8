/*
 * Loads small probe libraries by URI and checks which paths are refused, when a library is
 * unloaded, and which folders may hold code. Each probe exports a function whose value, 1 or 2,
 * tells which library answered, while isMapped() asks the system's loader. All tests of a run in
 * one process share its loaded libraries, so one left open would upset later checks; the modules
 * are therefore local and let go of theirs when the test ends. Tests that need special modes or
 * paths work on copies in a temporary folder.
 */
#include "foundation/Module.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

using ProbeFunction = int (*)();

std::string probePath(int which)
{
    return (testsupport::binDir() + QString("/libtavo_module_probe_%1.so").arg(which)).toStdString();
}

// Whether the process still has the library mapped, without loading it.
bool isMapped(const std::string &path)
{
    // RTLD_NOLOAD gives a handle only if the library is already loaded, but that handle counts as
    // a use. It has to be closed again, or the check itself would keep the library mapped.
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// Gives -1 when the export isn't found, which no probe used here returns.
int callProbe(tvtl::IModule &module)
{
    auto probe = reinterpret_cast<ProbeFunction>(module.GetSymbol("tavo_probe_value"));
    return probe ? probe() : -1;
}

TEST(Module, LoadsByFileUriAndFindsExports)
{
    tvtl::Module module;
    EXPECT_EQ(module.GetSymbol("tavo_probe_value"), nullptr);  // nothing loaded yet
    ASSERT_EQ(module.Load(Uri::fromLocalPath(probePath(1))), tvtl::IModule::Loaded);
    EXPECT_EQ(callProbe(module), 1);
    EXPECT_EQ(module.GetSymbol("no_such_export"), nullptr);
    // A URI written out by hand must give back the same local path.
    EXPECT_EQ(Uri(Utf8String("file://" + probePath(1))).localPath().str(), probePath(1));
}

// What Load answers for each URI; none but a trusted absolute file loads.
struct LoadCase {
    const char *name;
    // A function, so that the URI and the probe's path are made when the test runs, not when the
    // cases are registered.
    std::function<Uri()> uri;
    int32_t result;
};

class ModuleLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(ModuleLoad, Answers)
{
    tvtl::Module module;
    EXPECT_EQ(module.Load(GetParam().uri()), GetParam().result);
    // A refusal must also leave the module without symbols.
    if (GetParam().result != tvtl::IModule::Loaded) {
        EXPECT_EQ(module.GetSymbol("tavo_probe_value"), nullptr);
    }
}

// All these rows are refusals; the load that succeeds has its own test above. Only the empty URI
// has a result of its own, the others give LoadFailed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModuleLoad,
    ::testing::Values(LoadCase{"Empty", [] { return Uri(); }, tvtl::IModule::EmptyUri},
                      LoadCase{"OtherScheme", [] { return Uri(Utf8String("http://" + probePath(1))); },
                               tvtl::IModule::LoadFailed},
                      LoadCase{"MissingFile", [] { return Uri::fromLocalPath(probePath(1) + ".gone"); },
                               tvtl::IModule::LoadFailed},
                      // A bare name would be searched for along the library path.
                      LoadCase{"BareName", [] { return Uri::fromLocalPath("libtavo_module_probe_1.so"); },
                               tvtl::IModule::LoadFailed},
                      LoadCase{"SystemLibraryByBareName", [] { return Uri::fromLocalPath("libz.so.1"); },
                               tvtl::IModule::LoadFailed},
                      LoadCase{"Folder", [] { return Uri::fromLocalPath(testsupport::binDir().toStdString()); },
                               tvtl::IModule::LoadFailed},
                      LoadCase{"NotALibrary", [] { return Uri::fromLocalPath("/etc/hostname"); },
                               tvtl::IModule::LoadFailed}),
    [](const auto &info) { return info.param.name; });

TEST(Module, RefusesALibraryOthersCanReplace)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath("libplanted.so");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(probePath(1)), copy));
    ASSERT_EQ(chmod(copy.toLocal8Bit().constData(), 0755), 0);
    {
        // The block destroys this module, so the copy is released before its mode changes and the
        // next load starts afresh.
        tvtl::Module module;
        EXPECT_EQ(module.Load(Uri::fromLocalPath(copy.toStdString())), tvtl::IModule::Loaded);
    }
    // 0757 differs from 0755 only in the write bit for others, so that bit alone causes the
    // refusal.
    ASSERT_EQ(chmod(copy.toLocal8Bit().constData(), 0757), 0);
    tvtl::Module module;
    EXPECT_EQ(module.Load(Uri::fromLocalPath(copy.toStdString())), tvtl::IModule::LoadFailed);
    // Nor through a link to it.
    const QString link = dir.filePath("liblink.so");
    // The link's target still has mode 0757, so the check has to look at the file behind the link.
    ASSERT_TRUE(QFile::link(copy, link));
    EXPECT_EQ(module.Load(Uri::fromLocalPath(link.toStdString())), tvtl::IModule::LoadFailed);
}

TEST(Module, RelativePathIsRefusedEvenInTheCurrentFolder)
{
    QTemporaryDir dir;
    // The file really is in the current folder, so the refusals below come from the form of the
    // path and not from a missing file.
    ASSERT_TRUE(QFile::copy(QString::fromStdString(probePath(1)), dir.filePath("libplanted.so")));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    tvtl::Module module;
    // EXPECT and not ASSERT, so that a failure still reaches the line that restores the current
    // folder, which the whole process shares.
    EXPECT_EQ(module.Load(Uri::fromLocalPath("libplanted.so")), tvtl::IModule::LoadFailed);
    EXPECT_EQ(module.Load(Uri::fromLocalPath("./libplanted.so")), tvtl::IModule::LoadFailed);
    QDir::setCurrent(previous);
}

TEST(Module, PathWithUriDelimitersLoads)
{
    QTemporaryDir dir;
    // In a URI "?" starts the query, "#" the fragment, and "%41" stands for "A". fromLocalPath()
    // has to escape them, or the path would be cut short or name another folder.
    const QString folder = dir.filePath("what?#%41");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString copy = folder + "/libprobe.so";
    ASSERT_TRUE(QFile::copy(QString::fromStdString(probePath(2)), copy));
    tvtl::Module module;
    ASSERT_EQ(module.Load(Uri::fromLocalPath(copy.toStdString())), tvtl::IModule::Loaded);
    EXPECT_EQ(callProbe(module), 2);
}

TEST(Module, SecondLoadReleasesTheFirstLibrary)
{
    // The later check that the library is gone means something only if nothing else in the process
    // holds it.
    ASSERT_FALSE(isMapped(probePath(1)));
    tvtl::Module module;
    ASSERT_EQ(module.Load(Uri::fromLocalPath(probePath(1))), tvtl::IModule::Loaded);
    EXPECT_TRUE(isMapped(probePath(1)));
    ASSERT_EQ(module.Load(Uri::fromLocalPath(probePath(2))), tvtl::IModule::Loaded);
    // The value 2 shows that the symbol comes from the new library and not from the one before.
    EXPECT_EQ(callProbe(module), 2);
    EXPECT_FALSE(isMapped(probePath(1)));
    // A failed load leaves the module empty.
    EXPECT_EQ(module.Load(Uri::fromLocalPath("/no/such/lib.so")), tvtl::IModule::LoadFailed);
    EXPECT_EQ(module.GetSymbol("tavo_probe_value"), nullptr);
    // The failed load has released the second library too, not just hidden its symbols.
    EXPECT_FALSE(isMapped(probePath(2)));
}

TEST(Module, SharedOwnersKeepTheLibraryUntilTheLast)
{
    std::shared_ptr<tvtl::IModule> first = tvtl::createModule();
    ASSERT_EQ(first->Load(Uri::fromLocalPath(probePath(1))), tvtl::IModule::Loaded);
    std::shared_ptr<tvtl::IModule> second = first;
    // Drops one of two owners, so the library must stay mapped and callable through the other.
    first.reset();
    EXPECT_TRUE(isMapped(probePath(1)));
    EXPECT_EQ(callProbe(*second), 1);
    second.reset();
    EXPECT_FALSE(isMapped(probePath(1)));
}

TEST(Module, SuffixesOfThisPlatform)
{
    // The suffix is given without its dot.
    EXPECT_EQ(tvtl::moduleSuffixes(), std::vector<std::string>{"so"});
}

}  // namespace

// Which folders may hold code to load: a world-writable one never, nor one below a folder others
// may change.
struct FolderCase {
    const char *name;
    mode_t parentMode;
    mode_t folderMode;
    // True expects the folder's canonical path as the answer, false an empty string.
    bool trusted;
};

void PrintTo(const FolderCase &c, std::ostream *os) { *os << c.name; }

class TrustedFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(TrustedFolder, ChecksTheFolderAndItsParents)
{
    const FolderCase &c = GetParam();
    QTemporaryDir dir;
    const QString parent = dir.filePath("parent"), folder = parent + "/plugins";
    ASSERT_TRUE(QDir().mkpath(folder));
    // chmod sets the exact bits, which mkpath() would leave to the umask. The inner folder comes
    // first, while the parent still has the mode it was made with.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(parent).constData(), c.parentMode), 0);
    // The temporary folder's own path may contain links, so the expected answer is resolved too.
    const std::string canonical = QFileInfo(folder).canonicalFilePath().toStdString();
    EXPECT_EQ(tvtl::trustedFolder(folder.toStdString()), c.trusted ? canonical : std::string());
    // Reached through a link the answer is the same, for the folder the link leads to.
    const QString link = dir.filePath("link");
    ASSERT_TRUE(QFile::link(folder, link));
    EXPECT_EQ(tvtl::trustedFolder(link.toStdString()), c.trusted ? canonical : std::string());
}

// The sticky bit doesn't help the folder itself, since others could still add files to it. In the
// last row the folder's own mode is fine, but others could rename it in its 0777 parent and put
// another in its place.
INSTANTIATE_TEST_SUITE_P(Modes, TrustedFolder,
                         ::testing::Values(FolderCase{"Private", 0700, 0755, true},
                                           FolderCase{"WorldWritable", 0755, 0777, false},
                                           FolderCase{"WorldWritableSticky", 0755, 01777, false},
                                           FolderCase{"UnderWorldWritableParent", 0777, 0755, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TrustedFolderOf, RefusesRelativeMissingAndForeignFolders)
{
    EXPECT_EQ(tvtl::trustedFolder("relative/plugins"), std::string());
    EXPECT_EQ(tvtl::trustedFolder("/no/such/folder"), std::string());
    EXPECT_EQ(tvtl::trustedFolder(""), std::string());
    QTemporaryDir dir;
    const QString file = dir.filePath("file");
    // The unnamed QFile closes at the end of the statement and leaves an empty file.
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_EQ(tvtl::trustedFolder(file.toStdString()), std::string());  // not a folder
    // Giving a folder to another user normally takes root, so this part is skipped for everyone
    // else.
    if (::geteuid() == 0) {
        const QString foreign = dir.filePath("foreign");
        ASSERT_TRUE(QDir().mkpath(foreign));
        ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
        // Refused because another user owns it, and an owner can change the contents.
        EXPECT_EQ(tvtl::trustedFolder(foreign.toStdString()), std::string());
    }
}

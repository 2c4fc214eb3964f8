/*
 * Checks the tvpm helpers for paths, files, folders, settings and opening things with the desktop.
 * The path functions run from tables; the others work on real files inside a testsupport::Sandbox,
 * which is created first in a test so that data folders and settings resolve within it. The small
 * helpers at the top write, read and convert for them, and UrlCatcher stands in for the desktop's
 * URL handlers so that opened addresses can be counted.
 */
#include "foundation/PlatformHelpers.h"
#include "platform/settings/SettingsTree.h"
#include "tests/support/TestSupport.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

std::u16string w(const QString &s) { return s.toStdU16String(); }

// The file is flushed and closed when it goes out of scope, so the bytes are on disk when the
// caller carries on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The marker text keeps an unreadable file apart from an empty one in a failed comparison.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// QDesktopServices calls the slot by its name, which needs the meta-object code; since the class
// is defined in a .cpp file, the generated .moc has to be included at the end.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

}  // namespace

// The maximum counts UTF-16 units, and the marker "..." counts towards it.
struct ShortenCase {
    std::u16string path;
    size_t maximum;
    std::u16string expected;
};

class ShortenPath : public ::testing::TestWithParam<ShortenCase> {};

TEST_P(ShortenPath, StaysWithinTheBudget)
{
    const ShortenCase &c = GetParam();
    const std::u16string shortened = tvpm::shortenPath(c.path, c.maximum);
    EXPECT_EQ(shortened, c.expected);
    EXPECT_LE(shortened.size(), c.maximum);
}

// Leading segments stay as long as they fit together with the marker and the last segment. With 20
// units, "/home/.../clip.mkv" takes 18, while keeping "ann" as well would take 22. A last segment
// that is itself too long is cut: five letters and three dots make 8. With a maximum of 2 even the
// marker is cut.
INSTANTIATE_TEST_SUITE_P(Table, ShortenPath,
                         ::testing::Values(ShortenCase{u"aaa/bbb/ccc/ddd", 15, u"aaa/bbb/ccc/ddd"},
                                           ShortenCase{u"aaa/bbb/ccc/ddd", 12, u"aaa/.../ddd"},
                                           ShortenCase{u"aaa/bbb/ccc/ddd", 16, u"aaa/bbb/ccc/ddd"},
                                           ShortenCase{u"/home/ann/videos/clip.mkv", 20, u"/home/.../clip.mkv"},
                                           ShortenCase{u"abcdefghijklmnop", 8, u"abcde..."},
                                           ShortenCase{u"a/abcdefghijklmnop", 8, u"abcde..."},
                                           ShortenCase{u"aaaa/bbbbbbbb", 8, u"bbbbbbbb"},
                                           // The marker would not fit: the last segment alone.
                                           ShortenCase{u"aaa/bbbbbbbbbb", 12, u"bbbbbbbbbb"},
                                           ShortenCase{u"a/b/c/d/e/f/ggg", 10, u"a/.../ggg"},
                                           ShortenCase{u"abcdef", 2, u".."}));

struct NameCase {
    std::u16string path, base, extension, nameWithExtension, folder;
};

class FileNameParts : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileNameParts, SplitLikeThePath)
{
    const NameCase &c = GetParam();
    EXPECT_EQ(tvpm::fileBaseName(c.path), c.base);
    EXPECT_EQ(tvpm::fileExtension(c.path), c.extension);
    EXPECT_EQ(tvpm::fileNameWithExtension(c.path), c.nameWithExtension);
    EXPECT_EQ(tvpm::fileFolder(c.path), c.folder);
}

// The extension starts at the last dot of the last segment, so the dot in "dir.d" doesn't count.
// The folder keeps its trailing slash, and in each row folder + name gives the whole path again.
INSTANTIATE_TEST_SUITE_P(Table, FileNameParts,
                         ::testing::Values(NameCase{u"/v/clip.tar.gz", u"clip.tar", u".gz", u"clip.tar.gz", u"/v/"},
                                           NameCase{u"noext", u"noext", u"", u"noext", u""},
                                           NameCase{u"dir.d/file", u"file", u"", u"file", u"dir.d/"},
                                           NameCase{u"/a/b/", u"", u"", u"", u"/a/b/"}));

TEST(PlatformHelpers, MoveFileOverReplacesOnlyOnSuccess)
{
    testsupport::Sandbox sandbox;
    const QString source = sandbox.file("source"), target = sandbox.file("target");
    writeFile(source, "new");
    writeFile(target, "old");
    ASSERT_TRUE(tvpm::moveFileOver(w(source), w(target)));
    EXPECT_EQ(readFile(target), "new");
    EXPECT_FALSE(QFile::exists(source));

    // A move that can't happen keeps the target as it was.
    EXPECT_FALSE(tvpm::moveFileOver(w(sandbox.file("missing")), w(target)));
    EXPECT_EQ(readFile(target), "new");
    ASSERT_TRUE(QDir().mkpath(sandbox.file("full/inside")));
    writeFile(source, "again");
    // The target is a folder that isn't empty. The move is refused, and both the source and the
    // folder's content must survive.
    EXPECT_FALSE(tvpm::moveFileOver(w(source), w(sandbox.file("full"))));
    EXPECT_EQ(readFile(source), "again");
    EXPECT_TRUE(QFileInfo(sandbox.file("full/inside")).isDir());
}

TEST(PlatformHelpers, MoveFileOverAcrossVolumesCopiesFirst)
{
    testsupport::Sandbox sandbox;
    struct stat a {}, b {};
    // Files can't be renamed from one file system to another, so the test needs two different
    // device numbers; otherwise the copying route would not be reached and the test is skipped.
    if (::stat("/dev/shm", &b) != 0 || ::stat(sandbox.path().toUtf8().constData(), &a) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second volume at hand";
    QTemporaryDir other(QStringLiteral("/dev/shm/tavo-move-XXXXXX"));
    ASSERT_TRUE(other.isValid());
    const QString source = sandbox.file("source"), target = other.filePath("target");
    writeFile(source, QByteArray(300000, 'x'));
    writeFile(target, "old");
    ASSERT_TRUE(tvpm::moveFileOver(w(source), w(target)));
    EXPECT_EQ(readFile(target), QByteArray(300000, 'x'));
    EXPECT_FALSE(QFile::exists(source));
    EXPECT_EQ(QDir(other.path()).entryList(QDir::Files), QStringList{"target"});  // no leftover
}

TEST(PlatformHelpers, CopyFileOverKeepsTheSourceAndModeAndLeavesNoTemporary)
{
    testsupport::Sandbox sandbox;
    const QString source = sandbox.file("source.sh"), target = sandbox.file("out/target.sh");
    ASSERT_TRUE(QDir().mkpath(sandbox.file("out")));
    writeFile(source, "#!/bin/sh\n");
    ::chmod(source.toUtf8().constData(), 0750);
    // The old target is written without a chmod, so the 0750 found later shows that the mode came
    // from the source.
    writeFile(target, "old");
    ASSERT_TRUE(tvpm::copyFileOver(w(source), w(target)));
    EXPECT_EQ(readFile(target), "#!/bin/sh\n");
    EXPECT_EQ(readFile(source), "#!/bin/sh\n");
    struct stat st {};
    ASSERT_EQ(::stat(target.toUtf8().constData(), &st), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0750u);
    EXPECT_FALSE(tvpm::copyFileOver(w(sandbox.file("missing")), w(target)));
    EXPECT_FALSE(tvpm::copyFileOver(w(sandbox.path()), w(target)));  // a folder is no file
    // Neither failed copy may have touched the target.
    EXPECT_EQ(readFile(target), "#!/bin/sh\n");
    EXPECT_EQ(QDir(sandbox.file("out")).entryList(QDir::Files), QStringList{"target.sh"});
}

TEST(PlatformHelpers, FilesAndFoldersInBothForms)
{
    testsupport::Sandbox sandbox;
    const QString file = sandbox.file("caf\u00e9.txt");
    writeFile(file, "12345");
    EXPECT_EQ(tvpm::fileSize(w(file)), 5u);
    EXPECT_EQ(tvpm::fileSize(file.toStdString()), 5u);  // the narrow form is UTF-8
    // A missing file gives 0, as an empty one does, so the size alone doesn't tell whether a file
    // exists.
    EXPECT_EQ(tvpm::fileSize(w(sandbox.file("missing"))), 0u);
    // A lone surrogate has no UTF-8 form and so can't name a file; the call answers 0.
    EXPECT_EQ(tvpm::fileSize(std::u16string(1, char16_t(0xD800))), 0u);
    EXPECT_TRUE(tvpm::canOpenFile(w(file)));
    EXPECT_FALSE(tvpm::canOpenFile(u""));
    EXPECT_TRUE(tvpm::isDirectory(sandbox.path().toStdString()));
    EXPECT_FALSE(tvpm::isDirectory(w(file)));
    EXPECT_TRUE(tvpm::makeFolder(w(sandbox.file("one"))));
    // Only one level is created: "two" doesn't exist, so "two/levels" fails.
    EXPECT_FALSE(tvpm::makeFolder(w(sandbox.file("two/levels"))));
    EXPECT_GT(tvpm::fileModificationTime(w(file)), 1600000000u);
    EXPECT_EQ(tvpm::fileModificationTime(w(sandbox.file("missing"))), 0u);

    const std::u16string temp = tvpm::createTempFile(w(sandbox.path()));
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(tvpm::fileNameWithExtension(temp).substr(0, 3), u"mod");
    // The file itself is created, not just a name. That is why the second call has to come up with
    // a different name.
    EXPECT_EQ(tvpm::fileSize(temp), 0u);
    EXPECT_TRUE(tvpm::canOpenFile(temp));
    EXPECT_NE(tvpm::createTempFile(w(sandbox.path())), temp);
    EXPECT_TRUE(tvpm::createTempFile(w(sandbox.file("missing"))).empty());
    EXPECT_TRUE(tvpm::removeFile(temp));
    // Removing a file that is already gone is reported as a failure.
    EXPECT_FALSE(tvpm::removeFile(temp));
    EXPECT_EQ(tvpm::tempPath().back(), u'/');
    // The path is worked out from its text, without the folders having to exist: "b/.." cancels
    // out and "." disappears.
    EXPECT_EQ(tvpm::fullPath(u"/a/./b/../c"), u"/a/c");
    EXPECT_EQ(tvpm::fullPath(u"rel"), w(QDir::currentPath() + "/rel"));
}

TEST(PlatformHelpers, FreeDiskSpaceAndCounters)
{
    testsupport::Sandbox sandbox;
    EXPECT_GT(tvpm::freeDiskSpace(sandbox.path()), 0u);
    EXPECT_EQ(tvpm::freeDiskSpace(QStringLiteral("/no/such/volume")), 0u);
    EXPECT_NE(tvpm::highResolutionFrequency(), 0u);
    const uint64_t before = tvpm::highResolutionCounter();
    // Lets time pass so that the counter must have moved on, even if its steps are coarse.
    tvpm::sleepMilliseconds(2);
    EXPECT_GT(tvpm::highResolutionCounter(), before);
}

TEST(PlatformHelpers, FoldersAreCreatedWhereTheUserKeepsThem)
{
    testsupport::Sandbox sandbox;
    // The call returns the folder and also creates it, as the next check shows.
    EXPECT_EQ(tvpm::appDataFolder(), w(sandbox.path() + "/data/Tavo"));
    EXPECT_TRUE(QFileInfo(sandbox.path() + "/data/Tavo").isDir());
    const std::u16string movies = tvpm::defaultMoviesFolder();
    EXPECT_EQ(tvpm::fileNameWithExtension(movies), u"Tavo Movies");
    EXPECT_TRUE(tvpm::isDirectory(movies));
}

TEST(PlatformHelpers, MoviesFolderFallsBackAndStoresTheDefault)
{
    testsupport::Sandbox sandbox;
    writeFile(sandbox.file("a-file"), "x");
    // "a-file" is a regular file, so no folder can be made beneath it. Storing the setting still
    // succeeds; the fallback happens when moviesFolder reads it.
    ASSERT_TRUE(tvpm::setMoviesDirectorySetting(w(sandbox.file("a-file/cannot/be"))));
    const std::u16string chosen = tvpm::moviesFolder();
    EXPECT_EQ(chosen, tvpm::defaultMoviesFolder());
    ASSERT_TRUE(QDir().mkpath(sandbox.file("mine")));
    ASSERT_TRUE(tvpm::setMoviesDirectorySetting(w(sandbox.file("mine"))));
    EXPECT_EQ(tvpm::moviesFolder(), w(sandbox.file("mine")));
    // A folder that doesn't exist yet but can be made is created with all its levels and then
    // used.
    ASSERT_TRUE(tvpm::setMoviesDirectorySetting(w(sandbox.file("made/by/us"))));
    EXPECT_EQ(tvpm::moviesFolder(), w(sandbox.file("made/by/us")));
    EXPECT_TRUE(QFileInfo(sandbox.file("made/by/us")).isDir());
}

TEST(PlatformHelpers, ShellOpensOnlyFilesAndAddresses)
{
    testsupport::Sandbox sandbox;
    UrlCatcher catcher;
    // The handlers hold for the whole process and point to the local catcher, so they must be
    // removed before it goes out of scope. While they are set, these schemes start no real
    // program.
    for (const char *scheme : {"http", "https", "file", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
    const QString file = sandbox.file("clip one.mkv");
    writeFile(file, "x");

    EXPECT_TRUE(tvpm::openWithShell(u"https://example.invalid/help?x=1"));
    EXPECT_TRUE(tvpm::openWithShell(w(file)));
    // Covers a command line, a scheme that isn't accepted, a relative name, empty text and files
    // that don't exist, both as a path and as a file address.
    for (const char16_t *refused : {u"xterm -e rm -rf ~", u"javascript:alert(1)", u"clip.mkv", u"",
                                    u"/no/such/file", u"file:///no/such/file", u"smb://host/share"})
        EXPECT_FALSE(tvpm::openWithShell(refused)) << QString::fromStdU16String(refused).toStdString();
    for (const char *scheme : {"http", "https", "file", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    // Stands after the handlers are removed, because a failing ASSERT leaves the test at once. Two
    // entries mean that no refused text reached the catcher.
    ASSERT_EQ(catcher.opened.size(), 2);
    EXPECT_EQ(catcher.opened[0], QUrl("https://example.invalid/help?x=1"));
    // The plain path arrives as a file address, with the blank in its name intact.
    EXPECT_EQ(catcher.opened[1], QUrl::fromLocalFile(file));
}

TEST(PlatformHelpers, BrandSettings)
{
    testsupport::Sandbox sandbox;
    EXPECT_EQ(tvpm::tempDirectorySetting(), u"");
    EXPECT_TRUE(tvpm::setTempDirectorySetting(w(sandbox.path())));
    EXPECT_EQ(tvpm::tempDirectorySetting(), w(sandbox.path()));
    // Storing an empty text reads back just like a setting that was never stored.
    EXPECT_TRUE(tvpm::setTempDirectorySetting(u""));
    EXPECT_EQ(tvpm::tempDirectorySetting(), u"");
    EXPECT_EQ(tvpm::applicationDirectory(), w(QDir::currentPath()));
    // A comparison by code would put "Banana" first, since capitals come before small letters.
    // Texts that differ only in case are equal here, so neither is less than the other.
    EXPECT_TRUE(tvpm::lessIgnoringCase(u"apple", u"Banana"));
    EXPECT_FALSE(tvpm::lessIgnoringCase(u"APPLE", u"apple"));
}

#include "PlatformHelpersTest.moc"

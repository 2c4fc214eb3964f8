#pragma once
// Timing, disk, file and folder helpers shared by the desktop programs. Wide paths are UTF-16,
// narrow paths UTF-8 (the form Linux file names take); a wide path that has no UTF-8 form
// fails like a missing file.

#include <QString>
#include <cstdint>
#include <string>

namespace tvpm {

void sleepMilliseconds(uint32_t milliseconds);
// Bytes free for this user on the volume holding the folder; 0 when it can't be asked.
uint64_t freeDiskSpace(const std::u16string &folder);
uint64_t freeDiskSpace(const QString &folder);

// A monotonic counter and its counts per second (never 0).
uint64_t highResolutionCounter();
uint64_t highResolutionFrequency();

std::string pathSeparator();
std::u16string widePathSeparator();

uint64_t fileSize(const std::u16string &path);
uint64_t fileSize(const std::string &path);
// Creates a new empty file named "mod" and a unique suffix in the folder; its full name, or
// empty on failure.
std::u16string createTempFile(const std::u16string &folder);
std::string createTempFile(const std::string &folder);
// The user's temporary folder, with a trailing separator.
std::u16string tempPath();
std::string tempPathNarrow();
bool removeFile(const std::u16string &path);
bool removeFile(const std::string &path);
bool isDirectory(const std::u16string &path);
bool isDirectory(const std::string &path);
bool canOpenFile(const std::u16string &path);
// One folder level.
bool makeFolder(const std::u16string &path);
// Moves the source onto the target, replacing it in one step; the target is never removed
// before the move has succeeded, and across volumes the source goes only after the copy is whole.
bool moveFileOver(const std::u16string &source, const std::u16string &target);
// Copies the file, replacing the target only once the copy is whole.
bool copyFileOver(const std::u16string &source, const std::u16string &target);
// The path cut down to at most maximum characters around its last "/" segment.
std::u16string shortenPath(const std::u16string &path, size_t maximum);

std::u16string desktopFolder();
// The per-user data folder of the suite, created when missing.
std::u16string appDataFolder();
// "Tavo Movies" in the user's videos folder (else documents, else home), created when missing.
std::u16string defaultMoviesFolder();
// The stored "MoviesDirectory" when usable, else the default movies folder, which is stored.
std::u16string moviesFolder();
// Opens a file, folder or web address with the desktop's handler; refuses anything else (no
// command line is ever run). False when refused or not opened.
bool openWithShell(const std::u16string &fileOrUrl);

bool lessIgnoringCase(const std::u16string &a, const std::u16string &b);
std::u16string fileBaseName(const std::u16string &path);
// From the last dot of the name on, empty when the name has none.
std::u16string fileExtension(const std::u16string &path);
std::u16string fileNameWithExtension(const std::u16string &path);
// The folder part with its trailing "/", empty for a bare name.
std::u16string fileFolder(const std::u16string &path);
// The absolute, cleaned form; the input unchanged when it can't be made absolute.
std::u16string fullPath(const std::u16string &path);
// Seconds since 1970 of the last change, kept to 32 bits; 0 when unknown.
uint64_t fileModificationTime(const std::u16string &path);

// Values of the brand's settings key.
std::u16string tempDirectorySetting();
bool setTempDirectorySetting(const std::u16string &path);
std::u16string applicationDirectory();
bool setMoviesDirectorySetting(const std::u16string &path);

}  // namespace tvpm

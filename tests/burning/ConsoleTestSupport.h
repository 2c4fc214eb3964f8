#pragma once
// Helpers of the console tests: the burning side's log captured while a test runs, and discs
// burnt on image-file drives through the storage library.

#include "burning/StorageText.h"
#include "platform/storage/AS_Storage.h"

#include <QString>
#include <QStringList>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace burntest {

// Everything written to the standard output while it lives, the log printed there as the
// console prints it.
class CapturedLog {
public:
    CapturedLog() : old_(std::cout.rdbuf(out_.rdbuf())), oldSink_(setBurnLogSink(printBurnLogLine)) {}
    ~CapturedLog()
    {
        setBurnLogSink(oldSink_);
        std::cout.rdbuf(old_);
    }
    CapturedLog(const CapturedLog &) = delete;
    CapturedLog &operator=(const CapturedLog &) = delete;

    std::string text() const { return out_.str(); }
    bool has(const std::string &line) const;
    // How often a line starting with prefix appears.
    int count(const std::string &prefix) const;

private:
    std::ostringstream out_;
    std::streambuf *old_;
    BurnLogSink oldSink_;
};

// An image drive opened, its volume created with the file system and the files added at the
// given paths, written, and left open for reading back. Nothing is left open on failure.
struct BurntDisc {
    AS_StorageDevice device{};
    AS_Volume volume = 0;
    int32_t result = AS_Fatal;

    ~BurntDisc();
};
void burn(BurntDisc &disc, const QString &image, int32_t fileSystem,
          const std::vector<std::pair<QString, QString>> &entries);

// The console program run to its end on the answers, one a line; exitCode -1 when it didn't start
// or finish within timeoutMs, -2 when it crashed.
struct ConsoleRun {
    int exitCode = -1;
    QString output;
    bool has(const QString &line) const { return output.split('\n').contains(line); }
};
ConsoleRun runConsole(const QStringList &answers, int timeoutMs = 60000);

}  // namespace burntest

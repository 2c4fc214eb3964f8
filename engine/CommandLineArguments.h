#pragma once

#include <QStringList>
#include <cstdint>

// Parses the wizard's command line: -xfer, -id N and any number of -file URL.
class CommandLineArguments {
public:
    explicit CommandLineArguments(const QStringList &arguments) : arguments_(arguments) {}

    // True only for -xfer with a valid -id; on false both outputs are cleared.
    bool parse(QStringList &files, uint32_t &deviceId) const;

private:
    const QStringList &arguments_;
};

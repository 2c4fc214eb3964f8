#pragma once

#include <QStringList>
#include <cstdint>

// Parses the wizard's command line: -xfer, -id N and any number of -file URL.
class CommandLineArguments {
public:
    explicit CommandLineArguments(const QStringList &arguments) : arguments_(arguments) {}

    // Why a parse failed.
    struct Refusal {
        enum Kind { None, NoArguments, NoTransfer, NoId, IdWithoutValue, BadId } kind = None;
        QString badId;  // the last -id value that did not convert
        // One line for a user at a terminal: why nothing was started.
        QString text() const;
    };

    // True only for -xfer with a valid -id; on false both outputs are cleared.
    bool parse(QStringList &files, uint32_t &deviceId, Refusal *why = nullptr) const;

private:
    const QStringList &arguments_;
};

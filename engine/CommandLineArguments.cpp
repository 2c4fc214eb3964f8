#include "engine/CommandLineArguments.h"

#include "foundation/FileNames.h"

#include <QCoreApplication>

bool CommandLineArguments::parse(QStringList &files, uint32_t &deviceId, Refusal *why) const
{
    files.clear();
    deviceId = 0;
    Refusal refusal;
    if (arguments_.isEmpty()) {
        if (why)
            why->kind = Refusal::NoArguments;
        return false;
    }

    enum class Expect { Option, Id, File };
    Expect expect = Expect::Option;
    bool transfer = false;
    bool haveId = false;
    bool badId = false;
    uint32_t id = 0;
    QStringList paths;

    for (const QString &argument : arguments_) {
        switch (expect) {
        case Expect::Id: {
            bool ok = false;
            const uint32_t value = argument.toUInt(&ok, 10);
            if (ok) {
                id = value;
                haveId = true;
            } else {
                refusal.badId = argument;
                badId = true;
            }
            expect = Expect::Option;
            break;
        }
        case Expect::File: {
            paths.append(FileNames::localFile(argument));
            expect = Expect::Option;
            break;
        }
        case Expect::Option: {
            const QString option = argument.toLower();
            if (option == QLatin1String("-xfer"))
                transfer = true;
            else if (option == QLatin1String("-id"))
                expect = Expect::Id;
            else if (option == QLatin1String("-file"))
                expect = Expect::File;
            break;
        }
        }
    }

    if (!transfer || !haveId) {
        refusal.kind = !transfer                  ? Refusal::NoTransfer
                       : badId                    ? Refusal::BadId
                       : expect == Expect::Id     ? Refusal::IdWithoutValue
                                                  : Refusal::NoId;
        if (why)
            *why = refusal;
        return false;
    }
    files = paths;
    deviceId = id;
    return true;
}

QString CommandLineArguments::Refusal::text() const
{
    switch (kind) {
    case None: return QString();
    case NoArguments:
        return QCoreApplication::translate("CommandLineArguments",
                                           "Nothing was started: no arguments were given (a transfer needs -xfer "
                                           "and -id with a device number).");
    case NoTransfer:
        return QCoreApplication::translate("CommandLineArguments", "Nothing was started: the option -xfer is missing.");
    case NoId:
        return QCoreApplication::translate("CommandLineArguments", "Nothing was started: the option -id is missing.");
    case IdWithoutValue:
        return QCoreApplication::translate("CommandLineArguments",
                                           "Nothing was started: -id must be followed by a device number.");
    case BadId:
        return QCoreApplication::translate("CommandLineArguments",
                                           "Nothing was started: \"%1\" is not a device number (0 to 4294967295).")
            .arg(badId);
    }
    return QString();
}

#include "engine/CommandLineArguments.h"

#include "foundation/FileNames.h"

bool CommandLineArguments::parse(QStringList &files, uint32_t &deviceId) const
{
    files.clear();
    deviceId = 0;
    if (arguments_.isEmpty())
        return false;

    enum class Expect { Option, Id, File };
    Expect expect = Expect::Option;
    bool transfer = false;
    bool haveId = false;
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

    if (!transfer || !haveId)
        return false;
    files = paths;
    deviceId = id;
    return true;
}

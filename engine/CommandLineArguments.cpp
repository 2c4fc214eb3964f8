#include "engine/CommandLineArguments.h"

#include "foundation/FileNames.h"

#include <algorithm>

namespace {

// The local file a -file value names: a plain absolute path as it stands, or a "file" URL without a
// host (or with "localhost") whose escapes give the name's bytes, which need not be UTF-8. Any other
// value names no local file.
QString localPathOf(const QString &value)
{
    if (value.startsWith(QLatin1Char('/')))
        return value;
    QByteArray rest = FileNames::encode(value);
    const qsizetype colon = rest.indexOf(':');
    if (colon <= 0 || rest.left(colon).toLower() != "file")
        return {};
    rest = rest.mid(colon + 1);
    const qsizetype end = std::min(rest.indexOf('?') < 0 ? rest.size() : rest.indexOf('?'),
                                   rest.indexOf('#') < 0 ? rest.size() : rest.indexOf('#'));
    rest.truncate(end);
    if (rest.startsWith("//")) {
        const qsizetype slash = rest.indexOf('/', 2);
        const QByteArray host = rest.mid(2, slash < 0 ? -1 : slash - 2);
        // Another machine's file is not ours to read, and an escaped "/" is no host.
        if (!host.isEmpty() && host.toLower() != "localhost")
            return {};
        rest = slash < 0 ? QByteArray() : rest.mid(slash);
    }
    if (!rest.startsWith('/'))
        return {};
    const QByteArray path = QByteArray::fromPercentEncoding(rest);
    if (path.contains('\0'))
        return {};  // no file name holds one; cutting the path there would name another file
    return FileNames::decode(path);
}

}  // namespace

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
            paths.append(localPathOf(argument));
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

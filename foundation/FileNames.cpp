#include "foundation/FileNames.h"

#include "platform/FileNameBytes.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace FileNames {

QString decode(const QByteArray &bytes)
{
    return QString::fromStdU16String(tvfn::decodeName(std::string_view(bytes.constData(), size_t(bytes.size()))));
}

QString decode(const char *bytes) { return bytes ? decode(QByteArray(bytes)) : QString(); }

QByteArray encode(const QString &path)
{
    const std::string bytes =
        tvfn::encodeName(std::u16string_view(reinterpret_cast<const char16_t *>(path.utf16()), size_t(path.size())));
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString display(const QString &path)
{
    QString shown = path;
    for (QChar &c : shown) {
        if (c.unicode() >= tvfn::kEscapeBase + 0x80 && c.unicode() <= tvfn::kEscapeBase + 0xFF)
            c = QChar(QChar::ReplacementCharacter);
    }
    return shown;
}

bool exists(const QString &path)
{
    struct stat info {};
    return !path.isEmpty() && ::stat(encode(path).constData(), &info) == 0;
}

qint64 size(const QString &path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(encode(path).constData(), &info) != 0)
        return -1;
    return static_cast<qint64>(info.st_size);
}

QString localFile(const QString &value)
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

bool remove(const QString &path) { return !path.isEmpty() && ::unlink(encode(path).constData()) == 0; }

}  // namespace FileNames

/*
 * Splits the engine's flat list into name and pattern pairs for the file dialog and one lower-case
 * pattern list for matching. The constructor fills both and the other methods only read them. An
 * empty pair list lifts the restriction: accepts takes any file, and collectDropped lists folders
 * without a name filter.
 */
#include "wizard/VideoFileTypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>

VideoFileTypes::VideoFileTypes(const QStringList &types)
{
    // A name without its pattern entry at the end is left out.
    for (qsizetype i = 0; i + 1 < types.size(); i += 2) {
        // simplified() also turns tabs and line breaks into single blanks, so splitting at a blank
        // separates all patterns.
        const Pair pair{types.at(i), types.at(i + 1).simplified()};
        pairs_ << pair;
        for (const QString &pattern : pair.patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString lower = pattern.toLower();
            if (!patterns_.contains(lower))
                patterns_ << lower;
        }
    }
}

bool VideoFileTypes::accepts(const QFileInfo &file) const
{
    if (pairs_.isEmpty())
        return true;
    // Only the part after the last dot counts: "clip.old.AVI" is looked up as "*.avi", and a name
    // without a dot as "*.".
    return patterns_.contains(QStringLiteral("*.") + file.suffix().toLower());
}

QString VideoFileTypes::dialogFilter() const
{
    QString filter;
    for (const Pair &pair : pairs_) {
        // The last entry ends in ";;" too, so another filter can be appended directly.
        filter += QCoreApplication::translate("FerrioDlg", "%1 files").arg(pair.name) + QStringLiteral(" (") +
                  pair.patterns + QStringLiteral(");;");
    }
    return filter;
}

void VideoFileTypes::collectDropped(const QFileInfo &path, QStringList &out) const
{
    // Anything but an existing folder is added as it is, without asking accepts.
    if (!path.isDir()) {
        out << path.absoluteFilePath();
        return;
    }
    // Symbolic links to folders are not followed, so a link back up the tree can't loop.
    QDir dir(path.absoluteFilePath());
    const QDir::SortFlags byName = QDir::Name;
    // The comparison is case-sensitive: a folder "video_ts" takes the general path below.
    if (path.fileName() == QLatin1String("VIDEO_TS")) {
        const QFileInfoList vobs = dir.entryInfoList({QStringLiteral("*.vob")}, QDir::Files | QDir::Readable, byName);
        for (const QFileInfo &vob : vobs)
            out << vob.absoluteFilePath();
        return;
    }
    const QFileInfoList folders =
        dir.entryInfoList(QDir::Dirs | QDir::Readable | QDir::NoDotAndDotDot | QDir::NoSymLinks, byName);
    for (const QFileInfo &folder : folders)
        collectDropped(folder, out);
    // Name filters match regardless of case: DVD folders and cameras write upper-case suffixes.
    const QFileInfoList files = pairs_.isEmpty() ? dir.entryInfoList(QDir::Files | QDir::Readable, byName)
                                                 : dir.entryInfoList(patterns_, QDir::Files | QDir::Readable, byName);
    for (const QFileInfo &file : files)
        out << file.absoluteFilePath();
}

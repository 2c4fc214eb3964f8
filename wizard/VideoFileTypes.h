#pragma once
// The video file types the engine reads, as the engine lists them: a type name followed by its
// blank-separated patterns ("*.avi *.divx"), pair after pair.

#include <QFileInfo>
#include <QStringList>

class VideoFileTypes {
public:
    VideoFileTypes() = default;
    explicit VideoFileTypes(const QStringList &types);

    bool isEmpty() const { return pairs_.isEmpty(); }
    // Every pattern of every pair, lower case, without repeats.
    const QStringList &patterns() const { return patterns_; }

    // Whether "*." and the suffix is one of the patterns; without a list every file is taken.
    bool accepts(const QFileInfo &file) const;

    // The file dialog's filter: "Name files (patterns);;" for each pair.
    QString dialogFilter() const;

    // The files a dropped path stands for: a VIDEO_TS folder its .vob files, another folder its
    // subfolders (recursively) and then its video files, each sorted by name; a file itself.
    void collectDropped(const QFileInfo &path, QStringList &out) const;

private:
    struct Pair {
        QString name;
        QString patterns;
    };
    QList<Pair> pairs_;
    QStringList patterns_;
};

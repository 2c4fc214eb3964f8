/*
 * Parses a catalogue file into a flat list of messages and builds on that list a lookup from
 * context and source text to one translation. readCatalogue keeps the plural forms and the
 * unfinished mark, for callers that judge the file itself. Catalogue keeps only the first form,
 * for callers that want the text a window should show. catalogueFile joins the two by turning a
 * language code into the path of the committed file, and needs TAVO_SOURCE_DIR to be a string
 * literal set by the build.
 */
#pragma once
// Reads a translation catalogue (.ts) as the tests need it: every message with its translation.

#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace i18ntest {

struct Message {
    QString context;
    QString source;
    QStringList translations;  // one, or one per plural form
    bool unfinished = false;
};

inline QList<Message> readCatalogue(const QString &path, QString *error = nullptr)
{
    // When the file can't be opened the list is empty. `error` is written only on failure, so a
    // caller passes in an empty string and tests it afterwards.
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    // Kept outside the loop because a context is named once, ahead of its messages, and each
    // message copies it.
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // Starting afresh drops the translations and the unfinished mark of the message
            // before.
            message = Message{context, {}, {}, false};
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            message.unfinished = type == QLatin1String("unfinished");
            // Plain: the characters up to the end element; plural: one numerusform each.
            QString text;
            // readElementText has already consumed the end of a numerusform, so the next step goes
            // on behind it. The atEnd test also ends the loop on malformed XML.
            for (xml.readNext(); !xml.atEnd() && !(xml.isEndElement() && xml.name() == QLatin1String("translation"));
                 xml.readNext()) {
                if (xml.isCharacters())
                    text += xml.text();
                else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                    message.translations << xml.readElementText();
            }
            // An empty translation becomes one empty string rather than an empty list, so a loop
            // over the forms still meets it. With plural forms, the white space collected between
            // them is dropped.
            if (message.translations.isEmpty())
                message.translations << text;
            messages << message;
        }
    }
    // Messages read before a parse error are still returned, so the error string is what tells a
    // complete list from a partial one.
    if (xml.hasError() && error)
        *error = xml.errorString();
    return messages;
}

inline QString catalogueFile(const QString &language)
{
    return QStringLiteral(TAVO_SOURCE_DIR "/wizard/i18n/lang-%1.ts").arg(language);
}

// The translation of a message in a language's catalogue; English shows the source itself.
class Catalogue {
public:
    explicit Catalogue(const QString &language) : language_(language)
    {
        // The null character keeps "ab" + "c" apart from "a" + "bc". Of two messages with the same
        // key the later one wins.
        for (const Message &m : readCatalogue(catalogueFile(language)))
            texts_.insert(m.context + QChar(0) + m.source, m.translations.value(0));
    }
    QString text(const char *context, const char *source) const
    {
        const QString english = QString::fromUtf8(source);
        if (language_ == QLatin1String("en"))
            return english;
        // A missing message gives a null string, so has() is needed to tell it from an empty
        // translation.
        return texts_.value(QString::fromLatin1(context) + QChar(0) + english);
    }
    bool has(const char *context, const char *source) const
    {
        // English has every text by definition, because its source is its translation.
        return language_ == QLatin1String("en") ||
               texts_.contains(QString::fromLatin1(context) + QChar(0) + QString::fromUtf8(source));
    }

private:
    QString language_;
    QHash<QString, QString> texts_;
};

}  // namespace i18ntest

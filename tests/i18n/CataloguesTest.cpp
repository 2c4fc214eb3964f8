// The committed catalogues against a fresh extraction of the sources: nothing new, stale or
// unfinished, and every translation keeps the placeholders of its source.

#include "tests/i18n/Catalogue.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using i18ntest::catalogueFile;
using i18ntest::Message;
using i18ntest::readCatalogue;

namespace {

const char *const kLanguages[] = {"en", "fr", "de", "ja", "es", "it", "ko", "ru"};

// An unreadable file gives the same result as an empty one. The test opens the fresh file through
// readCatalogue first and stops if that fails.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A set ignores order and repetition, so a translation may turn "%1 of %2" into "%2: %1". The
// digits are matched greedily: "%12" is one placeholder, not "%1" and a 2.
QSet<QString> placeholders(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("%(\\d+|n)"));
    QSet<QString> found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    return found;
}

// Runs the update script into a scratch folder once for the whole suite.
class Catalogues : public ::testing::TestWithParam<const char *> {
protected:
    // The result is only recorded here. Each test asserts ok_ itself, and so fails with the
    // script's output.
    static void SetUpTestSuite()
    {
        scratch_ = new QTemporaryDir;
        QProcess script;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Added to the inherited environment, so that bash and the script's tools are still found
        // on the path.
        env.insert(QStringLiteral("LUPDATE"), QStringLiteral(TAVO_LUPDATE));
        script.setProcessEnvironment(env);
        // Error messages of the script land in output_ along with its normal output.
        script.setProcessChannelMode(QProcess::MergedChannels);
        script.start(QStringLiteral("bash"),
                     {QStringLiteral(TAVO_SOURCE_DIR "/scripts/update-translations.sh"), scratch_->path()});
        // Five minutes at most. A script that doesn't start, crashes, runs out of time or returns
        // non-zero leaves ok_ false.
        ok_ = script.waitForFinished(300000) && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
        output_ = QString::fromLocal8Bit(script.readAll());
    }
    static void TearDownTestSuite()
    {
        // Deleting the object also removes the folder and the catalogues in it.
        delete scratch_;
        scratch_ = nullptr;
    }
    static QString fresh(const QString &language)
    {
        return QDir(scratch_->path()).filePath(QStringLiteral("lang-%1.ts").arg(language));
    }

    // Static, since googletest makes a new fixture object for each test while the script's result
    // has to last for the suite.
    static inline QTemporaryDir *scratch_ = nullptr;
    static inline bool ok_ = false;
    static inline QString output_;
};

}  // namespace

TEST_P(Catalogues, MatchAFreshExtractionWithEveryMessageTranslated)
{
    ASSERT_TRUE(ok_) << output_.toStdString();
    const QString language = QString::fromLatin1(GetParam());
    QString error;
    const QList<Message> messages = readCatalogue(fresh(language), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // The English catalogue may be empty, as English shows the source text.
    if (language != QLatin1String("en")) {
        EXPECT_FALSE(messages.isEmpty());
    }
    for (const Message &m : messages) {
        const std::string where = (m.context + QStringLiteral(": ") + m.source).toStdString();
        EXPECT_FALSE(m.unfinished) << "untranslated in lang-" << GetParam() << ".ts: " << where;
        for (const QString &t : m.translations) {
            EXPECT_FALSE(t.isEmpty()) << where;
            // Each plural form is held to the full set of placeholders, including %n.
            EXPECT_EQ(placeholders(t), placeholders(m.source)) << where << " -> " << t.toStdString();
        }
    }
    // The byte comparison also catches what the parsed messages don't show, such as order, layout
    // and added or dropped entries.
    EXPECT_EQ(fileBytes(fresh(language)), fileBytes(catalogueFile(language)))
        << "lang-" << GetParam() << ".ts is not what scripts/update-translations.sh makes of the sources";
}

// The language code becomes the end of the test's name, so a failure names its catalogue.
INSTANTIATE_TEST_SUITE_P(Languages, Catalogues, ::testing::ValuesIn(kLanguages),
                         [](const auto &info) { return std::string(info.param); });

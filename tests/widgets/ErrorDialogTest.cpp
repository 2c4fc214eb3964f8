/*
 * Tests the error dialog by running it for real: results go in with addResult, showResults blocks
 * until a button closes the dialog, and its return value tells which one. Because of that block,
 * the widget checks run as a callback inside the dialog's own event loop, queued just before it
 * opens. The last test needs no dialog and checks how a help link is put together from server
 * host, locale and error code.
 */
#include "foundation/HelpLinks.h"
#include "foundation/TavoSettings.h"
#include "tests/support/TestSupport.h"
#include "widgets/EllipsisLabel.h"
#include "widgets/ErrorDialog.h"
#include "widgets/WidgetResources.h"

#include <QApplication>
#include <QDir>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "tests/widgets/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test gets a fresh dialog and sandbox, so results added in one test can't be counted in the
// next.
class ErrorDialogs : public ::testing::Test {
protected:
    void SetUp() override { initWidgetResources(); }

    // Runs the check while the dialog shows, then presses the button.
    int showAndPress(const QString &text, bool withOpen, QDialogButtonBox::StandardButton press,
                     const std::function<void()> &whileShown = {})
    {
        // The timer has to be queued before showResults, which doesn't return while the dialog is
        // open. It fires once the event loop runs, and its captured references are still alive
        // then because this call is still waiting.
        QTimer::singleShot(0, &dialog, [&] {
            if (whileShown)
                whileShown();
            // A button that isn't there can't be clicked, and the dialog would then stay open and
            // hang the test. Closing with -1 ends it with a value that differs from the 0 and 1
            // the tests expect.
            if (QPushButton *button = buttons()->button(press))
                button->click();
            else
                dialog.done(-1);
        });
        return dialog.showResults("Invalid Files", text, withOpen);
    }

    // The child widgets are looked up by object name, so renaming one in the dialog makes these
    // return null.
    QTreeWidget *table() const { return dialog.findChild<QTreeWidget *>("treeWidget"); }
    QDialogButtonBox *buttons() const { return dialog.findChild<QDialogButtonBox *>("buttonBox"); }
    QLabel *label(const char *name) const { return dialog.findChild<QLabel *>(name); }

    testsupport::Sandbox sandbox;
    ErrorDialog dialog;
};

}  // namespace

TEST_F(ErrorDialogs, FailuresShowLinksAndTheSuccessCount)
{
    dialog.addResult("C:/Videos/a.avi", 53);
    dialog.addResult("/videos/b.avi", 21);
    dialog.addResult("/videos/c.avi", 5);
    dialog.addResult("/videos/d.avi", 0);
    // Code 0 means success, so four results with one 0 give three failures.
    EXPECT_EQ(dialog.failureCount(), 3);
    EXPECT_EQ(dialog.resultCount(), 4);

    // Shows that the callback really ran to its end; an ASSERT inside it only leaves the lambda,
    // not the test.
    bool checked = false;
    const int result = showAndPress("%1 of %n files were added.", true, QDialogButtonBox::Ok, [&] {
        EXPECT_EQ(dialog.windowTitle(), "Invalid Files");
        // %1 becomes the number of successes (4 - 3 = 1) and %n the number of results (4).
        EXPECT_EQ(label("label")->text(), "1 of 4 files were added.");
        EXPECT_TRUE(label("errorClickLabel")->isVisible());
        EXPECT_FALSE(table()->isColumnHidden(1));
        // A failed row carries a link label as its cell widget in column 1, while a successful row
        // has the plain item text "-".
        auto *link = qobject_cast<QLabel *>(table()->itemWidget(table()->topLevelItem(0), 1));
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->text(), "<a href=\"" + errorHelpUrl(53) + "\">53</a>");
        EXPECT_TRUE(link->openExternalLinks());
        EXPECT_EQ(table()->topLevelItem(3)->text(1), "-");
        auto *path = qobject_cast<tvqs::EllipsisLabel *>(table()->itemWidget(table()->topLevelItem(0), 2));
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->text(), QDir::toNativeSeparators("C:/Videos/a.avi"));
        EXPECT_EQ(path->toolTip(), QDir::toNativeSeparators("C:/Videos/a.avi"));
        EXPECT_NE(buttons()->button(QDialogButtonBox::Open), nullptr);
        checked = true;
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(result, 0);
    // Showing the results also empties the list. The second call then has nothing to show and must
    // return 0 by itself, as no timer is waiting to close a dialog.
    EXPECT_TRUE(dialog.isEmpty());
    EXPECT_EQ(dialog.showResults("Again", "text", false), 0);
}

TEST_F(ErrorDialogs, OnlySuccessesHideTheErrorColumn)
{
    dialog.addResult("/videos/a.avi", 0);
    bool checked = false;
    const int result = showAndPress("Files without %1 marker", false, QDialogButtonBox::Ok, [&] {
        EXPECT_TRUE(table()->isColumnHidden(1));
        EXPECT_FALSE(label("errorClickLabel")->isVisible());
        EXPECT_EQ(buttons()->button(QDialogButtonBox::Open), nullptr);
        EXPECT_EQ(label("label")->text(), "Files without 1 marker");
        checked = true;
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(result, 0);
}

TEST_F(ErrorDialogs, OpenAcceptsAndPlainTextStaysAsItIs)
{
    // The name contains markup on purpose: with automatic text format a QLabel could show it as
    // bold text and lose the tags.
    dialog.addResult("/videos/<b>bold</b>.avi", 2);
    const int result = showAndPress("No markers here.", true, QDialogButtonBox::Open, [&] {
        EXPECT_EQ(label("label")->text(), "No markers here.");
        auto *path = qobject_cast<QLabel *>(table()->itemWidget(table()->topLevelItem(0), 2));
        EXPECT_EQ(path->textFormat(), Qt::PlainText);
        EXPECT_EQ(path->text(), QDir::toNativeSeparators("/videos/<b>bold</b>.avi"));
    });
    // Open gives 1, where Ok gives 0 in the tests above.
    EXPECT_EQ(result, 1);
}

TEST(ErrorHelpUrl, UsesTheLocaleAsOnePathSegment)
{
    testsupport::Sandbox sandbox;
    const QString base = "http://" + linkServerHost() + "/tavo/windows/shaper/error/";
    EXPECT_EQ(currentLocale(), "en-us");
    EXPECT_EQ(errorHelpUrl(53), base + "en-us#53");

    ASSERT_TRUE(TavoSettings::setInstallStringA("Ferrio", "Locale", "fr"));
    // The locale is read again for each link, so the new setting shows up at once, and a negative
    // code goes into the fragment with its sign.
    EXPECT_EQ(errorHelpUrl(-997), base + "fr#-997");
    ASSERT_TRUE(TavoSettings::setInstallStringA("Ferrio", "Locale", "../x y#z?\xC3\xA9"));
    // Every character that could end or split the segment is percent-encoded, even the dots, so
    // ".." can't act as a step to the parent folder. The last letter is two UTF-8 bytes, C3 A9,
    // and becomes %C3%A9.
    EXPECT_EQ(errorHelpUrl(7), base + "%2E%2E%2Fx%20y%23z%3F%C3%A9#7");
    ASSERT_TRUE(TavoSettings::setInstallStringA("Ferrio", "Locale", ""));
    EXPECT_EQ(currentLocale(), "en-us");
}

/*
 * Opens two small dialogs and checks how they close and what they show. One parameterised test
 * runs each dialog through each way of closing, and two further tests read titles, links and list
 * entries from child widgets found by object name. The widget resources are initialised before a
 * dialog is built.
 */
#include "foundation/HelpLinks.h"
#include "widgets/HelpChooseDeviceDlg.h"
#include "widgets/UnSupportedFileTypeDlg.h"
#include "widgets/WidgetResources.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "tests/widgets/QtPrinters.h"

#include <gtest/gtest.h>


namespace {

enum class CloseBy { Ok, Escape, Window };


class SmallDialogs : public ::testing::TestWithParam<std::tuple<int, CloseBy>> {
protected:
    // Gives the caller ownership of a new dialog: 0 makes the device help, any other number the
    // unsupported file dialog. The test puts it in a unique_ptr at once.
    static QDialog *make(int which)
    {
        initWidgetResources();
        if (which == 0)
            return new HelpChooseDeviceDlg;
        return new UnSupportedFileTypeDlg;
    }
};

}  // namespace

TEST_P(SmallDialogs, CloseWithOkEscapeOrTheWindowButton)
{
    std::unique_ptr<QDialog> dialog(make(std::get<0>(GetParam())));
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    switch (std::get<1>(GetParam())) {
    case CloseBy::Ok:
        dialog->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        break;
    case CloseBy::Escape:
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        break;
    case CloseBy::Window:
        // close() returns true only when the dialog accepts the close event.
        EXPECT_TRUE(dialog->close());
        break;
    }
    EXPECT_FALSE(dialog->isVisible());
}

// Two dialogs times three ways of closing give six cases.
INSTANTIATE_TEST_SUITE_P(Dialogs, SmallDialogs,
                         ::testing::Combine(::testing::Values(0, 1),
                                            ::testing::Values(CloseBy::Ok, CloseBy::Escape, CloseBy::Window)));

TEST(HelpChooseDeviceDlg, TitleIconAndLinkToTheLinkServer)
{
    initWidgetResources();
    HelpChooseDeviceDlg dialog;
    EXPECT_EQ(dialog.objectName(), "HelpChooseDialog");
    EXPECT_EQ(dialog.windowTitle(), "Help choose your device type");
    EXPECT_EQ(dialog.size(), QSize(347, 183));
    EXPECT_FALSE(dialog.windowIcon().isNull());
    auto *link = dialog.findChild<QLabel *>("learnMoreLabel");
    EXPECT_TRUE(link->openExternalLinks());
    // The expected address is built with linkServerUrl, so the test holds for whichever server
    // that function names.
    EXPECT_TRUE(link->text().contains("href=\"" + linkServerUrl("/tavo/profiles/en").toString() + "\""));
    EXPECT_TRUE(link->text().contains("Learn more about Tavo Certified devices"));
}

TEST(UnSupportedFileTypeDlg, ListsEveryNameInFull)
{
    initWidgetResources();
    UnSupportedFileTypeDlg dialog;
    EXPECT_EQ(dialog.objectName(), "UnsupportedVideoDialog");
    EXPECT_EQ(dialog.windowTitle(), "Unsupported Video");
    EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
    auto *list = dialog.findChild<QListWidget *>("fileNameList");
    // An empty list is valid input and adds no rows.
    EXPECT_EQ(dialog.addFiles({}), 0);
    EXPECT_EQ(list->count(), 0);

    // Eight characters repeated 30 times plus the ending make 244, long enough to reveal a
    // shortened entry.
    const QString longName = QString("holiday-").repeated(30) + ".xyz";
    EXPECT_EQ(dialog.addFiles({"a.txt", longName}), 2);
    // The result counts the names of this call, not the rows in the list: 2 and then 1, while the
    // list holds 3 in the order added.
    EXPECT_EQ(dialog.addFiles({"b.doc"}), 1);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "a.txt");
    EXPECT_EQ(list->item(1)->text(), longName);
    EXPECT_EQ(list->item(2)->text(), "b.doc");
    EXPECT_TRUE(dialog.findChild<QLabel *>("learnMoreLabel")
                    ->text()
                    .contains(linkServerUrl("/tavo/windows/tavoroam/support/filetype/en").toString()));
}

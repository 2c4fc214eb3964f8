/*
 * Collects result rows in a tree widget and shows them in a modal dialog. addResult() is called
 * once per file before showResults(), which builds the message and the buttons from the counts
 * gathered so far. Hiding the dialog wipes rows and counts, so the next batch starts empty and
 * callers must read resultCount() and failureCount() before showing it.
 */
#include "widgets/ErrorDialog.h"

#include "foundation/HelpLinks.h"
#include "widgets/EllipsisLabel.h"

#include "ui_ErrorDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>

ErrorDialog::ErrorDialog(QWidget *parent) : QDialog(parent), form_(std::make_unique<Ui::ErrorDialog>())
{
    form_->setupUi(this);
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::MSWindowsFixedSizeDialogHint);
    form_->treeWidget->headerItem()->setText(0, QString());
    QHeaderView *header = form_->treeWidget->header();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionsMovable(false);
    clearResults();
}

ErrorDialog::~ErrorDialog() = default;

void ErrorDialog::addResult(const QString &path, int errorCode)
{
    QTreeWidget *table = form_->treeWidget;
    auto *item = new QTreeWidgetItem(table);
    if (errorCode != 0) {
        item->setIcon(0, QIcon(QStringLiteral(":/DeviceFerrio/generic-failure.png")));
        auto *link = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                    .arg(errorHelpUrl(errorCode).toHtmlEscaped(), QString::number(errorCode)),
                                table);
        link->setAlignment(Qt::AlignCenter);
        link->setOpenExternalLinks(true);
        table->setItemWidget(item, 1, link);
        // clearResults() hides this column and the first failure brings it back, so a list of
        // successes has no code column.
        table->setColumnHidden(1, false);
        ++failureCount_;
    } else {
        item->setIcon(0, QIcon(QStringLiteral(":/DeviceFerrio/generic-success.png")));
        item->setText(1, QStringLiteral("-"));
        item->setTextAlignment(1, Qt::AlignCenter);
    }

    // A file name is text, never markup, and its path is written as the system writes paths.
    const QString shown = QDir::toNativeSeparators(path);
    // Mode 1 elides in the middle, so the start of the path and the end of the file name stay
    // visible.
    auto *pathLabel = new tvqs::EllipsisLabel(table, 1);
    pathLabel->setTextFormat(Qt::PlainText);
    pathLabel->setText(shown);
    // A tooltip detects markup by itself, so a path that looks like rich text is escaped and
    // wrapped; another path is passed as it is.
    pathLabel->setToolTip(Qt::mightBeRichText(shown)
                              ? QStringLiteral("<p style='white-space:pre'>%1</p>").arg(shown.toHtmlEscaped())
                              : shown);
    table->setItemWidget(item, 2, pathLabel);

    table->clearSelection();
    table->clearFocus();
    ++resultCount_;
}

bool ErrorDialog::isEmpty() const
{
    return form_->treeWidget->topLevelItemCount() == 0;
}

int ErrorDialog::showResults(const QString &title, const QString &text, bool withOpen)
{
    if (isEmpty())
        return 0;
    setWindowTitle(title);
    const QByteArray source = text.toUtf8();
    // Fills %n with the row count. With 5 rows and 2 failures, "%n files, %1 copied" becomes "5
    // files, 3 copied"; a text without a marker skips arg(), which would only log a warning.
    QString shown = QCoreApplication::translate("ErrorDialog", source.constData(), nullptr, resultCount_);
    static const QRegularExpression placeMarker(QStringLiteral("%L?[0-9]"));
    if (shown.contains(placeMarker))
        shown = shown.arg(resultCount_ - failureCount_);
    form_->label->setText(shown);
    form_->errorClickLabel->setVisible(failureCount_ > 0);

    QDialogButtonBox *buttons = form_->buttonBox;
    // Deletes the old buttons together with their connections, so repeated showings do not pile
    // them up.
    buttons->clear();
    QPushButton *ok = buttons->addButton(QDialogButtonBox::Ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::reject);
    if (withOpen) {
        QPushButton *open = buttons->addButton(QDialogButtonBox::Open);
        connect(open, &QPushButton::clicked, this, &QDialog::accept);
    }
    return exec();
}

void ErrorDialog::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    clearResults();
}

void ErrorDialog::clearResults()
{
    form_->treeWidget->clear();
    form_->treeWidget->setColumnHidden(1, true);
    resultCount_ = 0;
    failureCount_ = 0;
}

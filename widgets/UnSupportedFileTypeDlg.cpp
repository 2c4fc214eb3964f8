#include "widgets/UnSupportedFileTypeDlg.h"

#include "foundation/HelpLinks.h"

#include "ui_UnsupportedVideoDialog.h"

UnSupportedFileTypeDlg::UnSupportedFileTypeDlg()
    : QDialog(nullptr), form_(std::make_unique<Ui::UnsupportedVideoDialog>())
{
    form_->setupUi(this);
    form_->learnMoreLabel->setText(withLinkServer(form_->learnMoreLabel->text()));
}

UnSupportedFileTypeDlg::~UnSupportedFileTypeDlg() = default;

int UnSupportedFileTypeDlg::addFiles(const QStringList &names)
{
    form_->fileNameList->addItems(names);
    return static_cast<int>(names.size());
}

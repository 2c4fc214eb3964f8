#include "widgets/HelpChooseDeviceDlg.h"

#include "foundation/HelpLinks.h"

#include "ui_HelpChooseDialog.h"

HelpChooseDeviceDlg::HelpChooseDeviceDlg() : QDialog(nullptr), form_(std::make_unique<Ui::HelpChooseDialog>())
{
    form_->setupUi(this);
    form_->learnMoreLabel->setText(withLinkServer(form_->learnMoreLabel->text()));
}

HelpChooseDeviceDlg::~HelpChooseDeviceDlg() = default;

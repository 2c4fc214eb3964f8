#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class HelpChooseDialog;
}

// Explains which device profile to choose; OK, Escape or the close button close it.
class HelpChooseDeviceDlg : public QDialog {
    Q_OBJECT
public:
    HelpChooseDeviceDlg();
    ~HelpChooseDeviceDlg() override;


private:
    std::unique_ptr<Ui::HelpChooseDialog> form_;
};

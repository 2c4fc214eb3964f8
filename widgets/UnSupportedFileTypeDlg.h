#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class UnsupportedVideoDialog;
}

// Lists the names of files that were not added because their type is not supported.
class UnSupportedFileTypeDlg : public QDialog {
    Q_OBJECT
public:
    UnSupportedFileTypeDlg();
    ~UnSupportedFileTypeDlg() override;

    // Appends the names in order; returns how many were given.
    int addFiles(const QStringList &names);


private:
    std::unique_ptr<Ui::UnsupportedVideoDialog> form_;
};

#pragma once

#include <QFrame>

class SuperComboBox;

// The drop-down list of a SuperComboBox; hiding it in any way collapses the box.
class SuperComboBoxPopup : public QFrame {
    Q_OBJECT
public:
    explicit SuperComboBoxPopup(SuperComboBox *box);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    SuperComboBox *box_;
};

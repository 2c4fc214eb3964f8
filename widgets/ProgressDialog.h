#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ProgressDialog;
}

namespace tvqs {

// A small modal dialog with a text line, a progress bar and an optional Cancel button. With
// autoShow it is visible exactly while the bar's value lies in [minimum, maximum).
class ProgressDialog : public QDialog {
    Q_OBJECT
public:
    ProgressDialog(QWidget *parent, bool autoShow, bool cancelable);
    ~ProgressDialog() override;

    void reset();
    QString text() const;
    int minimum() const;
    int maximum() const;
    int position() const;

public slots:
    void setText(QString text);
    void setMin(int min);
    void setMax(int max);
    void setPos(int pos);
    // Escape asks to close like the window's close button: refused, and a Cancel when cancelable.
    void reject() override;

signals:
    void canceled();

protected:
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void onCancel();

private:
    void barChanged();

    std::unique_ptr<Ui::ProgressDialog> form_;
    bool autoShow_;
    bool cancelable_;
    int pos_ = 0;
};

}  // namespace tvqs

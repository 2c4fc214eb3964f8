#include "widgets/ProgressDialog.h"

#include "ui_ProgressDialog.h"

#include <QCloseEvent>
#include <QPushButton>

namespace tvqs {

ProgressDialog::ProgressDialog(QWidget *parent, bool autoShow, bool cancelable)
    : QDialog(parent), form_(std::make_unique<Ui::ProgressDialog>()), autoShow_(autoShow), cancelable_(cancelable)
{
    form_->setupUi(this);
    form_->buttonBox->setVisible(cancelable_);

    Qt::WindowFlags flags = windowFlags() & ~Qt::WindowContextHelpButtonHint;
    if (!cancelable_)
        flags &= ~(Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
    setWindowFlags(flags | Qt::MSWindowsFixedSizeDialogHint);

    if (QPushButton *cancel = form_->buttonBox->button(QDialogButtonBox::Cancel))
        connect(cancel, &QPushButton::clicked, this, &ProgressDialog::onCancel);
    reset();
}

ProgressDialog::~ProgressDialog() = default;

void ProgressDialog::reset()
{
    form_->label->clear();
    form_->progressBar->setRange(0, 0);
    form_->progressBar->setValue(0);
    pos_ = 0;
    if (autoShow_)
        hide();
}

QString ProgressDialog::text() const
{
    return form_->label->text();
}

int ProgressDialog::minimum() const
{
    return form_->progressBar->minimum();
}

int ProgressDialog::maximum() const
{
    return form_->progressBar->maximum();
}

int ProgressDialog::position() const
{
    return pos_;
}

void ProgressDialog::setText(QString text)
{
    form_->label->setText(text);
}

void ProgressDialog::setMin(int min)
{
    form_->progressBar->setMinimum(min);
    barChanged();
}

void ProgressDialog::setMax(int max)
{
    form_->progressBar->setMaximum(max);
    barChanged();
}

void ProgressDialog::setPos(int pos)
{
    pos_ = pos;
    form_->progressBar->setValue(pos);
    barChanged();
}

void ProgressDialog::barChanged()
{
    form_->progressBar->repaint();
    if (!autoShow_)
        return;
    // The position asked for, not the bar's value: the bar ignores values outside its range.
    const QProgressBar *bar = form_->progressBar;
    setVisible(bar->minimum() <= pos_ && pos_ < bar->maximum());
}

void ProgressDialog::onCancel()
{
    if (!cancelable_)
        return;
    reset();
    emit canceled();
}

void ProgressDialog::reject()
{
    onCancel();
}

void ProgressDialog::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    reset();
}

void ProgressDialog::closeEvent(QCloseEvent *event)
{
    event->ignore();
    onCancel();
}

}  // namespace tvqs

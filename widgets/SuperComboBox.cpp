#include "widgets/SuperComboBox.h"

#include "widgets/SuperComboBoxItem.h"
#include "widgets/SuperComboBoxPopup.h"

#include "ui_SuperComboBox.h"

#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QScreen>

namespace {

const QString kFrameSheet = QStringLiteral(
    "QFrame#%6 {border-top-width: %1px; border-right-width: %2px; border-bottom-width: %3px; "
    "border-left-width: %4px; border-image: url(%5) %1 %2 %3 %4 stretch stretch; padding-top: -%1px; "
    "padding-right: -%2px; padding-bottom: -%3px; padding-left: -%4px; }");
const QString kLabelSheet = QStringLiteral("QLabel {color: %1;}");

void shrinkFontByOnePoint(QLabel *label, const QFont &from)
{
    QFont font = from;
    if (font.pointSizeF() > 1.0)
        font.setPointSizeF(font.pointSizeF() - 1.0);
    label->setFont(font);
}

}  // namespace

SuperComboBox::SuperComboBox(QWidget *parent)
    : HoverClickWidget(parent, 0, QColor(0, 0, 0, 0), 0), popup_(new SuperComboBoxPopup(this)),
      form_(std::make_unique<Ui::SuperComboBox>())
{
    form_->setupUi(this);
    setAttribute(Qt::WA_Hover);
    connect(this, &HoverClickWidget::clicked, this, &SuperComboBox::onClick);

    form_->iconLabel->setPixmap(QPixmap(QStringLiteral(":/driveComboBox/DVD.png")));
    form_->textLabel->setText(tr("DVD"));
    form_->subTextLabel->setText(tr("drive"));
    const QFont secondLine = form_->subTextLabel->font();
    shrinkFontByOnePoint(form_->subTextLabel, secondLine);
    shrinkFontByOnePoint(form_->centeredTxt, secondLine);
}

SuperComboBox::~SuperComboBox()
{
    // The popup reports its hiding to the box; it must not do so while the box is half gone.
    delete popup_;
    popup_ = nullptr;
}

void SuperComboBox::setLook(const SuperComboBoxLook &look)
{
    look_ = look;
    for (int state = 0; state < 3; ++state) {
        const SuperComboBoxLook::Borders &b = look_.borders[state];
        frameSheets_[state] = kFrameSheet.arg(b.top)
                                  .arg(b.right)
                                  .arg(b.bottom)
                                  .arg(b.left)
                                  .arg(look_.tileImages[state], objectName());
    }
    for (int i = 0; i < 6; ++i)
        labelSheets_[i] = kLabelSheet.arg(look_.textColours[i].name());
    applyStyle();
}

int SuperComboBox::addItem(const QString &iconPath, const QString &expandedIconPath, const QString &text,
                           const QString &subText, const QString &sizeText, const QVariant &userData)
{
    items_.push_back({iconPath, expandedIconPath, text, subText, sizeText, userData});
    if (items_.size() == 1)
        currentIndex_ = 0;
    return count();
}

void SuperComboBox::setSizeText(int index, const QString &text)
{
    if (index >= 0 && index < count())
        items_[index].sizeText = text;
}

void SuperComboBox::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == currentIndex_)
        return;
    currentIndex_ = index;
    emit currentIndexChanged(index);
}

int SuperComboBox::findData(const QVariant &value, std::vector<int> &indexes) const
{
    indexes.clear();
    for (int i = 0; i < count(); ++i) {
        if (items_[i].userData == value)
            indexes.push_back(i);
    }
    return static_cast<int>(indexes.size());
}

const SuperComboBoxItemData *SuperComboBox::item(int index) const
{
    return index >= 0 && index < count() ? &items_[index] : nullptr;
}

QString SuperComboBox::currentText() const
{
    const SuperComboBoxItemData *current = item(currentIndex_);
    return current ? current->text : QString();
}

QString SuperComboBox::currentSubText() const
{
    const SuperComboBoxItemData *current = item(currentIndex_);
    return current ? current->subText : QString();
}

void SuperComboBox::updateDisplay()
{
    const SuperComboBoxItemData *current = item(currentIndex_);
    if (!current)
        return;
    form_->textLabel->setText(current->text);
    form_->iconLabel->setPixmap(QPixmap(current->iconPath));
    form_->centeredTxt->setText(current->sizeText);
    QLabel *second = form_->subTextLabel;
    second->setText(QFontMetrics(second->font()).elidedText(current->subText, Qt::ElideRight, second->width()));
}

void SuperComboBox::clear()
{
    items_.clear();
}

void SuperComboBox::collapse(int)
{
    updateDisplay();
    popup_->hide();
}

bool SuperComboBox::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        if (!hovered_) {
            hovered_ = true;
            applyStyle();
        }
        break;
    case QEvent::HoverLeave:
        hovered_ = false;
        applyStyle();
        break;
    default:
        break;
    }
    return HoverClickWidget::event(event);
}

void SuperComboBox::applyStyle()
{
    SuperComboBoxLook::State state = SuperComboBoxLook::Normal;
    if (expanded_)
        state = SuperComboBoxLook::Expanded;
    else if (hovered_ && isEnabled())
        state = SuperComboBoxLook::Hover;

    setStyleSheet(frameSheets_[state]);
    form_->arrowLabel->setPixmap(QPixmap(look_.arrowImages[state]));
    form_->textLabel->setStyleSheet(labelSheets_[state * 2]);
    form_->subTextLabel->setStyleSheet(labelSheets_[state * 2 + 1]);
    form_->centeredTxt->setStyleSheet(labelSheets_[state * 2 + 1]);
    if (const SuperComboBoxItemData *current = item(currentIndex_))
        form_->iconLabel->setPixmap(
            QPixmap(state == SuperComboBoxLook::Expanded ? current->expandedIconPath : current->iconPath));
}

void SuperComboBox::onClick()
{
    if (!popup_->isVisible() && !ignoreNextClick_) {
        {
            SuperComboBoxItem probe(popup_, 0);
            popup_->setMaximumHeight(count() * probe.height());
        }
        expanded_ = true;
        applyStyle();
        emit onExpand();

        popup_->show();
        popup_->setMinimumWidth(width());

        const QRect visible = visibleRegion().boundingRect();
        const QRect box = rect();
        const QPoint bottomLeft = mapToGlobal(box.bottomLeft());
        const QRect popupRect = popup_->rect();
        QScreen *screen = this->screen();
        const QRect available = screen ? screen->availableGeometry() : QRect();
        if (visible.bottom() >= box.bottom() && available.bottom() >= bottomLeft.y() + popupRect.height())
            popup_->move(mapToGlobal(QPoint(0, box.height())));
        else
            popup_->move(mapToGlobal(QPoint(0, -popupRect.height())));
    }
    ignoreNextClick_ = false;
}

void SuperComboBox::popupHidden()
{
    if (window()->isActiveWindow() && cursorInside())
        ignoreNextClick_ = true;
    emit onCollapse();
    expanded_ = false;
    applyStyle();
}

#pragma once

#include "widgets/HoverClickWidget.h"

#include <QColor>
#include <QString>
#include <QVariant>

#include <array>
#include <memory>
#include <vector>

class SuperComboBoxPopup;
namespace Ui {
class SuperComboBox;
}

// One entry of the box, kept by value; its position in the box is its index.
struct SuperComboBoxItemData {
    QString iconPath;
    QString expandedIconPath;
    QString text;
    QString subText;
    QString sizeText;
    QVariant userData;
};

// The box's style parameters, one set per visual state.
struct SuperComboBoxLook {
    enum State { Normal = 0, Hover = 1, Expanded = 2 };
    struct Borders {
        int top = 8;
        int right = 8;
        int bottom = 10;
        int left = 8;
    };

    std::array<QString, 3> tileImages{QStringLiteral(":/SuperComboBox/button-tile-up.png"),
                                      QStringLiteral(":/SuperComboBox/button-tile-hover.png"),
                                      QStringLiteral(":/SuperComboBox/button-tile-down.png")};
    std::array<Borders, 3> borders{};
    // Text and second line for the normal, hover and expanded states in turn.
    std::array<QColor, 6> textColours{QColor(Qt::white), QColor(Qt::white), QColor(Qt::white),
                                      QColor(Qt::white), QColor(Qt::black), QColor(Qt::black)};
    std::array<QString, 3> arrowImages{QStringLiteral(":/SuperComboBox/icon-dropdown-up.png"),
                                       QStringLiteral(":/SuperComboBox/icon-dropdown-hover.png"),
                                       QStringLiteral(":/SuperComboBox/icon-dropdown-down.png")};
};

// A framed selector showing icon, bold text, size text, arrow and an elided second line, which
// opens a frameless popup of row widgets below (or above) itself.
class SuperComboBox : public HoverClickWidget {
    Q_OBJECT
public:
    explicit SuperComboBox(QWidget *parent = nullptr);
    ~SuperComboBox() override;

    void setLook(const SuperComboBoxLook &look);
    int addItem(const QString &iconPath, const QString &expandedIconPath, const QString &text,
                const QString &subText, const QString &sizeText, const QVariant &userData);
    void setSizeText(int index, const QString &text);
    void setCurrentIndex(int index);
    int findData(const QVariant &value, std::vector<int> &indexes) const;

    int count() const { return static_cast<int>(items_.size()); }
    int currentIndex() const { return currentIndex_; }
    QString currentText() const;
    QString currentSubText() const;
    const SuperComboBoxItemData *item(int index) const;

    void updateDisplay();
    virtual void clear();

    SuperComboBoxPopup *popup() const { return popup_; }
    bool isExpanded() const { return expanded_; }

public slots:
    virtual void collapse(int index);

signals:
    void onExpand();
    void onCollapse();
    void currentIndexChanged(int index);

protected:
    bool event(QEvent *event) override;
    const Ui::SuperComboBox &form() const { return *form_; }

private slots:
    void onClick();

private:
    friend class SuperComboBoxPopup;
    void applyStyle();
    void popupHidden();

    std::vector<SuperComboBoxItemData> items_;
    int currentIndex_ = 0;
    SuperComboBoxLook look_;
    std::array<QString, 3> frameSheets_;
    std::array<QString, 6> labelSheets_;
    SuperComboBoxPopup *popup_;
    std::unique_ptr<Ui::SuperComboBox> form_;
    bool hovered_ = false;
    bool expanded_ = false;
    bool ignoreNextClick_ = false;
};

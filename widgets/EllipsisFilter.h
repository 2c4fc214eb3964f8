#pragma once

#include <QObject>

namespace tvqs {

// An event filter that paints a QLabel's text elided to the label's width: at the right end
// (mode 0) or in the middle (any other mode). The label keeps its full text.
class EllipsisFilter : public QObject {
    Q_OBJECT
public:
    explicit EllipsisFilter(int mode);

    int mode() const { return mode_; }
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    int mode_;
};

}  // namespace tvqs

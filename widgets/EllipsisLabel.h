#pragma once

#include "widgets/EllipsisFilter.h"

#include <QLabel>

namespace tvqs {

// A label that shows its text elided to its width, at the right end (mode 0) or in the middle,
// while text() keeps the whole text.
class EllipsisLabel : public QLabel {
    Q_OBJECT
public:
    EllipsisLabel(QWidget *parent, int mode);
    ~EllipsisLabel() override;

private:
    EllipsisFilter filter_;
};

}  // namespace tvqs

/*
 * Installs the label's own filter member, so that filter handles its painting.
 */
#include "widgets/EllipsisLabel.h"

namespace tvqs {

EllipsisLabel::EllipsisLabel(QWidget *parent, int mode) : QLabel(parent), filter_(mode)
{
    installEventFilter(&filter_);
}

EllipsisLabel::~EllipsisLabel()
{
    removeEventFilter(&filter_);
}

}  // namespace tvqs

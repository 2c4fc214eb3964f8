#include "widgets/SizeMatchFilter.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace tvqs {

SizeMatchFilter::SizeMatchFilter() : QObject(nullptr) {}

void SizeMatchFilter::addMatch(QWidget *source, QWidget *target, int flags)
{
    if (!source)
        return;
    auto [entry, added] = matches_.try_emplace(source);
    entry->second.push_back({flags, target});
    if (added) {
        // A destroyed source's address may come back as another widget's.
        connect(source, &QObject::destroyed, this, [this, source] { matches_.erase(source); });
    }
    source->installEventFilter(this);
    if (auto *area = qobject_cast<QScrollArea *>(source)) {
        area->horizontalScrollBar()->installEventFilter(this);
        area->verticalScrollBar()->installEventFilter(this);
    }
}

bool SizeMatchFilter::eventFilter(QObject *object, QEvent *event)
{
    QWidget *source = nullptr;
    switch (event->type()) {
    case QEvent::Resize:
        source = qobject_cast<QWidget *>(object);
        break;
    case QEvent::Show:
    case QEvent::Hide:
        if (auto *bar = qobject_cast<QScrollBar *>(object)) {
            if (QWidget *container = bar->parentWidget())
                source = container->parentWidget();
        }
        break;
    default:
        break;
    }
    if (source && matches_.count(source))
        apply(source);
    return false;
}

void SizeMatchFilter::apply(QWidget *source)
{
    int width = source->width();
    int height = source->height();
    if (auto *area = qobject_cast<QScrollArea *>(source)) {
        if (area->verticalScrollBar()->isVisible())
            width -= area->verticalScrollBar()->width();
        if (area->horizontalScrollBar()->isVisible())
            height -= area->horizontalScrollBar()->height();
    }
    for (const Match &match : matches_[source]) {
        QWidget *target = match.target;
        if (!target)
            continue;
        if (match.flags & MinimumWidth)
            target->setMinimumWidth(width);
        if (match.flags & MaximumWidth)
            target->setMaximumWidth(width);
        if (match.flags & MinimumHeight)
            target->setMinimumHeight(height);
        if (match.flags & MaximumHeight)
            target->setMaximumHeight(height);
    }
}

}  // namespace tvqs

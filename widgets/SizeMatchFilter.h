#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <map>
#include <vector>

namespace tvqs {

// Keeps the minimum or maximum width or height of target widgets equal to the size of a source
// widget (less its visible scroll bars when the source is a scroll area).
class SizeMatchFilter : public QObject {
    Q_OBJECT
public:
    enum Flag { MinimumWidth = 1, MaximumWidth = 2, MinimumHeight = 4, MaximumHeight = 8 };

    SizeMatchFilter();

    void addMatch(QWidget *source, QWidget *target, int flags);
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    struct Match {
        int flags;
        QPointer<QWidget> target;
    };

    void apply(QWidget *source);

    std::map<QObject *, std::vector<Match>> matches_;
};

}  // namespace tvqs

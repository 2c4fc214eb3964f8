#pragma once
// Measures, after layout, whether each text a window shows has the room it needs: every label,
// button, radio button and header section that the user sees, with the font it is drawn in,
// against the widget's real geometry (the style's content rectangle, inside what its parents show).

#include <QRect>
#include <QStringList>

class QWidget;

namespace i18ntest {

// Lays the window out and names each text that doesn't fit, has characters without a glyph, or is
// clipped by a parent. Of a stacked widget only the current page counts.
QStringList textFitFaults(QWidget *window);

// The named labels, left to right in one row, each drawn apart from the next by at least the
// width of two spaces of its font.
QStringList crowdedLabels(QWidget *window, const QStringList &names);

// Where the label or button draws its text, in its own coordinates.
QRect drawnText(const QWidget *w);

// Posts and handles the pending events until layouts and style sheets have settled.
void settleLayout();

}  // namespace i18ntest

/*
 * Works out how much room a text needs and where its widget draws it, and reports the texts for
 * which the two don't agree. textFitFaults settles the layout, walks the window's descendants and
 * sends labels and buttons through checkRoom and headers through checkHeader. The helpers come in
 * pairs, one for the size needed and one for the area given, and both have to follow Qt's own
 * drawing or the measurements mean nothing. crowdedLabels uses the same measurements, through
 * drawnText, to compare neighbours instead of a widget with its own area.
 */
#include "tests/i18n/TextFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGlyphRun>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace i18ntest {

namespace {

// Automatic format is decided from the text with Qt's own guess, so a label is measured as rich
// text when it is drawn as such.
bool isRich(const QLabel *label)
{
    return label->textFormat() == Qt::RichText ||
           (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// Strips the markup, which would otherwise be checked for glyphs and quoted in the fault.
QString plainText(const QString &text, bool rich)
{
    if (!rich)
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// How many characters of the text no font Qt falls back on can draw.
int missingGlyphs(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    // A layout has glyphs only for lines that were created. The loop body is empty because
    // creating them is all that is needed, and createLine turns invalid at the end of the text.
    while (layout.createLine().isValid()) { }
    layout.endLayout();
    int missing = 0;
    // Index 0 is the glyph a font shows in place of a character it doesn't have.
    for (const QGlyphRun &run : layout.glyphRuns())
        missing += static_cast<int>(run.glyphIndexes().count(0));
    return missing;
}

// Where a label draws its text: inside the frame, the margin and the indent, as QLabel does.
QRect labelArea(const QLabel *label)
{
    const int m = label->margin();
    QRect area = label->contentsRect().adjusted(m, m, -m, -m);
    int indent = label->indent();
    // A negative indent means automatic: a framed label gets half the width of an "x" less the
    // margin, an unframed one none. With an "x" of 8 and a margin of 2 that is 8 / 2 - 2 = 2.
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - m;
    if (indent > 0) {
        // Resolves leading and trailing alignment into left and right for the layout direction.
        // The indent then applies only at the edges the text is aligned to, so centred text gets
        // none.
        const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        if (align & Qt::AlignLeft)
            area.setLeft(area.left() + indent);
        if (align & Qt::AlignRight)
            area.setRight(area.right() - indent);
        if (align & Qt::AlignTop)
            area.setTop(area.top() + indent);
        if (align & Qt::AlignBottom)
            area.setBottom(area.bottom() - indent);
    }
    return area;
}

// The size the label's text takes at the width it has (wrapped when the label wraps).
QSize labelNeeds(const QLabel *label, int width)
{
    if (isRich(label)) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        // The document's default margin would be added to the size, though the label's own margin
        // is already taken off in labelArea.
        document.setDocumentMargin(0);
        document.setHtml(label->text());
        if (label->wordWrap())
            document.setTextWidth(width);
        // Rounded up, because a fraction of a pixel still needs the whole one.
        return {static_cast<int>(std::ceil(document.idealWidth())),
                static_cast<int>(std::ceil(document.size().height()))};
    }
    int flags = Qt::TextExpandTabs;
    if (label->wordWrap())
        flags |= Qt::TextWordWrap;
    // Without wrapping the room is practically unlimited, so the result is the full width of the
    // text even when the label is narrower.
    const int room = label->wordWrap() ? width : QWIDGETSIZE_MAX;
    return label->fontMetrics().boundingRect(QRect(0, 0, room, QWIDGETSIZE_MAX), flags, label->text()).size();
}

// Where a button draws its text, as the style (and its style sheet) lays the button out.
QRect buttonArea(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // Radio buttons and check boxes have rectangles of their own that leave out the indicator.
    // Other buttons are measured as push buttons.
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QRadioButton *>(button))
        element = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<const QCheckBox *>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (auto *push = qobject_cast<const QPushButton *>(button); push && push->isFlat())
        option.features |= QStyleOptionButton::Flat;
    return button->style()->subElementRect(element, &option, button);
}

QSize buttonNeeds(const QAbstractButton *button)
{
    // The mnemonic flag leaves the ampersand out of the width: "&Yes" measures as "Yes".
    QSize size = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    // Outside radio buttons and check boxes the icon shares the row with the text and gets a gap
    // of 4, so a 16 pixel icon adds 20.
    if (!button->icon().isNull() && !qobject_cast<const QRadioButton *>(button) &&
        !qobject_cast<const QCheckBox *>(button))
        size.rwidth() += button->iconSize().width() + 4;
    return size;
}

// The part of the widget that its parents up to the window let show, in its own coordinates.
QRect shownPart(const QWidget *w, const QWidget *window)
{
    QRect shown = w->rect();
    for (const QWidget *parent = w->parentWidget(); parent; parent = parent->parentWidget()) {
        // Puts the parent's rectangle into the widget's coordinates. For a direct child at x = 10
        // in a parent 100 wide it runs from -10 to 89, and the part beyond that is cut off.
        shown &= QRect(w->mapFrom(parent, QPoint(0, 0)), parent->size());
        // The window itself still clips; only what lies above it is left out.
        if (parent == window)
            break;
    }
    return shown;
}

QString describe(const QWidget *w, const QString &text)
{
    return w->objectName() + QStringLiteral(" \"") + text.simplified() + QLatin1Char('"');
}

QString sizes(QSize need, QRect area)
{
    return QStringLiteral("needs %1 x %2, has %3 x %4")
        .arg(need.width())
        .arg(need.height())
        .arg(area.width())
        .arg(area.height());
}

// The text of a widget needs `need` and is drawn aligned in `area`: both inside what shows.
void checkRoom(QStringList &found, const QWidget *w, const QWidget *window, const QString &text, QSize need, QRect area,
               Qt::Alignment alignment)
{
    const QString name = describe(w, text);
    // Doesn't return, so a text can be reported both for missing glyphs and for its size.
    if (const int missing = missingGlyphs(text, w->font()))
        found << name + QStringLiteral(": %1 characters without a glyph").arg(missing);
    // A text too large for its area ends the check, since placing it would mostly report the same
    // fault a second time.
    if (need.width() > area.width() || need.height() > area.height()) {
        found << name + QStringLiteral(": ") + sizes(need, area);
        return;
    }
    const QRect drawn = QStyle::alignedRect(w->layoutDirection(), alignment, need, area);
    const QRect shown = shownPart(w, window);
    if (!shown.contains(drawn))
        found << name + QStringLiteral(": drawn at %1,%2 %3 x %4 but only %5,%6 %7 x %8 shows")
                            .arg(drawn.x())
                            .arg(drawn.y())
                            .arg(drawn.width())
                            .arg(drawn.height())
                            .arg(shown.x())
                            .arg(shown.y())
                            .arg(shown.width())
                            .arg(shown.height());
}

void checkHeader(QStringList &found, const QHeaderView *header)
{
    const int shownWidth = header->viewport()->width();
    for (int logical = 0; logical < header->count(); ++logical) {
        if (header->isSectionHidden(logical))
            continue;
        const QString text = header->model()->headerData(logical, header->orientation(), Qt::DisplayRole).toString();
        const int left = header->sectionViewportPosition(logical);
        // Only the slice inside the viewport counts. A section from 90 to 150 in a viewport 120
        // wide shows 120 - 90 = 30. A section wholly outside gives zero or less and is reported
        // too.
        const int shown = std::min(left + header->sectionSize(logical), shownWidth) - std::max(left, 0);
        // The header's own hint takes in the style's margins around the text. These are widths, so
        // the check suits horizontal headers.
        const int need = header->sectionSizeHint(logical);
        if (need > shown)
            found << header->parentWidget()->objectName() + QStringLiteral(" header \"") + text +
                         QStringLiteral("\": needs %1, shows %2").arg(need).arg(shown);
    }
}

bool onCurrentPage(const QWidget *w, const QWidget *window)
{
    // The climb starts at the widget itself, which may be a page. With nested stacks, each one on
    // the way up has to show the page the widget is on.
    for (const QWidget *p = w; p && p != window; p = p->parentWidget()) {
        auto *stack = qobject_cast<const QStackedWidget *>(p->parentWidget());
        if (stack && stack->currentWidget() != p)
            return false;
    }
    return true;
}

// Push buttons centre their text; the others start it at the left of the contents rectangle.
Qt::Alignment buttonAlignment(const QAbstractButton *button)
{
    return qobject_cast<const QPushButton *>(button) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

// Uses the same helpers as textFitFaults, so both agree on where a text is. Widgets other than
// labels and buttons give a null rectangle.
QRect drawnText(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w)) {
        const QRect area = labelArea(label);
        return QStyle::alignedRect(label->layoutDirection(), label->alignment(), labelNeeds(label, area.width()), area);
    }
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return QStyle::alignedRect(button->layoutDirection(), buttonAlignment(button), buttonNeeds(button),
                                   buttonArea(button));
    return {};
}

void settleLayout()
{
    // Handling an event can post new ones, as when a style change asks for another layout, so one
    // round may not be enough.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

QStringList textFitFaults(QWidget *window)
{
    settleLayout();
    QStringList found;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Visibility is taken relative to the window, so the answer doesn't depend on whether the
        // window itself is shown.
        if (!w->isVisibleTo(window) || !onCurrentPage(w, window))
            continue;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            // The plain text serves the glyph check and the report; the size is measured from the
            // label's original text.
            const QString text = plainText(label->text(), isRich(label));
            if (text.trimmed().isEmpty())
                continue;
            const QRect area = labelArea(label);
            checkRoom(found, label, window, text, labelNeeds(label, area.width()), area, label->alignment());
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (button->text().isEmpty())
                continue;
            checkRoom(found, button, window, button->text(), buttonNeeds(button), buttonArea(button),
                      buttonAlignment(button));
        } else if (auto *header = qobject_cast<QHeaderView *>(w)) {
            checkHeader(found, header);
        }
    }
    return found;
}

QStringList crowdedLabels(QWidget *window, const QStringList &names)
{
    settleLayout();
    QStringList found;
    const QLabel *previous = nullptr;
    QRect previousText;
    for (const QString &name : names) {
        auto *label = window->findChild<QLabel *>(name);
        // A hidden or missing label is skipped without touching `previous`, so its two neighbours
        // are compared with each other.
        if (!label || !label->isVisibleTo(window))
            continue;
        // Window coordinates, because the labels may have different parents.
        const QRect text = drawnText(label).translated(label->mapTo(window, QPoint(0, 0)));
        if (previous) {
            // right() is the last pixel inside the rectangle, hence the 1. Text ending at 99 and
            // text starting at 108 leave 108 - 99 - 1 = 8, just enough when a space is 4 wide.
            const int gap = text.left() - previousText.right() - 1;
            const int wanted = 2 * label->fontMetrics().horizontalAdvance(QLatin1Char(' '));
            if (gap < wanted)
                found << QStringLiteral("%1 \"%2\" and %3 \"%4\": %5 px apart, want %6")
                             .arg(previous->objectName(), previous->text(), label->objectName(), label->text())
                             .arg(gap)
                             .arg(wanted);
        }
        previous = label;
        previousText = text;
    }
    return found;
}

}  // namespace i18ntest

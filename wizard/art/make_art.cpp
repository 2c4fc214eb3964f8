// Draws the wizard window's images of wizard/images/ in the look of the widgets' images: slate
// frames, the accent blue #2BB0DC, light pages with line drawings on their right side.
// Not part of the build; run it again after changing a drawing:
//   g++ -std=c++20 -fPIC wizard/art/make_art.cpp -o /tmp/make_wizard_art $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/make_wizard_art wizard/images

#include "../../widgets/art/ArtKit.h"

#include <QGuiApplication>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

const QColor kPageTop(252, 253, 254);
const QColor kPageBottom(226, 230, 236);
const QColor kLine(0xCA, 0xCD, 0xD2);
// Size of all page images. The drawing coordinates in main and the halo's centre are absolute
// pixels within it, so a new size means moving them too.
const QSize kPage(570, 315);

// Sizes are in pixels, not points, so the lettering fits the fixed text boxes whatever the
// screen's resolution. If the font isn't installed, Qt substitutes another and the logos come out
// different.
QFont font(int pixels, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// A triangle pointing right, as high as size and 0.95 of it wide. Centre (46, 22) and size 20 give
// the corners (38, 12), (57, 22) and (38, 32).
QPainterPath playMark(QPointF centre, qreal size)
{
    QPainterPath play;
    play.moveTo(centre.x() - size * 0.4, centre.y() - size / 2);
    play.lineTo(centre.x() + size * 0.55, centre.y());
    play.lineTo(centre.x() - size * 0.4, centre.y() + size / 2);
    play.closeSubpath();
    return play;
}

// A light page with a soft halo behind the drawing on its right side.
void page(QPainter &p, bool halo)
{
    QLinearGradient g(0, 0, 0, kPage.height());
    g.setColorAt(0, kPageTop);
    g.setColorAt(1, kPageBottom);
    p.fillRect(QRect(QPoint(0, 0), kPage), g);
    if (halo) {
        // Both stops have the same colour and differ only in opacity, so the halo fades without a
        // tint of its own. Past the radius of 150 the last stop continues, fully transparent, so
        // filling the whole page leaves the rest unchanged.
        QRadialGradient r(QPointF(440, 140), 150);
        r.setColorAt(0, QColor(0x2B, 0xB0, 0xDC, 46));
        r.setColorAt(1, QColor(0x2B, 0xB0, 0xDC, 0));
        p.fillRect(QRect(QPoint(0, 0), kPage), r);
    }
    p.setPen(QPen(kLine, 1));
    // The half pixel puts the line on the centre of the last row: at height 315 it runs at y 314.5
    // and covers just that row.
    p.drawLine(QPointF(0, kPage.height() - 0.5), QPointF(kPage.width(), kPage.height() - 0.5));
}

// The rectangle is the screen alone; the stand is drawn below it and needs some 22 pixels more.
// For the welcome page's screen, 350, 60, 170 by 110, the foot lies at y 190 from x 401 to 469.
void television(QPainter &p, QRectF screen)
{
    p.setPen(QPen(kSlate, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient g(screen.topLeft(), screen.bottomRight());
    g.setColorAt(0, QColor(70, 75, 85));
    g.setColorAt(1, kSlate);
    p.setBrush(g);
    p.drawRoundedRect(screen, 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawPath(playMark(screen.center(), screen.height() * 0.38));
    p.setPen(QPen(kSlate, 4, Qt::SolidLine, Qt::RoundCap));
    const qreal cx = screen.center().x();
    // Starts 2 pixels below the screen because half of the 4 pixel outline lies outside the
    // rectangle.
    p.drawLine(QPointF(cx, screen.bottom() + 2), QPointF(cx, screen.bottom() + 18));
    p.drawLine(QPointF(cx - 34, screen.bottom() + 20), QPointF(cx + 34, screen.bottom() + 20));
}

void disc(QPainter &p, QPointF centre, qreal radius, QColor colour)
{
    p.setPen(QPen(colour, 3));
    // Partly transparent white, so the page and its halo shimmer through the disc.
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(centre, radius, radius);
    // Without clearing the brush the hole would get a second coat of white and look brighter than
    // the disc.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius * 0.28, radius * 0.28);
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock: the glint runs
    // from 30 to 90 degrees, in the upper right quarter.
    p.drawArc(QRectF(centre.x() - radius * 0.65, centre.y() - radius * 0.65, radius * 1.3, radius * 1.3), 30 * 16,
              60 * 16);
}

// The rectangle is the body alone; the plug sits on top and takes half the body's width in extra
// height. A body at 458, 206, 30 by 46 gets a plug 18 wide and 15 high, starting at y 191.
void usbStick(QPainter &p, QRectF body, QColor colour)
{
    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawRoundedRect(body, 5, 5);
    const QRectF plug(body.center().x() - body.width() * 0.3, body.top() - body.width() * 0.5, body.width() * 0.6,
                      body.width() * 0.5);
    p.drawRect(plug);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRect(QRectF(plug.left() + plug.width() * 0.2, plug.top() + 4, 3, 4));
    // The extra 3 is the contact's own width, which keeps both contacts equally far from the
    // plug's edges.
    p.drawRect(QRectF(plug.right() - plug.width() * 0.2 - 3, plug.top() + 4, 3, 4));
}

// The stand has a fixed size and reaches about 13 pixels below the given screen; only the screen
// scales with the rectangle.
void computer(QPainter &p, QRectF screen, QColor colour)
{
    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawRoundedRect(screen, 4, 4);
    const qreal cx = screen.center().x();
    p.drawLine(QPointF(cx, screen.bottom()), QPointF(cx, screen.bottom() + 10));
    p.drawLine(QPointF(cx - 18, screen.bottom() + 11), QPointF(cx + 18, screen.bottom() + 11));
}

// The profile logos of the device-type page: a card with the play mark and the family's name.
void profileLogo(const QString &base, const QString &name, const QString &badge)
{
    struct State {
        const char *suffix;
        QColor top, bottom, rim, text, mark;
    };
    // One row per image file. The suffix goes between base and ".png", so "logo-hd" yields
    // logo-hd.png, logo-hd-hover.png and logo-hd-selected.png.
    const State states[] = {
        {"", Qt::white, QColor(232, 235, 240), kLine, kSlate, kAccent},
        {"-hover", Qt::white, QColor(222, 240, 248), kAccent, kSlate, kAccent},
        {"-selected", kAccent, kAccentDark, kAccentDark.darker(130), Qt::white, Qt::white},
    };
    for (const State &s : states) {
        save(base + s.suffix + ".png", QSize(94, 74), [&](QPainter &p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 40));
            // The shadow is painted first and offset by 2 and 3 pixels. The card covers 92 by 71
            // of the 94 by 74 image, so a strip at the right and bottom stays visible.
            p.drawRoundedRect(QRectF(2, 3, 91, 70), 8, 8);
            tile(p, QRectF(0, 0, 92, 71), s.top, s.bottom, s.rim, 8);
            p.setPen(Qt::NoPen);
            p.setBrush(s.mark);
            p.drawPath(playMark(QPointF(46, 22), 20));
            p.setPen(s.text);
            p.setFont(font(13, true));
            p.drawText(QRectF(0, 36, 92, 16), Qt::AlignCenter, name);
            p.setFont(font(10, true));
            // The selected state is recognised by its rim colour. Changing that rim in the table
            // means changing it here too, or the badge turns accent blue on the blue card.
            p.setPen(s.rim == kAccentDark.darker(130) ? QColor(220, 244, 252) : kAccent);
            p.drawText(QRectF(0, 52, 92, 13), Qt::AlignCenter, badge);
        });
    }
}

// Writes one button in four states. The glyph callback runs once per state, after the background,
// and gets that state's glyph colour; its coordinates refer to the 25 by 24 image.
void smallButton(const QString &base, const std::function<void(QPainter &, QColor)> &glyph)
{
    struct State {
        const char *suffix;
        QColor top, bottom, rim, glyph;
    };
    // The pressed row runs from dark to light, the reverse of the normal one, which makes the
    // button look pushed in.
    const State states[] = {
        {"", kSlateLight, kSlate, QColor(24, 26, 30), Qt::white},
        {"-hover", QColor(120, 128, 140), kSlateLight, kAccent, Qt::white},
        {"-down", kAccentDark, kAccent, kAccentDark.darker(140), Qt::white},
        {"-disabled", QColor(200, 203, 208), QColor(185, 188, 194), QColor(170, 172, 178), QColor(235, 235, 235)},
    };
    for (const State &s : states) {
        save(base + s.suffix + ".png", QSize(25, 24), [&](QPainter &p) {
            tile(p, QRectF(0, 0, 25, 23), s.top, s.bottom, s.rim, 4);
            glyph(p, s.glyph);
        });
    }
}

void footerButton(const QString &name, QColor top, QColor bottom, QColor rim)
{
    save(name, QSize(24, 24), [&](QPainter &p) { tile(p, QRectF(0, 0, 24, 24), top, bottom, rim, 4); });
}

void progressChunk(const QString &name, QColor top, QColor bottom)
{
    // The bar styles in wizard/WizardLook.cpp slice an image of this name by 7, 7, 6 and 7 pixels,
    // which leaves a middle of 10 by 7 to stretch. A new size or corner radius has to fit those
    // numbers.
    save(name, QSize(24, 20), [&](QPainter &p) {
        tile(p, QRectF(0, 0, 24, 20), top, bottom, bottom.darker(130), 5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 70));
        p.drawRoundedRect(QRectF(2, 2, 20, 7), 3, 3);
    });
}

}  // namespace

int main(int argc, char **argv)
{
    // Drawing text needs the application object, so it has to exist before the logos are painted.
    QGuiApplication app(argc, argv);
    // Without an argument the path is relative to the working directory, so start the program from
    // the folder that contains wizard.
    outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("wizard/images");

    // Window edges: the header is all top border (sliced 20 8 0 8), the footer sliced 3 9 8 9.
    save("Top_border.png", QSize(32, 20), [](QPainter &p) {
        QPainterPath path;
        // Taller than the image on purpose: the lower round corners fall outside its 20 rows,
        // leaving a straight edge at the bottom.
        path.addRoundedRect(QRectF(0, 0, 32, 30), 5, 5);
        QLinearGradient g(0, 0, 0, 20);
        g.setColorAt(0, QColor(70, 75, 85));
        g.setColorAt(1, kSlate);
        p.fillPath(path, g);
        p.setPen(QPen(QColor(255, 255, 255, 40), 1));
        p.drawLine(QPointF(5, 0.5), QPointF(27, 0.5));
    });
    save("footer.png", QSize(40, 20), [](QPainter &p) {
        QPainterPath path;
        // The mirror case of the header: starting at -10 pushes the upper round corners out of the
        // image, so only the lower ones show.
        path.addRoundedRect(QRectF(0, -10, 40, 30), 5, 5);
        QLinearGradient g(0, 0, 0, 20);
        g.setColorAt(0, kSlate);
        g.setColorAt(1, QColor(34, 36, 41));
        p.fillPath(path, g);
        p.setPen(QPen(kAccent, 2));
        p.drawLine(QPointF(0, 1), QPointF(40, 1));
    });
    save("screen-nav.png", QSize(14, 8), [](QPainter &p) {
        QPainterPath path;
        path.moveTo(1, 8);
        path.lineTo(7, 1);
        path.lineTo(13, 8);
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawPath(path);
    });

    // Pages: the text sits on the left, the drawing on the right.
    save("screen-welcome.png", kPage, [](QPainter &p) {
        page(p, true);
        television(p, QRectF(350, 60, 170, 110));
        disc(p, QPointF(372, 222), 34, kAccentDark);
        usbStick(p, QRectF(458, 206, 30, 46), kAccentDark);
    });
    save("screen_logo.png", kPage, [](QPainter &p) {
        page(p, false);
        // Set after page(), so the background stays opaque and only the television becomes a faint
        // watermark.
        p.setOpacity(0.10);
        television(p, QRectF(420, 170, 120, 78));
    });
    save("screen-method.png", kPage, [](QPainter &p) {
        page(p, true);
        disc(p, QPointF(400, 110), 40, kAccentDark);
        usbStick(p, QRectF(488, 92, 32, 50), kAccentDark);
        computer(p, QRectF(400, 175, 96, 62), kAccentDark);
    });
    save("screen_generic.png", kPage, [](QPainter &p) { page(p, false); });
    save("screen-finished.png", kPage, [](QPainter &p) {
        page(p, true);
        p.setPen(QPen(kAccent, 6));
        p.setBrush(Qt::white);
        // Shares its centre with the halo of page(), so the glow surrounds the ring evenly.
        p.drawEllipse(QPointF(440, 140), 70, 70);
        p.setPen(QPen(kAccentDark, 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(405, 142), QPointF(430, 168), QPointF(478, 112)}));
    });

    profileLogo("logo-hometheater", QStringLiteral("TAVO"), QStringLiteral("CERTIFIED"));
    profileLogo("logo-hd", QStringLiteral("TAVO HD"), QStringLiteral("1080"));
    profileLogo("logo-primehd", QStringLiteral("TAVO 10 HD"), QStringLiteral("PRIME"));

    // Method page: the checked choice is a blue tab pointing right (sliced 0 20 0 0).
    save("burnSelection.png", QSize(60, 28), [](QPainter &p) {
        QPainterPath path;
        path.moveTo(0, 0);
        path.lineTo(40, 0);
        path.lineTo(58, 14);
        path.lineTo(40, 28);
        path.lineTo(0, 28);
        path.closeSubpath();
        QLinearGradient g(0, 0, 0, 28);
        g.setColorAt(0, kAccent);
        g.setColorAt(1, kAccentDark);
        p.fillPath(path, g);
    });
    save("unselectedDrive.png", QSize(20, 20), [](QPainter &p) {
        p.setPen(QPen(kSlateLight, 1.5));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(2, 2, 16, 16));
    });
    // The outer circle matches unselectedDrive.png, so nothing shifts when the choice changes. The
    // dot is centred on 10, 10 as well: 6.5 plus half of 7.
    save("selectedDrive.png", QSize(20, 20), [](QPainter &p) {
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(kAccentDark);
        p.drawEllipse(QRectF(2, 2, 16, 16));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(6.5, 6.5, 7, 7));
    });

    // File page.
    // As wide as the bar, so that it is not repeated.
    save("space_remaining_bg.png", QSize(204, 30), [](QPainter &p) {
        // Darker at the top than at the bottom, which makes the bar look recessed.
        tile(p, QRectF(0, 0, 204, 30), QColor(214, 218, 224), QColor(244, 246, 248), QColor(200, 203, 208), 4);
    });
    save("qmessagebox-warn.png", QSize(22, 20), [](QPainter &p) {
        QPainterPath path;
        path.moveTo(11, 1.5);
        path.lineTo(21, 19);
        path.lineTo(1, 19);
        path.closeSubpath();
        p.setPen(QPen(QColor(196, 120, 20), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(246, 176, 48));
        p.drawPath(path);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11, 7.5), QPointF(11, 12.5));
        // A single point takes the shape of the pen, here a round dot 2.2 pixels wide, because the
        // cap is round.
        p.drawPoint(QPointF(11, 16));
    });
    // Both strokes cross at 12.5, 11.5, the middle of the 25 by 23 tile. The remove button uses
    // the same horizontal stroke, so the two glyphs line up side by side.
    smallButton("button-file-add", [](QPainter &p, QColor c) {
        p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12.5, 6.5), QPointF(12.5, 16.5));
        p.drawLine(QPointF(7.5, 11.5), QPointF(17.5, 11.5));
    });
    smallButton("button-file-remove", [](QPainter &p, QColor c) {
        p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7.5, 11.5), QPointF(17.5, 11.5));
    });

    // Transfer page: amber while converting, blue while writing.
    progressChunk("progress-encoding.png", QColor(248, 196, 92), QColor(224, 146, 40));
    progressChunk("progress-transfer.png", kAccent, kAccentDark);

    // Footer buttons beside the shared ones: a lime Start and a red Cancel.
    footerButton("button-normal-start.png", QColor(210, 232, 120), QColor(150, 190, 50), QColor(96, 128, 30));
    // The hover images only lighten the colours and keep the size, so the button doesn't jump
    // under the pointer.
    footerButton("button-hover-start.png", QColor(232, 246, 160), QColor(184, 216, 80), QColor(120, 150, 40));
    footerButton("button-normal-stop.png", QColor(236, 144, 144), QColor(200, 78, 78), QColor(140, 44, 44));
    footerButton("button-hover-stop.png", QColor(248, 184, 184), QColor(224, 116, 116), QColor(160, 60, 60));
    return 0;
}

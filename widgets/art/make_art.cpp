// Draws the widget images of widgets/images/ in one look: slate frames, the accent blue #2BB0DC,
// white line icons. Not part of the build; run it again after changing a drawing:
//   g++ -std=c++20 -fPIC widgets/art/make_art.cpp -o /tmp/make_art $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/make_art widgets/images

#include "ArtKit.h"

#include <QGuiApplication>
#include <QPainterPath>

namespace {

// A tile filling the image from its top left; the combo box and buttons stretch it.
void tile(QPainter &p, QSize size, QColor top, QColor bottom, QColor rim, qreal radius)
{
    tile(p, QRectF(QPointF(0, 0), size), top, bottom, rim, radius);
}

void arrow(QPainter &p, QColor colour)
{
    QPainterPath path;
    path.moveTo(1, 2);
    path.lineTo(11, 2);
    path.lineTo(6, 8);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

void disc(QPainter &p, QColor colour)
{
    p.setPen(QPen(colour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(4, 4, 24, 24));
    p.drawEllipse(QRectF(13, 13, 6, 6));
    p.setPen(QPen(colour, 1.5));
    p.drawArc(QRectF(8, 8, 16, 16), 30 * 16, 60 * 16);
}

void usb(QPainter &p, QColor colour)
{
    p.setPen(QPen(colour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(9, 11, 14, 18), 2, 2);
    p.drawRect(QRectF(12, 4, 8, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRect(QRectF(14, 6, 1.5, 2));
    p.drawRect(QRectF(16.5, 6, 1.5, 2));
}

void computer(QPainter &p, QColor colour)
{
    p.setPen(QPen(colour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4, 6, 24, 16), 2, 2);
    p.drawLine(QPointF(16, 22), QPointF(16, 26));
    p.drawLine(QPointF(10, 27), QPointF(22, 27));
}

void cross(QPainter &p, QRectF r, QColor colour, qreal width)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

// The title bar's round buttons: a glyph on a disc whose colour tells the state.
void titleButton(const QString &folder, const std::function<void(QPainter &, QColor)> &glyph, QColor hot)
{
    struct State {
        const char *name;
        QColor fill;
        QColor glyph;
    };
    const State states[] = {{"Normal", QColor(255, 255, 255, 0), QColor(210, 210, 210)},
                            {"Hover", hot, Qt::white},
                            {"Down", hot.darker(150), QColor(230, 230, 230)},
                            {"Disabled", QColor(255, 255, 255, 0), QColor(120, 120, 120)}};
    for (const State &s : states) {
        save(folder + "/" + s.name + ".png", QSize(14, 14), [&](QPainter &p) {
            p.setPen(Qt::NoPen);
            p.setBrush(s.fill);
            p.drawEllipse(QRectF(0, 0, 14, 14));
            glyph(p, s.glyph);
        });
    }
}

}  // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("widgets/images");

    // Combo box tiles, sliced 8 8 10 8: the bottom two pixels are a shadow.
    const QSize tileSize(32, 41);
    auto comboTile = [&](QColor top, QColor bottom, QColor rim) {
        return [=](QPainter &p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 60));
            p.drawRoundedRect(QRectF(1, 3, 30, 38), 5, 5);
            tile(p, QSize(32, 39), top, bottom, rim, 5);
        };
    };
    save("combo/button-tile-up.png", tileSize, comboTile(kSlateLight, kSlate, QColor(30, 32, 36)));
    save("combo/button-tile-hover.png", tileSize, comboTile(QColor(120, 128, 140), kSlateLight, kAccent));
    save("combo/button-tile-down.png", tileSize, comboTile(Qt::white, QColor(222, 226, 232), QColor(0xCA, 0xCD, 0xD2)));
    save("combo/icon-dropdown-up.png", QSize(12, 10), [](QPainter &p) { arrow(p, QColor(230, 230, 230)); });
    save("combo/icon-dropdown-hover.png", QSize(12, 10), [](QPainter &p) { arrow(p, kAccent); });
    save("combo/icon-dropdown-down.png", QSize(12, 10), [](QPainter &p) { arrow(p, kSlate); });

    // Destination icons, drawn on a 32 grid and scaled to 26 pixels so a popup row stays within 42 pixels.
    // Accent blue reads on the slate box and on the white popup; the open box is light.
    const QSize kIcon(26, 26);
    constexpr qreal kIconScale = 26.0 / 32.0;
    save("drives/DVD.png", kIcon, [](QPainter &p) {
        p.scale(kIconScale, kIconScale);
        disc(p, kAccent);
    });
    save("drives/DVD_down.png", kIcon, [](QPainter &p) {
        p.scale(kIconScale, kIconScale);
        disc(p, kAccentDark);
    });
    save("drives/USB.png", kIcon, [](QPainter &p) {
        p.scale(kIconScale, kIconScale);
        usb(p, kAccent);
    });
    save("drives/USB_down.png", kIcon, [](QPainter &p) {
        p.scale(kIconScale, kIconScale);
        usb(p, kAccentDark);
    });
    save("drives/Computer.png", kIcon, [](QPainter &p) {
        p.scale(kIconScale, kIconScale);
        computer(p, kAccent);
    });
    save("drives/Computer_down.png", kIcon, [](QPainter &p) {
        p.scale(kIconScale, kIconScale);
        computer(p, kAccentDark);
    });

    // Title bar: a wordmark with a play mark, a dark plate behind the buttons, the buttons.
    save("titlebar/Logo.png", QSize(96, 16), [](QPainter &p) {
        QPainterPath play;
        play.moveTo(2, 2);
        play.lineTo(14, 8);
        play.lineTo(2, 14);
        play.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawPath(play);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(19, 0, 77, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tavo Roam"));
    });
    save("titlebar/Background.png", QSize(50, 18),
         [](QPainter &p) { tile(p, QSize(50, 18), QColor(40, 42, 48), QColor(28, 30, 34), QColor(70, 74, 82), 8); });
    titleButton(
        "titlebar/Close", [](QPainter &p, QColor c) { cross(p, QRectF(4.5, 4.5, 5, 5), c, 1.6); }, QColor(200, 60, 60));
    titleButton(
        "titlebar/Minimize",
        [](QPainter &p, QColor c) {
            p.setPen(QPen(c, 1.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(4, 9.5), QPointF(10, 9.5));
        },
        kAccent);

    // Dialog pieces: the application mark, result icons, the framed push button and a missing thumbnail.
    save("dialogs/tavoroam.png", QSize(32, 32), [](QPainter &p) {
        tile(p, QSize(32, 32), kAccent, kAccentDark, kAccentDark.darker(130), 7);
        QPainterPath play;
        play.moveTo(11, 8);
        play.lineTo(24, 16);
        play.lineTo(11, 24);
        play.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(play);
    });
    save("dialogs/generic-failure.png", QSize(16, 16), [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(210, 60, 60));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        cross(p, QRectF(5, 5, 6, 6), Qt::white, 1.8);
    });
    save("dialogs/generic-success.png", QSize(16, 16), [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 170, 90));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5.5)}));
    });
    const QSize buttonSize(24, 24);
    save("dialogs/button-normal.png", buttonSize,
         [&](QPainter &p) { tile(p, buttonSize, kSlateLight, kSlate, QColor(24, 26, 30), 4); });
    save("dialogs/button-hover.png", buttonSize,
         [&](QPainter &p) { tile(p, buttonSize, QColor(120, 128, 140), kSlateLight, kAccent, 4); });
    save("dialogs/button-down.png", buttonSize,
         [&](QPainter &p) { tile(p, buttonSize, kAccentDark, kAccent, kAccentDark.darker(140), 4); });
    save("dialogs/button-disabled.png", buttonSize,
         [&](QPainter &p) { tile(p, buttonSize, QColor(74, 77, 84), QColor(64, 67, 74), QColor(54, 57, 64), 4); });
    save("dialogs/tile-thumb-frame-missing.png", QSize(96, 72), [](QPainter &p) {
        tile(p, QSize(96, 72), QColor(90, 94, 102), QColor(60, 63, 70), QColor(128, 128, 128), 7);
        p.setPen(QPen(QColor(170, 170, 170), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(34, 24, 28, 22));
        cross(p, QRectF(40, 29, 16, 12), QColor(170, 170, 170), 2);
    });
    return 0;
}

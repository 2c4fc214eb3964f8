#pragma once
// What both image tools share (widgets/art/make_art.cpp, wizard/art/make_art.cpp): the colours of
// the look, the output folder and the drawing of one image file, and the gradient tile.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <functional>

const QColor kAccent(0x2B, 0xB0, 0xDC);
const QColor kAccentDark(0x14, 0x6E, 0x8C);
const QColor kSlate(50, 53, 60);
const QColor kSlateLight(96, 102, 112);

inline QString outDir;

inline void save(const QString &name, QSize size, const std::function<void(QPainter &)> &draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    p.end();
    const QString path = outDir + "/" + name;
    QDir().mkpath(QFileInfo(path).path());
    image.save(path, "PNG");
}

// A rounded tile with a vertical gradient and a one-pixel rim.
inline void tile(QPainter &p, QRectF r, QColor top, QColor bottom, QColor rim, qreal radius)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(rim, 1));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

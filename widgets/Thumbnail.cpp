#include "widgets/Thumbnail.h"

#include <QBrush>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QPixmap>

void setRoundedThumbnail(const QString &imagePath, QLabel *label)
{
    if (!label)
        return;
    QImage image(imagePath);
    if (image.size().isEmpty()) {
        static const QImage fallback(QStringLiteral(":/DeviceFerrio/tile-thumb-frame-missing.png"));
        image = fallback;
    }
    QImage rounded(image.size(), QImage::Format_ARGB32);
    rounded.fill(Qt::transparent);
    if (!image.isNull()) {
        QPainter painter(&rounded);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(128, 128, 128, 192));
        painter.setBrush(QBrush(image));
        painter.drawRoundedRect(QRectF(rounded.rect()), 7.0, 7.0, Qt::AbsoluteSize);
    }
    label->setPixmap(QPixmap::fromImage(rounded));
}

#pragma once

#include <QString>

class QLabel;

// Shows the image at the path on the label with rounded corners and a grey rim; a missing or
// unreadable image shows the stock "missing thumbnail" frame instead.
void setRoundedThumbnail(const QString &imagePath, QLabel *label);

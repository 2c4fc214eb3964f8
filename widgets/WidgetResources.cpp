/*
 * Makes the images compiled into the widgets library known to Qt.
 */
#include "widgets/WidgetResources.h"

#include <QtGlobal>

void initWidgetResources()
{
    Q_INIT_RESOURCE(widgets);
}

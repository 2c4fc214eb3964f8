#include "wizard/WizardResources.h"

#include "widgets/WidgetResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE names a function in the global namespace, so it can't sit in a namespace itself.
static void initWizardImages() { Q_INIT_RESOURCE(wizard); }

void initWizardResources()
{
    static const bool done = [] {
        initWidgetResources();
        initWizardImages();
        return true;
    }();
    Q_UNUSED(done);
}

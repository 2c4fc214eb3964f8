#pragma once

// Registers the images of the wizard window and of the widgets it holds (static libraries keep
// their resources only when asked). Call before building the dialog; further calls do nothing.
void initWizardResources();

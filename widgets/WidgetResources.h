#pragma once

// Registers the images of the widgets library (a static library keeps them only when asked).
// Call once before building the first widget; further calls do nothing.
void initWidgetResources();

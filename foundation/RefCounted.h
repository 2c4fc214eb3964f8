#pragma once
// The program's reference counting is the one the transcode engine's public header stands on, so that
// header needs nothing from above it.

#include "platform/transcode/TavoRefCounted.h"

/*
 * Defines the engine's log category, letting only warnings and worse through by default.
 */
#include "engine/EngineLog.h"

Q_LOGGING_CATEGORY(lcEngine, "tavo.engine", QtWarningMsg)

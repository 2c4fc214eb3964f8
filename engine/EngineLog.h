#pragma once
// The engine folder's log category; its traces are off unless the trace log or the logging
// rules ask for them.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcEngine)

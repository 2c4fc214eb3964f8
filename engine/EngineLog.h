#pragma once
// The engine folder's log category; the trace log keeps it with every other Qt message.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcEngine)

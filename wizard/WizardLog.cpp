/*
 * Defines the wizard's logging category; by default it drops debug and info messages.
 */
#include "wizard/WizardLog.h"

Q_LOGGING_CATEGORY(lcWizard, "tavo.wizard", QtWarningMsg)

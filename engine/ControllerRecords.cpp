#include "engine/ControllerRecords.h"

int storedProfileToWizard(int stored)
{
    switch (stored) {
    case 1: return ProfileHomeTheater;
    case 2: return ProfileHD1080;
    case 3: return ProfilePrimeHD;
    default: return ProfileNone;
    }
}

int wizardProfileToStored(int wizard)
{
    switch (wizard) {
    case ProfileHD1080: return 2;
    case ProfileHomeTheater: return 1;
    case ProfilePrimeHD: return 3;
    default: return 0;
    }
}

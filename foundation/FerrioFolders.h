#pragma once
// The wizard's two process-wide folders and its start-up switches, kept in the per-user
// settings of the component "Ferrio".

#include <QString>
#include <cstdint>

class FerrioFolders {
public:
    // Reads "LastBrwosedDir" and "TempDir". A stored folder that exists is used as it is;
    // otherwise the default is taken and stored as its absolute path.
    static void load();

    // The folder the file dialogs start in; by default the desktop folder.
    static QString lastBrowsedDir();
    // Stores the folder's absolute path; it becomes the last-browsed folder only when stored.
    static bool setLastBrowsedDir(const QString &folder);

    // Where transcoded files and the trace file go.
    static QString workDir();
    // A private folder of this user (mode 0700) below the cache folder, created when missing.
    // Empty when no such folder can be had.
    static QString defaultWorkDir();
};

class FerrioSwitches {
public:
    // "WizardTracing"; an absent or unreadable value is stored as 0.
    static uint32_t wizardTracing();
    static bool tracingOn(uint32_t wizardTracing) { return (wizardTracing & 2) != 0; }
    // True when "FirstPingSent" is not "true" yet, after which it is stored as "true".
    static bool takeFirstStart();
};

#pragma once
// The component manager's C interface, as the client loads it at run time. Texts are UTF-8 and
// end with a zero byte; a list of names is one text with ";" between them.

#ifdef __cplusplus
extern "C" {
#endif

#define TCM_EXPORT __attribute__((visibility("default")))

// Codes of the manager's own beside 0 (success).
enum TcmResult {
    TCM_OK = 0,
    TCM_E_INVALID_ARGUMENT = 2,  // a null handle or text, or a malformed spec
    TCM_E_NOT_AVAILABLE = 4,     // a named component is not on this system
    TCM_E_FAILED = 5,            // out of memory
};

// Called once per reported name; context is the caller's.
typedef void (*TCM_NameCollector)(const char *name, void *context);

typedef int (*TCM_InitializeFunc)(void **handle);
typedef int (*TCM_ShutdownFunc)(void *handle);
typedef int (*TCM_CheckForUpdatesFunc)(void *handle, const char *names, int argument, TCM_NameCollector collector,
                                       void *context);
typedef int (*TCM_FindComponentsFunc)(void *handle, TCM_NameCollector collector, void *context);
typedef int (*TCM_UpdateComponentsFunc)(void *handle, const char *names);
typedef int (*TCM_AddSpecFunc)(void *handle, const char *spec);

#ifdef __cplusplus
}
#endif

#pragma once
// What talks to the storage library while it works: the progress callbacks of volume and
// device operations, the erase with its media check, and opening a device with a dump of it.

#include "platform/storage/AS_Storage.h"

#include <cstdint>
#include <istream>

class CBurnThread;

// A hook that sees every progress event of the volume operations run on this thread, and may
// answer AS_UserCancelled to stop the operation. One per thread: a burn thread installs its own.
using BurnProgressHook = int32_t (*)(int32_t event, int32_t percent, const AS_ProgressRecord *record,
                                     CBurnThread *target);
void installProgressHook(BurnProgressHook hook, CBurnThread *target);
void removeProgressHook();

int32_t generalProgressCallback(int32_t event, int32_t percent, const AS_ProgressRecord *record,
                                const AS_DeviceList *devices, void *context);
int32_t eraseProgressCallback(int32_t event, int32_t percent, const AS_ProgressRecord *record,
                              const AS_DeviceList *devices, void *context);

// Where the answer to an insert-media prompt is read: the console's input. Without one (the
// wizard) the prompt stops the operation at once.
void setMediaPromptInput(std::istream *in);

// Cancel any operation once its percentage passes this (all bits set: never).
void setCancelAtPercent(uint64_t percent);

// Erases a disc that is erasable or destroyable; 0 without erasing otherwise. Progress goes to
// callback (the erase progress callback unless another is given) with context.
int32_t ASEraseDisc(const AS_StorageDevice &device, AS_ProgressCallback callback = eraseProgressCallback,
                    void *context = nullptr);
// Checks that a disc is there and reads whether it can be erased; -97061 when there is none.
int32_t ASMediaCheck(const AS_StorageDevice &device, bool &erasable, bool &destroyable);
// Opens the device with this index (from 1) into device, closing what it held.
int32_t ASOpenDeviceByIndex(AS_StorageDevice &device, uint32_t index);
int32_t ASDumpDeviceProperties(const AS_StorageDevice &device);
// Prints "Duration (HH:MM:SS.ss): ..." and returns the whole seconds.
uint64_t ASPrintDuration(uint64_t startMs, uint64_t endMs);
uint64_t ASTickMs();

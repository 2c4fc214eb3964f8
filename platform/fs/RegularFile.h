#pragma once
// Opening a file to read that must be a regular file, without ever waiting on a pipe or acting on a device.

#include <sys/stat.h>

namespace tavofs {

// The name is asked first, the open doesn't wait (should a pipe take the name in between) and the
// opened file is asked again. The descriptor, blocking again, with the file's state in info; or -1
// with errno set, or -1 with errno 0 and info holding what the name is when it is no regular file.
int openRegularFile(const char *path, struct stat &info);

}  // namespace tavofs

#pragma once
// Plain POSIX helpers shared by the launcher and the platform layers; no Qt, no foundation code.

#include <string>

namespace tavofs {

// Creates the folder (mode 0700) or accepts an existing one that is a real folder owned by
// this user, and leaves it at 0700. False for a symlink, another user's folder, or any failure.
bool makePrivateDir(const std::string &path);

}  // namespace tavofs

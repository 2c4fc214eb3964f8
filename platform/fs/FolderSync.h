#pragma once

#include <string>

namespace tavofs {

// Makes a name just given in path's folder (a rename over a file, say) reach the disk with it.
void syncFolderOf(const std::string &path);

}  // namespace tavofs

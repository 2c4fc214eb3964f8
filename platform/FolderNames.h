#pragma once
// The names in one folder of the disk, sorted, without "." and "..".

#include <algorithm>
#include <dirent.h>
#include <string>
#include <vector>

namespace tavo {

// False when the folder can't be opened (errno tells why).
inline bool folderNames(const std::string &folder, std::vector<std::string> &names)
{
    names.clear();
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    while (const dirent *item = ::readdir(dir)) {
        const std::string name = item->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return true;
}

}  // namespace tavo

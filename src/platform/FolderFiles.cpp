/*
 * Lists a folder's regular files with their modification times through opendir, readdir and stat,
 * and compares two paths by device and inode. Because stat follows links, a link to a regular file
 * is listed under the link's name.
 */
#include "platform/FolderFiles.h"

#include <dirent.h>
#include <sys/stat.h>

std::vector<FolderFile> ListFolderFiles(const std::string& folder, bool* readable) {
    std::vector<FolderFile> files;
    DIR* dir = opendir(folder.c_str());
    // The flag is set before the early return, so a caller can tell an unreadable folder from an
    // empty one.
    if (readable)
        *readable = dir != nullptr;
    if (!dir)
        return files;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat info {};
        if (stat((folder + "/" + name).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue; // gone meanwhile, a folder, a dangling link
        files.push_back({name, static_cast<std::int64_t>(info.st_mtime)});
    }
    closedir(dir);
    return files;
}

bool IsSameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

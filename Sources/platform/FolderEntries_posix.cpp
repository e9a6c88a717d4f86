#include "platform/FolderEntries.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

std::vector<TFolderEntry> FolderEntries(const std::string& folder)
{
    std::vector<TFolderEntry> entries;
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir(folder.c_str()), closedir);
    if (!directory)
        return entries;
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    while (const dirent* found = readdir(directory.get())) {
        const std::string name = found->d_name;
        if (name == "." || name == "..")
            continue;
        // A link counts as what it points to and is marked as a link, as Windows marks a junction.
        const std::string path = prefix + name;
        struct stat status {};
        unsigned long attributes = 0;
        if (stat(path.c_str(), &status) == 0)
            attributes = S_ISDIR(status.st_mode) ? FileAttributeDirectory
                         : S_ISREG(status.st_mode) ? FileAttributeNormal
                                                   : 0;
        struct stat link {};
        if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
            attributes |= FileAttributeReparsePoint;
        entries.push_back({name, attributes});
    }
    return entries;
}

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
        // Links count as what they point to, as on Windows a link to a folder is walked.
        struct stat status {};
        unsigned long attributes = 0;
        if (stat((prefix + name).c_str(), &status) == 0)
            attributes = S_ISDIR(status.st_mode) ? FileAttributeDirectory
                         : S_ISREG(status.st_mode) ? FileAttributeNormal
                                                   : 0;
        entries.push_back({name, attributes});
    }
    return entries;
}

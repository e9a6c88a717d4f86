#pragma once
// The folders a discovery walk has been in, by what the file system knows them by, so that a link
// or junction back to a folder above never takes the walk round again.
#include <set>
#include <string>

class IFolderLister;

class TVisitedFolders {
public:
    explicit TVisitedFolders(IFolderLister& folders) : FFolders(folders) {}
    // True the first time the folder is met. A folder whose identity the system does not give
    // counts as new; the walk's depth bound still holds for it.
    bool FirstVisit(const std::string& folder);

private:
    IFolderLister& FFolders;
    std::set<std::string> FSeen;
};

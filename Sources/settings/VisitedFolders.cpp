/*
 * Records each folder by the identity the file system gives it; set insertion tells whether that
 * identity is new.
 */
#include "settings/VisitedFolders.h"

#include "platform/FolderLister.h"

bool TVisitedFolders::FirstVisit(const std::string& folder)
{
    const std::string identity = FFolders.Identity(folder);
    return identity.empty() || FSeen.insert(identity).second;
}

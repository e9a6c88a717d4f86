/*
 * Keeps the path in one function-local string, empty until it is first set.
 */
#include "core/ProgramIdentity.h"

namespace {

std::string& OwnPath()
{
    static std::string path;
    return path;
}

}  // namespace

void SetOwnExecutablePath(const std::string& path)
{
    OwnPath() = path;
}

const std::string& OwnExecutablePath()
{
    return OwnPath();
}

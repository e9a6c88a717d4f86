#pragma once
// The readable name of an executable, shown beside its path in the add wizard.
#include <string>

class IProgramShell;

// The first non-empty trimmed text of the version resource's FileDescription, ProductName and
// InternalName; the file name without its extension when all are empty or there is no resource.
std::string ProgramCaption(IProgramShell& shell, const std::string& file);

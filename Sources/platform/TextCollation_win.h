#pragma once
// The user's locale rules for CollateText. Windows only.

// Makes CollateText compare by CompareStringEx with the user's default locale, ignoring case.
// Called once at start-up, before any list is filled.
void InstallWindowsTextCollation();

#pragma once
#include "core/FileContents.h"

// The real file system of this build.
IFileContents& SystemFileContents();

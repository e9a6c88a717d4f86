#pragma once
// Text that stays readable on the window's background: colours are Windows RGB values
// (0x00BBGGRR), as the appearance stores them.
#include "skin/SkinPixels.h"

// The picture's mean colour as it shows over the colour behind it, from at most 64 x 64 evenly
// spread pixels, so a photo costs the same as an icon.
int AverageColor(const TPixelImage& picture, int behind);

// The contrast ratio of two colours by their relative luminance, from 1 (equal) to 21 (black on
// white).
double ContrastRatio(int first, int second);

// The text colour as it is when it stands out from the background at least as much as large text
// needs (3:1); else black or white, whichever stands out more.
int ReadableTextColor(int text, int background);

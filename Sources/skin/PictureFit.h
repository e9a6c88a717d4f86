#pragma once
// The size a picture is decoded at: whatever its file says, never more than the screen can show.

struct TPictureSize {
    int Width = 0, Height = 0;
    bool operator==(const TPictureSize&) const = default;
};

// The picture's size scaled down, keeping its proportions, to fit within bound; a picture that
// fits already keeps its size. No side shrinks below one pixel. A bound with a side of zero or less
// bounds nothing.
TPictureSize FitPicture(TPictureSize picture, TPictureSize bound);

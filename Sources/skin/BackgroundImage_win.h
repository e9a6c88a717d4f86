#pragma once
// The background picture shared by every skinned window: the appearance value Image, loaded on
// the first request and again whenever Image is set, at most at the size of the largest monitor.
class TPicture;

// Null when Image is empty, names a missing file or is not a picture.
const TPicture* BackgroundImage();
// Program end.
void FreeBackgroundImage();

#pragma once
// The system's colour, file-open and file-save dialogs as the windows use them, behind an interface so that
// a window's logic can be tested with a stand-in.
#include <optional>
#include <string>

// What the file-open dialog offers. Filter is a list of "description|patterns" pairs joined by
// '|', as "Executable Files|*.exe"; InitialFolder empty starts where the system likes.
struct TOpenFileRequest {
    std::string Filter;
    std::string DefaultExtension;
    std::string InitialFolder;
};

// The pictures the skin can show as a background.
inline constexpr char PictureFileFilter[] =
    "All pictures (*.png;*.jpg;*.jpeg;*.gif;*.bmp;*.ico)|*.png;*.jpg;*.jpeg;*.gif;*.bmp;*.ico|"
    "PNG pictures (*.png)|*.png|JPEG pictures (*.jpg;*.jpeg)|*.jpg;*.jpeg|GIF pictures (*.gif)|*.gif|"
    "Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico";

class TCommonDialogs {
public:
    virtual ~TCommonDialogs() = default;
    // The colour the user confirmed (a Windows RGB value), starting from initial; none on cancel.
    virtual std::optional<int> SelectColor(int initial) = 0;
    // The full path of the file the user confirmed; none on cancel.
    virtual std::optional<std::string> OpenFile(const TOpenFileRequest& request) = 0;
};

// What the file-save dialog offers: the filter and default extension as for opening, and the
// file name it suggests.
struct TSaveFileRequest {
    std::string Filter;
    std::string DefaultExtension;
    std::string FileName;
};

class TSaveFileDialog {
public:
    virtual ~TSaveFileDialog() = default;
    // The full path the user confirmed (after agreeing to replace a file that is there); none on
    // cancel.
    virtual std::optional<std::string> SaveFile(const TSaveFileRequest& request) = 0;
};

// The filter as the system's dialog takes it: every description and every pattern ends in a NUL,
// and one more NUL ends the list. A description without patterns is left out.
std::string SystemFileFilter(const std::string& filter);

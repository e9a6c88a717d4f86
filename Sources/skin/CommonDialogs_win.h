#pragma once
// The system's colour, file-open and file-save dialogs over a skinned window: owned by it, and with its
// rounded outline and combo clipping applied again before and after, which the system's modal
// loop and the window's disabling can undo.
#include <windows.h>

#include <array>

#include "skin/CommonDialogs.h"

class TfrmBase;

class TSkinCommonDialogs : public TCommonDialogs, public TSaveFileDialog {
public:
    explicit TSkinCommonDialogs(TfrmBase& owner) : FOwner(owner) {}

    std::optional<int> SelectColor(int initial) override;
    std::optional<std::string> OpenFile(const TOpenFileRequest& request) override;
    std::optional<std::string> SaveFile(const TSaveFileRequest& request) override;

private:
    struct TFileDialogFields {
        std::string Filter;
        std::string DefaultExtension;
        std::string InitialFolder;
        std::string FileName;
    };
    // The open or save dialog (the function's name in comdlg32) with the flags of its kind.
    std::optional<std::string> RunFileDialog(const TFileDialogFields& fields, DWORD flags, const char* function);

    TfrmBase& FOwner;
    // The user's own colours of the colour dialog, kept from one use to the next.
    std::array<COLORREF, 16> FCustomColors{};
};

#pragma once
// The system's colour and file-open dialogs over a skinned window: owned by it, and with its
// rounded outline and combo clipping applied again before and after, which the system's modal
// loop and the window's disabling can undo.
#include <windows.h>

#include <array>

#include "skin/CommonDialogs.h"

class TfrmBase;

class TSkinCommonDialogs : public TCommonDialogs {
public:
    explicit TSkinCommonDialogs(TfrmBase& owner) : FOwner(owner) {}

    std::optional<int> SelectColor(int initial) override;
    std::optional<std::string> OpenFile(const TOpenFileRequest& request) override;

private:
    TfrmBase& FOwner;
    // The user's own colours of the colour dialog, kept from one use to the next.
    std::array<COLORREF, 16> FCustomColors{};
};

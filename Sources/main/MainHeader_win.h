#pragma once
// The main window's header: the time display (title, value and the link that switches the mode),
// the focus display that replaces it while focus mode runs, and the header's buttons.
#include <functional>
#include <string>

#include "main/FocusMode.h"
#include "main/HeaderTime.h"
#include "skin/BaseFRM.h"

struct TMainHeaderActions {
    std::function<void()> OnTimeLink;
    std::function<void()> OnFocusTimeLink;
    std::function<void()> OnFocus;
    std::function<void()> OnView;
    std::function<void()> OnTools;
    std::function<void()> OnMinimize;
};

class TMainHeader {
public:
    // Adds the header's controls to the window, whose caption bar it shares.
    TMainHeader(TfrmBase& form, TMainHeaderActions actions);
    TMainHeader(const TMainHeader&) = delete;
    TMainHeader& operator=(const TMainHeader&) = delete;

    // The texts of the mode and its value; the panel fits the title and the value.
    void ShowTime(TTimeDisplayMode mode, const std::string& value);
    // Only the value changes, e.g. at each tick of the time timer.
    void UpdateTimeLabel(const std::string& value);
    // The focus display in place of the time display and the focus button, or back.
    void ShowFocusDisplay(bool show);
    // What focus mode shows: its display or the normal one, with the focus title, time and link.
    void ShowFocus(const TFocusHeader& focus);

    // Where the body of the window may start, below the header.
    static constexpr int Bottom = 78;
    // The caption bar's buttons, and the "View Mode" button among them, in designed pixels.
    static constexpr int ButtonTop = 8, ButtonHeight = 24, IconButtonWidth = 26, ViewLeft = 227;

    TImagePanel* pnlMain_TimeOnline;
    TLabel* lblMain_TimeTitle;
    TLabel* lblMain_Time;
    TLabel* lblMain_TimeLink;
    TImagePanel* pnlMain_FocusTime;
    TLabel* lblMain_FocusTimeTitle;
    TLabel* lblMain_FocusTime;
    TLabel* lblMain_FocusModeTimeLink;
    TImageButton* btnFocus;
    TImageButton* btnView;
    TImageButton* btnLinks;
    TImageButton* btnMinimize;

private:
    TImageButton& AddIconButton(const wchar_t* glyph, int left, const char* hint, std::function<void()> onClick);
    void LayOut();

    TfrmBase& FForm;
};

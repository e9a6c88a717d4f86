/*
 * Builds the main window's header controls on the form and keeps the time row's layout in step
 * with its texts. The constructor narrows the caption label, creates the focus button and three
 * icon buttons, then two rows at the same place: the time row, whose bounds LayOut recomputes from
 * measured text widths, and the focus row, placed once at fixed bounds. ShowTime and
 * UpdateTimeLabel change the time texts and lay the row out again, ShowFocusDisplay swaps which
 * row is visible, and ShowFocus fills the focus row before swapping. The other public methods
 * dereference the control pointers, so they rely on the constructor having set them.
 */
#include "main/MainHeader_win.h"

#include "skin/SkinArt.h"
#include "skin/SkinDrawing_win.h"

namespace {

// The caption bar holds the title and the buttons; the time row lies under it.
constexpr int IconButtonSide = 8;
constexpr int FocusLeft = 161, FocusWidth = 60;
constexpr int LinksLeft = 255, MinimizeLeft = 283;
// 161 - 44 = 117 pixels, so the caption label stops short of the focus button's left edge.
constexpr int CaptionWidth = FocusLeft - 44;
// Both rows share this top and height, so they overlap and only one of them is visible at a time.
constexpr int RowTop = 46, RowHeight = 28;
constexpr int PanelLeft = 7, TitleInset = 10, LinkGap = 8, RowRight = 312;

const TFont TitleFont{L"Arial", 13, true, false};
const TFont ValueFont{L"Arial", 15, true, false};
const TFont LinkFont{L"Arial", 12, false, true};

// The width of a single line of text in designed pixels.

TLabel& AddRowLabel(TfrmBase& form, const std::string& caption, const TFont& font)
{
    // Left and width start at 0; LayOut sizes the time row's labels, and the constructor sizes the
    // focus row's labels.
    TLabel& label = form.AddLabel(caption, 0, RowTop, 0, RowHeight);
    label.SetFont(font);
    label.SetVerticalCenter(true);
    return label;
}

}  // namespace

TMainHeader::TMainHeader(TfrmBase& form, TMainHeaderActions actions) : FForm(form)
{
    // Keeps the caption's left edge but makes it fill the header panel's height from the top.
    form.lblCaption->SetBounds(form.lblCaption->Left(), 0, CaptionWidth, form.pnlHeader->Height());
    // A plain form button rather than an icon button; ShowFocusDisplay hides it while the focus
    // display shows.
    btnFocus = &form.AddButton("Focus", FocusLeft, ButtonTop, FocusWidth, ButtonHeight, std::move(actions.OnFocus));
    btnView = &AddIconButton(SkinArt::GlyphView, ViewLeft, "View Mode", std::move(actions.OnView));
    btnLinks = &AddIconButton(SkinArt::GlyphTools, LinksLeft, "Tools", std::move(actions.OnTools));
    btnMinimize = &AddIconButton(SkinArt::GlyphMinimize, MinimizeLeft, "Minimize", std::move(actions.OnMinimize));

    // Each handler in actions is moved exactly once, into the control it belongs to.
    pnlMain_TimeOnline = &form.Add<TImagePanel>(ResourcePicture(SkinArt::ListHeader));
    lblMain_TimeTitle = &AddRowLabel(form, "Time on List:", TitleFont);
    lblMain_Time = &AddRowLabel(form, "", ValueFont);
    lblMain_TimeLink = &AddRowLabel(form, "Show Time to Limit", LinkFont);
    lblMain_TimeLink->SetLink(true);
    lblMain_TimeLink->OnClick = std::move(actions.OnTimeLink);

    pnlMain_FocusTime = &form.Add<TImagePanel>(ResourcePicture(SkinArt::ListHeader));
    lblMain_FocusTimeTitle = &AddRowLabel(form, "Focus Started:", TitleFont);
    lblMain_FocusTime = &AddRowLabel(form, "", ValueFont);
    lblMain_FocusModeTimeLink = &AddRowLabel(form, "Show Focus End Time", LinkFont);
    lblMain_FocusModeTimeLink->SetLink(true);
    lblMain_FocusModeTimeLink->SetAlignment(TTextAlign::Right);
    lblMain_FocusModeTimeLink->OnClick = std::move(actions.OnFocusTimeLink);
    for (TImagePanel* panel : {pnlMain_TimeOnline, pnlMain_FocusTime})
        panel->SetSides(IconButtonSide, IconButtonSide);
    // Fixed focus row: panel 7 to 312 (305 wide), title at 17 (100 wide), value at 123 (60 wide),
    // link at 177 with width 312 - 7 - 170 - 10 = 125, right-aligned so its text ends 10 pixels
    // short of the row's end.
    pnlMain_FocusTime->SetBounds(PanelLeft, RowTop, RowRight - PanelLeft, RowHeight);
    lblMain_FocusTimeTitle->SetBounds(PanelLeft + TitleInset, RowTop, 100, RowHeight);
    lblMain_FocusTime->SetBounds(PanelLeft + TitleInset + 106, RowTop, 60, RowHeight);
    lblMain_FocusModeTimeLink->SetBounds(PanelLeft + 170, RowTop, RowRight - PanelLeft - 170 - TitleInset, RowHeight);
    // The header starts with the time display; LayOut then sizes the time row for an empty value.
    ShowFocusDisplay(false);
    LayOut();
}

TImageButton& TMainHeader::AddIconButton(const wchar_t* glyph, int left, const char* hint,
                                         std::function<void()> onClick)
{
    TImageButton& button = FForm.Add<TImageButton>();
    button.SetBackgrounds(ResourcePicture(SkinArt::IconButton), ResourcePicture(SkinArt::IconButtonHover),
                          ResourcePicture(SkinArt::IconButtonPressed));
    button.SetSides(IconButtonSide, IconButtonSide);
    button.SetPicture(ResourcePicture(glyph));
    button.SetBounds(left, ButtonTop, IconButtonWidth, ButtonHeight);
    button.SetHint(hint);
    button.OnClick = std::move(onClick);
    return button;
}

void TMainHeader::ShowTime(TTimeDisplayMode mode, const std::string& value)
{
    // HeaderCaptions gives the title and link texts for the mode.
    const THeaderCaptions captions = HeaderCaptions(mode);
    lblMain_TimeTitle->SetCaption(captions.Title);
    lblMain_TimeLink->SetCaption(captions.Link);
    // The value goes through UpdateTimeLabel, which lays the row out again only when the value
    // text differs.
    UpdateTimeLabel(value);
}

void TMainHeader::UpdateTimeLabel(const std::string& value)
{
    // An unchanged value skips the caption update, the layout and the repaint, which keeps
    // frequent ticks cheap.
    if (lblMain_Time->Caption() == value)
        return;
    lblMain_Time->SetCaption(value);
    LayOut();
}

void TMainHeader::LayOut()
{
    const int titleLeft = PanelLeft + TitleInset;
    // Widths are measured in designed pixels, matching the designed bounds set below.
    const int titleWidth = DesignedTextWidth(lblMain_TimeTitle->Font(), lblMain_TimeTitle->Caption());
    const int valueWidth = DesignedTextWidth(lblMain_Time->Font(), lblMain_Time->Caption());
    const THeaderLayout layout = HeaderLayout(titleLeft, titleWidth, valueWidth);
    pnlMain_TimeOnline->SetBounds(PanelLeft, RowTop, layout.PanelWidth, RowHeight);
    lblMain_TimeTitle->SetBounds(titleLeft, RowTop, titleWidth, RowHeight);
    // Two pixels wider than the measured text.
    lblMain_Time->SetBounds(layout.ValueLeft, RowTop, valueWidth + 2, RowHeight);
    // The link starts 8 pixels after the panel and runs to RowRight; with a panel 150 wide,
    // linkLeft = 7 + 150 + 8 = 165 and its width is 312 - 165 = 147.
    const int linkLeft = PanelLeft + layout.PanelWidth + LinkGap;
    lblMain_TimeLink->SetBounds(linkLeft, RowTop, RowRight - linkLeft, RowHeight);
    FForm.Invalidate();
}

void TMainHeader::ShowFocusDisplay(bool show)
{
    // The first group shows exactly when the second hides; btnFocus is in the second group, so the
    // focus button disappears during the focus display.
    for (TGraphicControl* control :
         {static_cast<TGraphicControl*>(lblMain_FocusTime), static_cast<TGraphicControl*>(lblMain_FocusTimeTitle),
          static_cast<TGraphicControl*>(pnlMain_FocusTime), static_cast<TGraphicControl*>(lblMain_FocusModeTimeLink)})
        control->SetVisible(show);
    for (TGraphicControl* control :
         {static_cast<TGraphicControl*>(lblMain_TimeLink), static_cast<TGraphicControl*>(lblMain_TimeTitle),
          static_cast<TGraphicControl*>(lblMain_Time), static_cast<TGraphicControl*>(pnlMain_TimeOnline),
          static_cast<TGraphicControl*>(btnFocus)})
        control->SetVisible(!show);
}

void TMainHeader::ShowFocus(const TFocusHeader& focus)
{
    lblMain_FocusTimeTitle->SetCaption(focus.Title);
    lblMain_FocusTime->SetCaption(focus.Time);
    lblMain_FocusModeTimeLink->SetCaption(focus.Link);
    // Visibility follows focus.FocusDisplay, so the same call can also return to the time display
    // while updating the focus captions.
    ShowFocusDisplay(focus.FocusDisplay);
    FForm.Invalidate();
}

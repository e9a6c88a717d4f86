/*
 * Builds the "Block Mode" dialog in code at designed positions and gives back the chosen time
 * through RunFocusDialog. The second line is one label holding the whole sentence. The link label
 * lies over its words "your list", and the time entry sits just past the sentence's measured
 * width, so these positions all rest on DesignedTextWidth with the same font. OK checks and parses
 * the entry before closing. The working-list pointer that RunFocusDialog sets is what the link
 * passes to the callback.
 */
#include "main/FocusSettingsFRM.h"

#include <utility>

#include "skin/MaskEdit_win.h"
#include "skin/SkinDrawing_win.h"
#include "skin/TimeLimitEntry.h"
#include "skin/WindowText_win.h"

namespace {

constexpr int FormWidth = 360, FormHeight = 190;
constexpr int TextLeft = 20, LineHeight = 16;
constexpr int FirstLineTop = 50, SecondLineTop = 76;
constexpr int EntryWidth = 48, EntryHeight = 22;
// Text measured at 96 DPI runs a little wider at other scales; the gap keeps the entry off it.
constexpr int EntryGap = 4;

const char* const OnYourListText = "on your list for ";
const char* const BeforeLinkText = "on ";
const char* const LinkText = "your list";

}  // namespace

TfrmFocusSettings::TfrmFocusSettings(HWND owner, std::function<void(TMonitoredList&)> onYourList)
    : TfrmBase(owner, "Block Mode", FormWidth, FormHeight), FOnYourList(std::move(onYourList))
{
    lblBlockAll = &AddLabel("Block all sites and applications", TextLeft, FirstLineTop, FormWidth - 2 * TextLeft,
                            LineHeight);
    // The sentence goes on in one label; the link lies over its words "your list".
    lblOnYourList = &AddLabel(OnYourListText, TextLeft, SecondLineTop, 0, LineHeight);
    const int sentenceWidth = DesignedTextWidth(lblOnYourList->Font(), OnYourListText);
    lblOnYourList->SetBounds(TextLeft, SecondLineTop, sentenceWidth, LineHeight);
    // The link starts at the measured width of "on ", the words before "your list" in the
    // sentence, and is exactly as wide as "your list".
    lblAppWizardLink = &AddLabel(LinkText, TextLeft + DesignedTextWidth(lblOnYourList->Font(), BeforeLinkText), SecondLineTop,
                                 DesignedTextWidth(lblOnYourList->Font(), LinkText), LineHeight);
    lblAppWizardLink->SetLink(true);
    lblAppWizardLink->OnClick = [this] { lblAppWizardLinkClick(); };

    // The entry's left edge follows the measured sentence, so a longer sentence text moves the
    // entry, and the hours label after it, to the right.
    const int entryLeft = TextLeft + sentenceWidth + EntryGap;
    medTimeLimit = AddMaskEdit("00:00;1;_", entryLeft, SecondLineTop - 3, EntryWidth, EntryHeight);
    lblHoursMinutes = &AddLabel("hours:minutes", entryLeft + EntryWidth + 6, SecondLineTop, 100, LineHeight);
    lblNote = &AddLabel("Once started, this mode cannot be stopped until the time you have set runs out.", TextLeft,
                        SecondLineTop + 28, FormWidth - 2 * TextLeft, 2 * LineHeight);
    lblNote->SetWordWrap(true);

    const TOkCancelButtons buttons = AddOkCancelButtons(FormWidth, FormHeight, [this] { btnOkClick(); });
    btnOk = buttons.Ok;
    btnCancel = buttons.Cancel;
}

bool TfrmFocusSettings::RunFocusDialog(TMonitoredList& work, TDateTime& duration)
{
    FWork = &work;
    // The entry is reset on each run, so every dialog opens at 00:00.
    SetControlText(medTimeLimit, "00:00");
    if (ShowModal() != TModalResult::Ok)
        return false;
    // The duration is written only on OK; after a cancel the caller's variable is left untouched.
    duration = FDuration;
    return true;
}

void TfrmFocusSettings::btnOkClick()
{
    if (!CheckTimeLimit(medTimeLimit))
        return;
    // The entry has passed CheckTimeLimit, so its parsed time of day is taken as the duration in
    // days; 01:30 gives 1.5/24.
    FDuration = ParseTimeOfDay(FieldValue(medTimeLimit), UserFormatSettings()).value();
    Close(TModalResult::Ok);
}

void TfrmFocusSettings::lblAppWizardLinkClick()
{
    // A click before RunFocusDialog has set the list, or with no callback given, does nothing.
    if (FWork && FOnYourList)
        FOnYourList(*FWork);
}

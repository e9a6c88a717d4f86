/*
 * Keeps one tooltip window's tools in step with a window's graphic controls. Update gathers the
 * wanted tools and compares them with FTools by control address. It sends only the delete, add,
 * rectangle and text messages needed, and creates the tooltip lazily through EnsureTooltip. Send
 * fills one TTTOOLINFOW for any of these messages.
 */
#include "skin/ControlHints_win.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/OSError_win.h"
#include "platform/SystemLibrary_win.h"
#include "platform/WinText.h"
#include "skin/ImageControls_win.h"

void TControlHints::EnsureTooltip()
{
    if (FTooltip)
        return;
    // Static, so the common control classes are registered once per process, on the first call
    // that needs a tooltip; the result is not checked.
    static const bool registered = [] {
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
        return SystemFunction<decltype(InitCommonControlsEx)>(L"comctl32.dll", "InitCommonControlsEx")(&classes) != FALSE;
    }();
    (void)registered;
    // Always shown, also while the window is not active: the main window rarely is.
    FTooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, FWindow, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (!FTooltip)
        RaiseLastOSError();
}

void TControlHints::Send(UINT message, const TTool& tool) const
{
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    // The tooltip watches the window's mouse messages itself.
    info.uFlags = TTF_SUBCLASS;
    info.hwnd = FWindow;
    // The control's address is the tool's id, and with hwnd it names the tool in every later
    // message. A control therefore keeps the same tool only while it keeps its address.
    info.uId = reinterpret_cast<UINT_PTR>(tool.Control);
    info.rect = tool.Bounds;
    info.lpszText = const_cast<wchar_t*>(tool.Text.c_str());
    // lpszText points into tool.Text, which lives through this synchronous call.
    SendMessageW(FTooltip, message, 0, reinterpret_cast<LPARAM>(&info));
}

void TControlHints::Update(HWND window, const std::vector<std::unique_ptr<TGraphicControl>>& controls)
{
    FWindow = window;
    std::vector<TTool> wanted;
    for (const auto& control : controls) {
        if (control->Showing() && !control->Hint().empty())
            wanted.push_back({control.get(), control->DeviceRect(), Widen(control->Hint())});
    }
    // With no hint and no tooltip yet, nothing is created. Once made, the tooltip stays so later
    // calls can delete its tools.
    if (wanted.empty() && !FTooltip)
        return;
    EnsureTooltip();
    const auto find = [](const std::vector<TTool>& tools, const TGraphicControl* control) {
        return std::find_if(tools.begin(), tools.end(),
                            [control](const TTool& tool) { return tool.Control == control; });
    };
    // For example, FTools {A, B} and wanted {B at new bounds, C} give: delete A, TTM_NEWTOOLRECTW
    // for B, add C.
    for (const TTool& tool : FTools) {
        if (find(wanted, tool.Control) == wanted.end())
            Send(TTM_DELTOOLW, tool);
    }
    for (const TTool& tool : wanted) {
        const auto known = find(FTools, tool.Control);
        if (known == FTools.end()) {
            Send(TTM_ADDTOOLW, tool);
            continue;
        }
        if (!EqualRect(&known->Bounds, &tool.Bounds))
            Send(TTM_NEWTOOLRECTW, tool);
        if (known->Text != tool.Text)
            Send(TTM_UPDATETIPTEXTW, tool);
    }
    FTools = std::move(wanted);
}

#include "main/TrayIcon_win.h"

#include <shellapi.h>

#include <cwchar>
#include <iterator>

#include "platform/WinText.h"
#include "skin/SkinArt.h"

static_assert(TrayField::Message == NIF_MESSAGE && TrayField::Icon == NIF_ICON && TrayField::Tip == NIF_TIP &&
              TrayField::Info == NIF_INFO);
static_assert(TrayTipUnits == std::size(NOTIFYICONDATAW{}.szTip) &&
              TrayInfoTitleUnits == std::size(NOTIFYICONDATAW{}.szInfoTitle) &&
              TrayInfoUnits == std::size(NOTIFYICONDATAW{}.szInfo));

namespace {

template <std::size_t N>
void CopyField(wchar_t (&field)[N], const std::string& text)
{
    // The request is cut to fit already; the copy still never overruns the field.
    wcsncpy_s(field, N, Widen(text).c_str(), _TRUNCATE);
}

HICON ApplicationIcon()
{
    // Shared: the system keeps the icon, nothing to destroy.
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), SkinArt::ProgramIcon, IMAGE_ICON,
                                         GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
}

UINT TaskbarCreatedMessage()
{
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

}  // namespace

TTrayIcon::TTrayIcon(HWND window, const std::string& tip) : FWindow(window), FTip(tip)
{
    // Registered before the icon exists, so that no broadcast of a restarted shell is missed.
    TaskbarCreatedMessage();
    FAdded = Send(NIM_ADD, TrayAddRequest(FTip));
}

TTrayIcon::~TTrayIcon()
{
    if (FAdded)
        Send(NIM_DELETE, {});
}

bool TTrayIcon::Send(DWORD command, const TTrayIconRequest& request)
{
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = FWindow;
    data.uID = 0;
    data.uFlags = request.Flags;
    if (request.Flags & NIF_MESSAGE)
        data.uCallbackMessage = CallbackMessage;
    if (request.Flags & NIF_ICON)
        data.hIcon = ApplicationIcon();
    CopyField(data.szTip, request.Tip);
    CopyField(data.szInfoTitle, request.InfoTitle);
    CopyField(data.szInfo, request.Info);
    if (request.Flags & NIF_INFO)
        data.dwInfoFlags = NIIF_INFO;
    return Shell_NotifyIconW(command, &data) != FALSE;
}

bool TTrayIcon::TaskbarCreated(UINT message)
{
    if (message == 0 || message != TaskbarCreatedMessage())
        return false;
    // The new shell knows no icon of ours; adding over one that survived only fails.
    FAdded = Send(NIM_ADD, TrayAddRequest(FTip)) || Send(NIM_MODIFY, TrayAddRequest(FTip));
    return true;
}

bool TTrayIcon::UpdateTip(const std::string& tip, TDateTime now)
{
    if (!FThrottle.Accept(tip, now))
        return false;
    FTip = tip;
    return Send(NIM_MODIFY, TrayTipRequest(FTip));
}

bool TTrayIcon::ShowBalloon(const std::string& title, const std::string& text)
{
    return Send(NIM_MODIFY, TrayBalloonRequest(title, text));
}

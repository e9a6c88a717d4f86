/*
 * WebBrowser returns the installed browser when one is set, else a shared one that opens the
 * address through the shell's "open".
 */
#include "platform/WebBrowser_win.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/ComFunctions_win.h"
#include "platform/WinText.h"

namespace {

class TShellWebBrowser : public IWebBrowser {
public:
    void OpenPage(const std::string& url) override
    {
        JoinThreadApartment();
        ShellExecuteW(nullptr, L"open", Widen(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
};

IWebBrowser*& Installed()
{
    // Only the pointer is kept, so whoever installs a browser must keep it alive until it is
    // replaced or cleared.
    static IWebBrowser* browser = nullptr;
    return browser;
}

}  // namespace

IWebBrowser& WebBrowser()
{
    static TShellWebBrowser shell;
    return Installed() ? *Installed() : shell;
}

void SetWebBrowser(IWebBrowser* browser)
{
    Installed() = browser;
}

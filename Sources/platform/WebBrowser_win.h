#pragma once
// Opening a web page in the user's default browser.
#include <string>

class IWebBrowser {
public:
    virtual ~IWebBrowser() = default;
    virtual void OpenPage(const std::string& url) = 0;
};

// The shell's "open" of the address, shown normally, unless another browser is installed.
IWebBrowser& WebBrowser();
// nullptr restores the shell's.
void SetWebBrowser(IWebBrowser* browser);

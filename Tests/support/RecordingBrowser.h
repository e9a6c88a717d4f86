#pragma once
// A web browser that notes the pages the program asks it to open instead of opening them; the
// program's browser while it lives.
#include <string>
#include <vector>

#include "platform/WebBrowser_win.h"

class TRecordingBrowser : public IWebBrowser {
public:
    TRecordingBrowser() { SetWebBrowser(this); }
    ~TRecordingBrowser() override { SetWebBrowser(nullptr); }
    TRecordingBrowser(const TRecordingBrowser&) = delete;
    TRecordingBrowser& operator=(const TRecordingBrowser&) = delete;

    void OpenPage(const std::string& url) override { Opened.push_back(url); }
    std::vector<std::string> Opened;
};

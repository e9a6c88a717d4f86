#pragma once
// A web browser that notes the pages the program asks it to open instead of opening them.
#include <string>
#include <vector>

#include "platform/WebBrowser_win.h"

class TRecordingBrowser : public IWebBrowser {
public:
    void OpenPage(const std::string& url) override { Opened.push_back(url); }
    std::vector<std::string> Opened;
};

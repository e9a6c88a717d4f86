#include "monitor/BrowserReader.h"

#include <algorithm>
#include <utility>

#include "core/AsciiText.h"
#include "core/CallbackGuard.h"
#include "core/ErrorLog.h"
#include "monitor/AccessibleWalk.h"
#include "monitor/AddressText.h"
#include "platform/SystemActions.h"

namespace {

using namespace Accessibility;

constexpr std::uint8_t AppTypeInternetExplorer = 1;
constexpr std::uint8_t AppTypeFirefox = 2;
constexpr std::uint8_t AppTypeChrome = 3;
constexpr std::uint8_t AppTypeOpera = 4;

constexpr int FirefoxMaxDepth = 4;
constexpr int OperaMaxDepth = 8;
// The address element of an older Opera: focusable and hot-tracked, nothing else.
constexpr long OperaAddressState = StateFocusable | StateHotTracked;
// The system's ANSI code page, for the conversion of accessible values.
constexpr unsigned CodePageAnsi = 0;

struct TPresentDayBrowser {
    const char* ClassName;
    const char* ExecutableName;
    std::uint8_t AppType;
};

// The Chromium family shares Chrome's window class; other programs built on Chromium do as well,
// so the executable tells the browsers apart from them, and Opera from Chrome.
constexpr TPresentDayBrowser PresentDayBrowsers[] = {
    {"Chrome_WidgetWin_1", "chrome.exe", AppTypeChrome},   {"Chrome_WidgetWin_1", "msedge.exe", AppTypeChrome},
    {"Chrome_WidgetWin_1", "brave.exe", AppTypeChrome},    {"Chrome_WidgetWin_1", "vivaldi.exe", AppTypeChrome},
    {"Chrome_WidgetWin_1", "opera.exe", AppTypeOpera},     {"MozillaWindowClass", "firefox.exe", AppTypeFirefox},
};

std::string FileNameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string WindowClassName(IDesktop& desktop, TWindowHandle window)
{
    return desktop.ClassName(window);
}

std::optional<std::uint8_t> PresentDayBrowserType(const std::string& className, const std::string& executableName)
{
    const std::string executable = LowerCaseAscii(executableName);
    for (const TPresentDayBrowser& browser : PresentDayBrowsers)
        if (className == browser.ClassName && executable == browser.ExecutableName)
            return browser.AppType;
    return std::nullopt;
}

TBrowserReader::TBrowserReader(IAccessibility& accessibility, ISystemActions& actions)
    : FAccessibility(accessibility), FActions(actions)
{
}

bool TBrowserReader::ExamineChildWindow(TZadoviZeroZirizudovar& scanner, TWindowHandle child)
{
    IDesktop& desktop = scanner.Desktop();
    const std::string className = WindowClassName(desktop, child);
    if (className == "MozillaWindowClass") {
        scanner.AppType = AppTypeFirefox;
        ReadByWalk(scanner, child, FirefoxMaxDepth);
        return false;
    }
    if (className == "OperaWindowClass") {
        scanner.AppType = AppTypeOpera;
        ReadByWalk(scanner, child, OperaMaxDepth);
        return false;
    }
    if (className == "Chrome_AutocompleteEditView") {
        scanner.AppType = AppTypeChrome;
        scanner.BrowserUrl = TextOf(desktop, child);
        return false;
    }
    if (className == "Edit" && scanner.AppType == AppTypeInternetExplorer) {
        if (scanner.BrowserUrl.empty())
            scanner.BrowserUrl = TextOf(desktop, child);
        return false;
    }
    // Internet Explorer's classic layout has its address in a combo box of the frame's rebar; the
    // combo box's own edit control comes after it.
    if (className == "AddressDisplay Control" || className == "Address Band Root" ||
        (className == "ComboBoxEx32" && WindowClassName(desktop, scanner.Window) == "IEFrame")) {
        scanner.AppType = AppTypeInternetExplorer;
        return true;
    }
    return true;
}

void TBrowserReader::AfterChildWindows(TZadoviZeroZirizudovar& scanner, TWindowHandle window)
{
    if (!scanner.BrowserUrl.empty())
        return;
    IDesktop& desktop = scanner.Desktop();
    std::string executable = FileNameOf(scanner.AppName);
    // An executable on a volume without a drive letter still has its name.
    if (scanner.AppName.empty())
        executable = FileNameOf(desktop.ProcessImage(desktop.WindowProcessId(window)).DevicePath);
    const std::optional<std::uint8_t> type = PresentDayBrowserType(WindowClassName(desktop, window), executable);
    if (!type)
        return;
    scanner.AppType = *type;
    // A browser that fails its walk must not end the examination: in close-matching mode the
    // windows after it would not be looked at.
    GuardCallback(OpWindowAccessibleInfoEnum, [&] { scanner.BrowserUrl = ReadAddressBar(desktop, window); });
}

bool TBrowserReader::OnWindowAccessibleInfoEnum(IAccessibleNode& node, TZadoviZeroZirizudovar& scanner, int)
{
    bool goOn = true;
    // A failing object is passed over: the walk goes on with the next one.
    GuardCallback(OpWindowAccessibleInfoEnum, [&] {
        const std::optional<long> role = node.Role();
        if (!role)
            return;
        const std::string text = FActions.WideToAnsi(node.Value(), CodePageAnsi);
        if (!HasUrlScheme(text) || *role != RoleText)
            return;
        if (scanner.AppType == AppTypeFirefox) {
            scanner.BrowserUrl = text;
            goOn = false;
        } else if (scanner.AppType == AppTypeOpera) {
            const std::optional<long> state = node.State();
            if (state && *state == OperaAddressState) {
                scanner.BrowserUrl = text;
                goOn = false;
            }
        }
    });
    return goOn;
}

// Each cross-process call costs, and a walk makes many: the element that gave the address is
// remembered, and at the next examination asked alone whether it still qualifies. A tree that held
// none is not walked again at each examination either.
void TBrowserReader::ReadByWalk(TZadoviZeroZirizudovar& scanner, TWindowHandle child, int maxDepth)
{
    IDesktop& desktop = scanner.Desktop();
    const unsigned long processId = desktop.WindowProcessId(child);
    if (!Answers(desktop, child))
        return;
    const std::string title = desktop.Title(scanner.Window);
    if (std::optional<TAddressElement> known = FWalkElements.Take(child, processId)) {
        if (known->Node ? !OnWindowAccessibleInfoEnum(*known->Node, scanner, 0) : !known->SearchDue(title)) {
            FWalkElements.Remember(std::move(*known));
            return;
        }
    }
    std::shared_ptr<IAccessibleNode> found;
    WalkAccessibleTree(
        FAccessibility, child,
        [&](const std::shared_ptr<IAccessibleNode>& node, int depth) {
            if (OnWindowAccessibleInfoEnum(*node, scanner, depth))
                return true;
            found = node;
            return false;
        },
        maxDepth);
    const int skips = found ? 0 : ClassicWalkRetryAfter;
    FWalkElements.Remember({child, processId, std::move(found), RoleText, title, skips});
}

std::string TBrowserReader::ReadAddressBar(IDesktop& desktop, TWindowHandle window)
{
    const unsigned long processId = desktop.WindowProcessId(window);
    if (!Answers(desktop, window))
        return {};
    const std::string title = desktop.Title(window);
    if (std::optional<TAddressElement> known = FAddressBars.Take(window, processId)) {
        if (known->Node) {
            // An object whose browser has gone, or which the browser has dropped, no longer answers
            // with its role: the bar is searched for again.
            const std::optional<long> role = known->Node->Role();
            if (role && *role == known->Role) {
                std::string address = AddressIn(*known->Node);
                FAddressBars.Remember(std::move(*known));
                return address;
            }
        } else if (!known->SearchDue(title)) {
            FAddressBars.Remember(std::move(*known));
            return {};
        }
    }
    TAddressElement found{window, processId, nullptr, 0, title, AddressBarRetryAfter};
    found.Node = FindAddressBar(window, found.Role);
    std::string address = found.Node ? AddressIn(*found.Node) : std::string();
    FAddressBars.Remember(std::move(found));
    return address;
}

std::shared_ptr<IAccessibleNode> TBrowserReader::FindAddressBar(TWindowHandle window, long& role)
{
    const std::shared_ptr<IAccessibleNode> root = FAccessibility.WindowObject(window, ObjIdClient);
    if (!root)
        return nullptr;
    std::shared_ptr<IAccessibleNode> found;
    // The roles from the root down to the object being visited.
    std::vector<long> path;
    const TWalkVisitor visit = [&](const std::shared_ptr<IAccessibleNode>& node, int depth) {
        path.resize(static_cast<std::size_t>(depth));
        const bool inToolbar = std::find(path.begin(), path.end(), RoleToolbar) != path.end();
        const long nodeRole = node->Role().value_or(-1);
        path.push_back(nodeRole);
        // The page is the site's own content, and the tab strip holds only tabs.
        if (nodeRole == RoleDocument || nodeRole == RolePageTabList)
            return TWalkStep::SkipChildren;
        if (inToolbar && (nodeRole == RoleText || nodeRole == RoleComboBox) &&
            (node->State().value_or(0) & (StateReadOnly | StateInvisible)) == 0) {
            found = node;
            role = nodeRole;
            return TWalkStep::Stop;
        }
        return TWalkStep::Continue;
    };
    WalkAccessibleNodes(root, visit, AddressBarMaxDepth, AddressBarElementBudget);
    return found;
}

std::string TBrowserReader::AddressIn(IAccessibleNode& bar)
{
    return AddressFromBarText(FActions.WideToAnsi(bar.Value(), CodePageAnsi));
}

bool TBrowserReader::Answers(IDesktop& desktop, TWindowHandle window)
{
    if (FHungWindows.StillHung(desktop, window))
        return false;
    if (FAccessibility.WindowAnswers(window))
        return true;
    FHungWindows.Found(desktop, window);
    return false;
}

std::string TBrowserReader::TextOf(IDesktop& desktop, TWindowHandle window)
{
    if (FHungWindows.StillHung(desktop, window))
        return {};
    std::optional<std::string> text = desktop.WindowText(window);
    if (!text) {
        FHungWindows.Found(desktop, window);
        return {};
    }
    return std::move(*text);
}

bool TBrowserReader::TAddressElement::SearchDue(const std::string& title)
{
    if (title != Title || SkipsLeft <= 0)
        return true;
    --SkipsLeft;
    return false;
}

std::optional<TBrowserReader::TAddressElement> TBrowserReader::TAddressMemory::Take(TWindowHandle window,
                                                                                    unsigned long processId)
{
    const auto known = std::find_if(FElements.begin(), FElements.end(), [&](const TAddressElement& e) {
        return e.Window == window && e.ProcessId == processId;
    });
    if (known == FElements.end())
        return std::nullopt;
    TAddressElement element = std::move(*known);
    FElements.erase(known);
    return element;
}

void TBrowserReader::TAddressMemory::Remember(TAddressElement element)
{
    FElements.insert(FElements.begin(), std::move(element));
    if (FElements.size() > AddressCacheSize)
        FElements.pop_back();
}

bool TBrowserReader::THungWindows::StillHung(IDesktop& desktop, TWindowHandle window)
{
    const unsigned long processId = desktop.WindowProcessId(window);
    const auto hung = std::find(FWindows.begin(), FWindows.end(), std::make_pair(window, processId));
    if (hung == FWindows.end())
        return false;
    if (!desktop.ProbeAnswered(window))
        return true;
    FWindows.erase(hung);
    return false;
}

void TBrowserReader::THungWindows::Found(IDesktop& desktop, TWindowHandle window)
{
    desktop.StartProbe(window);
    FWindows.insert(FWindows.begin(), {window, desktop.WindowProcessId(window)});
    if (FWindows.size() > AddressCacheSize)
        FWindows.pop_back();
}

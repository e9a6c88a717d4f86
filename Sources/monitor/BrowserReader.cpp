#include "monitor/BrowserReader.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>

#include "core/AsciiText.h"
#include "core/CallbackGuard.h"
#include "core/ErrorLog.h"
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

constexpr const char* UrlSchemes[] = {"http://", "https://", "ftp://", "ftps://"};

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

enum class TStep { Continue, SkipChildren, Stop };
using TStepVisitor = std::function<TStep(const std::shared_ptr<IAccessibleNode>& node, int depth)>;

bool SameChildValue(const TAccessibleChild& a, const TAccessibleChild& b)
{
    if (a.Kind != b.Kind)
        return false;
    switch (a.Kind) {
    case TAccessibleChild::TKind::Empty:
    case TAccessibleChild::TKind::NotFound:
        return true;
    case TAccessibleChild::TKind::ChildId:
        return a.Id == b.Id;
    case TAccessibleChild::TKind::Object:
        return a.Node == b.Node || (a.Node && b.Node && a.Node->SameObject(*b.Node));
    case TAccessibleChild::TKind::Other:
        break;
    }
    return false;
}

// One depth-first walk below a root object, bounded by depth and by a number of elements.
class TTreeWalk {
public:
    TTreeWalk(const TStepVisitor& visit, int maxDepth, int elementBudget)
        : FVisit(visit), FMaxDepth(maxDepth), FBudget(elementBudget)
    {
    }

    void Run(const std::shared_ptr<IAccessibleNode>& root)
    {
        if (Spend())
            WalkNode(root, 0);
    }

private:
    bool Spend() { return FBudget-- > 0; }

    // False when the whole walk is to stop.
    bool WalkNode(const std::shared_ptr<IAccessibleNode>& node, int depth)
    {
        if (!node || depth > FMaxDepth)
            return true;
        const TStep step = FVisit(node, depth);
        if (step == TStep::Stop)
            return false;
        // Children of the deepest level would be passed over one by one: they are not fetched.
        if (step == TStep::SkipChildren || depth >= FMaxDepth)
            return true;
        const std::optional<long> count = node->ChildCount();
        if (!count || *count <= 0)
            return true;
        // More children than the walk may still look at would be fetched for nothing.
        if (const auto children = node->Children(std::min<long>(*count, std::max(FBudget, 1)))) {
            for (const TAccessibleChild& child : *children)
                if (!VisitChild(*node, depth, child))
                    return false;
            return true;
        }
        if (const std::unique_ptr<IAccessibleEnumerator> enumerator = node->Enumerator()) {
            while (const std::optional<TAccessibleChild> child = enumerator->Next())
                if (!VisitChild(*node, depth, *child))
                    return false;
            return true;
        }
        std::optional<TAccessibleChild> current =
            node->Navigate(TNavigation::FirstChild, TAccessibleChild::OfId(ChildIdSelf));
        if (!current)
            return true;
        while (current->Kind != TAccessibleChild::TKind::Empty) {
            if (!VisitChild(*node, depth, *current))
                return false;
            std::optional<TAccessibleChild> next = node->Navigate(TNavigation::Next, *current);
            if (!next)
                break;
            // An object that names the same child again has no next one.
            if (SameChildValue(*next, *current))
                current = TAccessibleChild{TAccessibleChild::TKind::NotFound, 0, nullptr};
            else
                current = std::move(next);
        }
        return true;
    }

    bool VisitChild(IAccessibleNode& parent, int parentDepth, const TAccessibleChild& child)
    {
        // Every value handed out counts, empty ones too: an enumerator may never stop giving them.
        if (!Spend())
            return false;
        if (parentDepth >= FMaxDepth || child.Kind == TAccessibleChild::TKind::Empty)
            return true;
        switch (child.Kind) {
        case TAccessibleChild::TKind::ChildId: {
            const TAccessibleChildObject object = parent.ChildObject(child.Id);
            if (object.Kind == TAccessibleChildObject::TKind::NotAccessible)
                throw EIntfCastError("Interface not supported");
            // A simple element has no object of its own and never reaches the visitor.
            if (object.Kind == TAccessibleChildObject::TKind::None)
                return true;
            return WalkNode(object.Node, parentDepth + 1);
        }
        case TAccessibleChild::TKind::Object:
            return WalkNode(child.Node, parentDepth + 1);
        default:
            return true;
        }
    }

    const TStepVisitor& FVisit;
    const int FMaxDepth;
    int FBudget;
};

bool IsHostLabelCharacter(unsigned char c)
{
    // Bytes of 0x80 and above belong to a host shown in its own script.
    return std::isalnum(c) || c == '-' || c >= 0x80;
}

bool IsIpv4(const std::string& host)
{
    int parts = 0;
    std::size_t start = 0;
    while (start <= host.size()) {
        const std::size_t dot = std::min(host.find('.', start), host.size());
        const std::string part = host.substr(start, dot - start);
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); }) ||
            std::stoi(part) > 255)
            return false;
        ++parts;
        start = dot + 1;
    }
    return parts == 4;
}

// A host name with at least two labels whose last is not a number, an IPv4 address, "localhost",
// or an IPv6 address in brackets.
bool IsHost(const std::string& host)
{
    if (host == "localhost" || IsIpv4(host))
        return true;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        return host.find_first_not_of("0123456789abcdefABCDEF:.", 1) == host.size() - 1;
    const std::size_t lastDot = host.rfind('.');
    if (lastDot == std::string::npos)
        return false;
    std::size_t start = 0;
    while (start <= host.size()) {
        const std::size_t dot = std::min(host.find('.', start), host.size());
        if (dot == start)
            return false;
        for (std::size_t i = start; i < dot; ++i)
            if (!IsHostLabelCharacter(static_cast<unsigned char>(host[i])))
                return false;
        start = dot + 1;
    }
    const std::string topLevel = host.substr(lastDot + 1);
    return !std::all_of(topLevel.begin(), topLevel.end(), [](unsigned char c) { return std::isdigit(c); });
}

// "scheme://" with a scheme of letters, digits, '+', '-' and '.', beginning with a letter.
bool HasAnyScheme(const std::string& text)
{
    const std::size_t colon = text.find("://");
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon), [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
    });
}

}  // namespace

bool HasUrlScheme(const std::string& text)
{
    return std::any_of(std::begin(UrlSchemes), std::end(UrlSchemes),
                       [&](const char* scheme) { return text.starts_with(scheme); });
}

std::string WindowClassName(IDesktop& desktop, TWindowHandle window)
{
    return desktop.ClassName(window);
}

void WalkAccessibleTree(IAccessibility& accessibility, TWindowHandle window, const TAccessibleVisitor& callback,
                        int maxDepth, int elementBudget)
{
    Require(static_cast<bool>(callback), "AccessibilityDefs", "a callback for the accessibility walk");
    if (!accessibility.WindowAnswers(window))
        return;
    const std::shared_ptr<IAccessibleNode> root = accessibility.WindowObject(window, ObjIdWindow);
    if (!root)
        return;
    const TStepVisitor visit = [&](const std::shared_ptr<IAccessibleNode>& node, int depth) {
        return callback(node, depth) ? TStep::Continue : TStep::Stop;
    };
    TTreeWalk(visit, maxDepth, elementBudget).Run(root);
}

std::string AddressFromBarText(const std::string& text)
{
    if (text.empty() || text.find_first_of(" \t\r\n") != std::string::npos)
        return {};
    if (HasUrlScheme(text) || HasAnyScheme(text))
        return text;
    const std::size_t hostEnd = std::min(text.find_first_of("/?#"), text.size());
    std::string host = text.substr(0, hostEnd);
    // A port after the host; an IPv6 address keeps its colons inside the brackets.
    const std::size_t colon = host.rfind(':');
    if (colon != std::string::npos && (host.front() != '[' || host.find(']') < colon)) {
        const std::string port = host.substr(colon + 1);
        if (port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
            return {};
        host.resize(colon);
    }
    if (!IsHost(host))
        return {};
    return "https://" + text;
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
    const TStepVisitor visit = [&](const std::shared_ptr<IAccessibleNode>& node, int depth) {
        path.resize(static_cast<std::size_t>(depth));
        const bool inToolbar = std::find(path.begin(), path.end(), RoleToolbar) != path.end();
        const long nodeRole = node->Role().value_or(-1);
        path.push_back(nodeRole);
        // The page is the site's own content, and the tab strip holds only tabs.
        if (nodeRole == RoleDocument || nodeRole == RolePageTabList)
            return TStep::SkipChildren;
        if (inToolbar && (nodeRole == RoleText || nodeRole == RoleComboBox) &&
            (node->State().value_or(0) & (StateReadOnly | StateInvisible)) == 0) {
            found = node;
            role = nodeRole;
            return TStep::Stop;
        }
        return TStep::Continue;
    };
    TTreeWalk(visit, AddressBarMaxDepth, AddressBarElementBudget).Run(root);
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

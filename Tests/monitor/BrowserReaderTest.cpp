#include "monitor/AccessibleWalk.h"
#include "monitor/AddressText.h"
#include "monitor/BrowserReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Errors.h"
#include "monitor/MonitoredObjects.h"
#include "monitor/Scanner.h"
#include "support/FakeAccessible.h"
#include "support/FakeDesktop.h"
#include "support/FakeSystemActions.h"

namespace {

using namespace Accessibility;

const std::string VolumeC = "\\Device\\HarddiskVolume1";

void SetWay(const TFakeNode& node, TFakeAccessibleNode::TChildren way)
{
    node->Way = way;
    for (const TAccessibleChild& child : node->Kids)
        if (child.Kind == TAccessibleChild::TKind::Object && child.Node)
            SetWay(std::static_pointer_cast<TFakeAccessibleNode>(child.Node), way);
    for (const auto& [id, object] : node->Numbered)
        if (object.Node)
            SetWay(std::static_pointer_cast<TFakeAccessibleNode>(object.Node), way);
}

// A chain of groupings, depth levels deep, with the given object at its end.
TFakeNode Nested(int depth, TFakeNode end)
{
    TFakeNode node = std::move(end);
    for (int i = 0; i < depth; ++i)
        node = Node(RoleGrouping, "group", u"", 0, {node});
    return node;
}

void AddItem(TMonitoredList& list, const std::string& caption, const std::string& name, std::uint8_t type)
{
    auto item = std::make_unique<TMonitoredItem>();
    item->Caption = caption;
    item->Name = name;
    item->ItemType = type;
    list.Add(caption, std::move(item));
}

// What a walk showed its visitor: "label@depth" in order.
std::vector<std::string> Walk(TFakeAccessibility& accessibility, TWindowHandle window, int maxDepth,
                              int budget = ClassicWalkElementBudget, const std::string& stopAt = "")
{
    std::vector<std::string> seen;
    WalkAccessibleTree(
        accessibility, window,
        [&](const std::shared_ptr<IAccessibleNode>& node, int depth) {
            const auto& fake = static_cast<TFakeAccessibleNode&>(*node);
            seen.push_back(fake.Label + "@" + std::to_string(depth));
            return fake.Label != stopAt;
        },
        maxDepth, budget);
    return seen;
}

TEST(HasUrlScheme, AcceptsTheFourSchemesAtTheStartOnlyAndCaseSensitively)
{
    const std::pair<const char*, bool> cases[] = {
        {"http://a.example/", true},  {"https://a.example/", true}, {"ftp://files.example/", true},
        {"ftps://files.example/", true}, {"HTTP://a.example/", false}, {"file:///c:/x.html", false},
        {"a.example/http://", false},   {" https://a.example/", false}, {"http:/a.example", false},
        {"", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(HasUrlScheme(text), expected) << text;
}

TEST(AddressFromBarText, HostAndPathGetTheHiddenSchemeAndSearchesGiveNothing)
{
    const std::pair<const char*, const char*> cases[] = {
        {"example.org/some/page", "https://example.org/some/page"},
        {"example.org", "https://example.org"},
        {"www.video.example/watch?v=1#t", "https://www.video.example/watch?v=1#t"},
        {"localhost:8080/app", "https://localhost:8080/app"},
        {"192.168.1.10/admin", "https://192.168.1.10/admin"},
        {"[::1]:3000/", "https://[::1]:3000/"},
        {"b\xc3\xbc" "cher.example/", "https://b\xc3\xbc" "cher.example/"},
        // Shown with its scheme: kept as it is, whatever the scheme.
        {"http://plain.example/", "http://plain.example/"},
        {"https://secure.example/x", "https://secure.example/x"},
        {"chrome://settings/", "chrome://settings/"},
        {"file:///C:/page.html", "file:///C:/page.html"},
        // A search being typed, or no address at all.
        {"", ""},
        {"cats and dogs", ""},
        {"cats", ""},
        {"3.14", ""},
        {"about:blank", ""},
        {"example.org:http/x", ""},
        {"example..org/", ""},
        {".example.org", ""},
        {"user@example.org", ""},
        {"example.org.", ""},
        {"300.1.1.1", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(AddressFromBarText(text), expected) << text;
}

TEST(PresentDayBrowserType, NeedsTheClassTogetherWithTheExecutable)
{
    struct TCase {
        const char* className;
        const char* executable;
        int expected;  // -1: not a present-day browser
    } cases[] = {
        {"Chrome_WidgetWin_1", "chrome.exe", 3}, {"Chrome_WidgetWin_1", "msedge.exe", 3},
        {"Chrome_WidgetWin_1", "brave.exe", 3},  {"Chrome_WidgetWin_1", "vivaldi.exe", 3},
        {"Chrome_WidgetWin_1", "opera.exe", 4},  {"Chrome_WidgetWin_1", "Opera.exe", 4},
        {"Chrome_WidgetWin_1", "CHROME.EXE", 3},
        {"MozillaWindowClass", "firefox.exe", 2}, {"MozillaWindowClass", "Firefox.exe", 2},
        // Other programs built on Chromium share its class.
        {"Chrome_WidgetWin_1", "Code.exe", -1},  {"Chrome_WidgetWin_1", "slack.exe", -1},
        {"Chrome_WidgetWin_0", "chrome.exe", -1}, {"MozillaWindowClass", "thunderbird.exe", -1},
        {"MozillaWindowClass", "chrome.exe", -1}, {"chrome_widgetwin_1", "chrome.exe", -1},
        {"Chrome_WidgetWin_1", "", -1},
    };
    for (const TCase& c : cases) {
        const std::optional<std::uint8_t> type = PresentDayBrowserType(c.className, c.executable);
        EXPECT_EQ(type ? *type : -1, c.expected) << c.className << " " << c.executable;
    }
}

class AccessibleWalk : public ::testing::Test {
protected:
    static constexpr TWindowHandle Window = 7;
    TFakeAccessibility accessibility;

    void SetRoot(const TFakeNode& root) { accessibility.Objects[{Window, ObjIdWindow}] = root; }
};

TEST_F(AccessibleWalk, ElementsDeeperThanTheMaximumNeverReachTheCallbackAndTheRootAlwaysDoes)
{
    // root - a - b - c - d - e - f, and a second child s of the root.
    TFakeNode chain = Node(RoleText, "f");
    for (const char* label : {"e", "d", "c", "b", "a"})
        chain = Node(RoleGrouping, label, u"", 0, {chain});
    SetRoot(Node(RoleWindow, "root", u"", 0, {chain, Node(RoleText, "s")}));

    const std::pair<int, std::vector<std::string>> cases[] = {
        {0, {"root@0"}},
        {1, {"root@0", "a@1", "s@1"}},
        {4, {"root@0", "a@1", "b@2", "c@3", "d@4", "s@1"}},
        {8, {"root@0", "a@1", "b@2", "c@3", "d@4", "e@5", "f@6", "s@1"}},
    };
    for (const auto& [maxDepth, expected] : cases)
        EXPECT_EQ(Walk(accessibility, Window, maxDepth), expected) << maxDepth;
}

TEST_F(AccessibleWalk, ChildrenComeAllAtOnceOrFromTheEnumeratorOrByNavigationAndSimpleElementsArePassedOver)
{
    for (const auto way : {TFakeAccessibleNode::TChildren::AllAtOnce, TFakeAccessibleNode::TChildren::Enumerator,
                           TFakeAccessibleNode::TChildren::Navigation}) {
        TFakeNode root = Node(RoleWindow, "root", u"", 0, {Node(RoleGrouping, "x", u"", 0, {Node(RoleText, "x1")})});
        // A simple element, a numbered child with an object of its own, an object without the
        // accessibility interface, a value of another kind, and one more object.
        root->Kids.push_back(TAccessibleChild::OfId(1));
        root->Kids.push_back(TAccessibleChild::OfId(2));
        root->Numbered[2] = {TAccessibleChildObject::TKind::Accessible, Node(RoleText, "y")};
        root->Kids.push_back(TAccessibleChild::OfObject(nullptr));
        root->Kids.push_back({TAccessibleChild::TKind::Other, 0, nullptr});
        root->Kids.push_back(TAccessibleChild::OfObject(Node(RoleText, "z")));
        SetWay(root, way);
        SetRoot(root);

        EXPECT_EQ(Walk(accessibility, Window, 4), (std::vector<std::string>{"root@0", "x@1", "x1@2", "y@1", "z@1"}))
            << static_cast<int>(way);
    }
}

TEST_F(AccessibleWalk, CallbackSayingStopEndsTheWholeWalk)
{
    SetRoot(Node(RoleWindow, "root", u"", 0,
                 {Node(RoleGrouping, "a", u"", 0, {Node(RoleText, "a1"), Node(RoleText, "a2")}), Node(RoleText, "b")}));

    EXPECT_EQ(Walk(accessibility, Window, 4, ClassicWalkElementBudget, "a1"),
              (std::vector<std::string>{"root@0", "a@1", "a1@2"}));
}

TEST_F(AccessibleWalk, ObjectsWhoseChildrenCannotBeCountedOrListedAreLeaves)
{
    TFakeNode uncounted = Node(RoleGrouping, "uncounted", u"", 0, {Node(RoleText, "hidden")});
    uncounted->ChildCountFails = true;
    // Neither all at once, nor an enumerator, and navigation fails at once.
    TFakeNode unlisted = Node(RoleGrouping, "unlisted", u"", 0, {Node(RoleText, "unreachable")});
    unlisted->Way = TFakeAccessibleNode::TChildren::Navigation;
    unlisted->FirstChildFails = true;
    TFakeNode navigated = Node(RoleGrouping, "navigated", u"", 0, {Node(RoleText, "first"), Node(RoleText, "second")});
    navigated->Way = TFakeAccessibleNode::TChildren::Navigation;
    navigated->NextFails = true;
    SetRoot(Node(RoleWindow, "root", u"", 0, {uncounted, unlisted, navigated}));

    EXPECT_EQ(Walk(accessibility, Window, 4),
              (std::vector<std::string>{"root@0", "uncounted@1", "unlisted@1", "navigated@1", "first@2"}));
}

TEST_F(AccessibleWalk, NavigationThatNamesTheLastChildAgainEndsThere)
{
    TFakeNode root = Node(RoleWindow, "root", u"", 0, {Node(RoleText, "a"), Node(RoleText, "b")});
    root->Way = TFakeAccessibleNode::TChildren::Navigation;
    // After b the object names b again; navigation from the error value standing in for it fails.
    root->LastNamesItself = true;
    SetRoot(root);

    EXPECT_EQ(Walk(accessibility, Window, 4), (std::vector<std::string>{"root@0", "a@1", "b@1"}));
}

TEST_F(AccessibleWalk, NavigationRunningInACircleEndsWithTheElementBudget)
{
    TFakeNode a = Node(RoleText, "a");
    TFakeNode root = Node(RoleWindow, "root", u"", 0, {a, Node(RoleText, "b"), a});
    root->Way = TFakeAccessibleNode::TChildren::Navigation;
    SetRoot(root);

    // a, b, a, b, ... for ever but for the budget: the root and 24 children.
    const std::vector<std::string> seen = Walk(accessibility, Window, 4, 25);

    ASSERT_EQ(seen.size(), 25u);
    EXPECT_EQ(seen[1], "a@1");
    EXPECT_EQ(seen[2], "b@1");
    EXPECT_EQ(seen[24], "b@1");
}

TEST_F(AccessibleWalk, EnumeratorHandingOutEmptyChildrenForEverEndsWithTheElementBudget)
{
    TFakeNode root = Node(RoleWindow, "root", u"", 0, {Node(RoleText, "a")});
    root->Way = TFakeAccessibleNode::TChildren::Enumerator;
    root->EnumeratorEndsNever = true;
    SetRoot(root);

    EXPECT_EQ(Walk(accessibility, Window, 4, 25), (std::vector<std::string>{"root@0", "a@1"}));
}

TEST_F(AccessibleWalk, ElementBudgetBoundsAWideTreeAndWhatIsFetched)
{
    std::vector<TFakeNode> many;
    for (int i = 0; i < 50; ++i)
        many.push_back(Node(RoleText, "t" + std::to_string(i)));
    TFakeNode root = Node(RoleWindow, "root", u"", 0, many);
    SetRoot(root);

    const std::vector<std::string> seen = Walk(accessibility, Window, 4, 10);

    ASSERT_EQ(seen.size(), 10u);
    EXPECT_EQ(seen.back(), "t8@1");
    ASSERT_EQ(root->RequestedCounts.size(), 1u);
    EXPECT_LE(root->RequestedCounts[0], 10);
}

TEST_F(AccessibleWalk, FailingEnumeratorAndChildObjectWithoutAccessibilityAreRaised)
{
    TFakeNode root = Node(RoleWindow, "root", u"", 0, {Node(RoleText, "a"), Node(RoleText, "b")});
    root->Way = TFakeAccessibleNode::TChildren::Enumerator;
    root->EnumeratorFailsAt = 1;
    SetRoot(root);
    std::vector<std::string> seen;
    EXPECT_THROW(WalkAccessibleTree(
                     accessibility, Window,
                     [&](const std::shared_ptr<IAccessibleNode>& node, int) {
                         seen.push_back(static_cast<TFakeAccessibleNode&>(*node).Label);
                         return true;
                     },
                     4),
                 EOleSysError);
    EXPECT_EQ(seen, (std::vector<std::string>{"root", "a"}));

    TFakeNode other = Node(RoleWindow, "root");
    other->Kids = {TAccessibleChild::OfId(3)};
    other->Numbered[3] = {TAccessibleChildObject::TKind::NotAccessible, nullptr};
    SetRoot(other);
    EXPECT_THROW(Walk(accessibility, Window, 4), EIntfCastError);
}

TEST_F(AccessibleWalk, WindowThatDoesNotAnswerOrHasNoObjectIsNotWalked)
{
    SetRoot(Node(RoleWindow, "root"));
    accessibility.Hung = {Window};
    EXPECT_TRUE(Walk(accessibility, Window, 4).empty());
    EXPECT_TRUE(accessibility.Requests.empty());

    accessibility.Hung.clear();
    EXPECT_TRUE(Walk(accessibility, Window + 1, 4).empty());
    EXPECT_EQ(accessibility.Requests, (std::vector<std::pair<TWindowHandle, long>>{{Window + 1, ObjIdWindow}}));

    EXPECT_THROW(WalkAccessibleTree(accessibility, Window, nullptr, 4), EAssertionFailed);
}

// One child window of the window in front: its class, its text and, for the accessibility walk,
// its object.
struct TChild {
    TWindowHandle Handle;
    std::string Class;
    std::string Text;
    TFakeNode Object = nullptr;
};

class BrowserScan : public ::testing::Test {
protected:
    static constexpr TWindowHandle Top = 100;

    void SetUp() override { desktop.Devices = {{"C:", VolumeC}}; }

    void InFront(const std::string& executable, const std::string& className, const std::vector<TChild>& children,
                 TWindowHandle window = Top, unsigned long processId = 1000)
    {
        desktop.AddWindow(window, processId, VolumeC + "\\Programs\\" + executable);
        desktop.Classes[window] = className;
        desktop.Foreground = window;
        desktop.Children[window].clear();
        for (const TChild& child : children) {
            desktop.Children[window].push_back(child.Handle);
            desktop.Classes[child.Handle] = child.Class;
            desktop.Texts[child.Handle] = child.Text;
            if (child.Object)
                accessibility.Objects[{child.Handle, ObjIdWindow}] = child.Object;
        }
    }

    void WithClientTree(const TFakeNode& root, TWindowHandle window = Top)
    {
        accessibility.Objects[{window, ObjIdClient}] = root;
    }

    // The window stops taking messages, or takes them again.
    void Hang(TWindowHandle window)
    {
        desktop.Hung = {window};
        accessibility.Hung = {window};
    }
    void Wake()
    {
        desktop.Hung.clear();
        accessibility.Hung.clear();
    }

    // Calls that wait for a window to answer.
    std::size_t WaitingCalls() const { return desktop.TextRequests.size() + accessibility.AnswerChecks.size(); }

    // Examinations, counted from 1, at which the tree's children were fetched.
    std::vector<int> ExaminationsThatWalk(const TFakeNode& tree, int examinations)
    {
        std::vector<int> walked;
        for (int i = 1; i <= examinations; ++i) {
            const int before = tree->ChildrenCalls;
            scanner.Execute(false, nullptr);
            if (tree->ChildrenCalls > before)
                walked.push_back(i);
        }
        return walked;
    }

    TFakeDesktop desktop;
    TFakeAccessibility accessibility;
    TFakeSystemActions actions;
    TBrowserReader reader{accessibility, actions};
    TZadoviZeroZirizudovar scanner{desktop, &reader};
};

TEST_F(BrowserScan, ChildWindowRulesOfTheOlderBrowsers)
{
    struct TCase {
        const char* name;
        const char* topClass;
        std::vector<TChild> children;
        int appType;
        const char* url;
    } cases[] = {
        {"address band, then its edit", "IEFrame",
         {{1, "ReBarWindow32", ""}, {2, "Address Band Root", ""}, {3, "Edit", "http://ie.example/page"}},
         1, "http://ie.example/page"},
        {"only the first edit after the band", "IEFrame",
         {{2, "AddressDisplay Control", ""}, {3, "Edit", "http://first.example/"}, {4, "Edit", "http://second.example/"}},
         1, "http://first.example/"},
        {"an edit before the band is not read", "IEFrame",
         {{1, "Edit", "http://search-box.example/"}, {2, "Address Band Root", ""}, {3, "Edit", "http://ie.example/"}},
         1, "http://ie.example/"},
        {"band without an edit", "IEFrame", {{2, "Address Band Root", ""}, {3, "Static", "http://label.example/"}}, 1, ""},
        {"classic layout: combo box of the frame's rebar", "IEFrame",
         {{1, "ReBarWindow32", ""}, {2, "ComboBoxEx32", "http://example.org/some/page"}, {3, "ComboBox", ""},
          {4, "Edit", "http://example.org/some/page"}, {5, "ToolbarWindow32", ""}},
         1, "http://example.org/some/page"},
        {"a combo box outside Internet Explorer's frame", "#32770",
         {{2, "ComboBoxEx32", ""}, {3, "ComboBox", ""}, {4, "Edit", "http://dialog.example/"}}, 0, ""},
        {"Chrome's address edit", "Chrome_WidgetWin_0",
         {{1, "Chrome_RenderWidgetHostHWND", ""}, {2, "Chrome_AutocompleteEditView", "https://chrome.example/x"}},
         3, "https://chrome.example/x"},
        {"Chrome's edit taken as it is, also without a scheme", "Chrome_WidgetWin_0",
         {{2, "Chrome_AutocompleteEditView", "chrome.example/x"}}, 3, "chrome.example/x"},
        {"Chrome's edit that gives no text", "Chrome_WidgetWin_0", {{2, "Chrome_AutocompleteEditView", ""}}, 3, ""},
        {"the first browser child ends the examination", "IEFrame",
         {{2, "Chrome_AutocompleteEditView", "https://chrome.example/"}, {3, "Address Band Root", ""},
          {4, "Edit", "http://ie.example/"}},
         3, "https://chrome.example/"},
        {"class names are compared exactly", "IEFrame",
         {{2, "address band root", ""}, {3, "Edit", "http://ie.example/"}, {4, "chrome_autocompleteeditview", "x"}},
         0, ""},
    };
    for (TCase& c : cases) {
        desktop = TFakeDesktop();
        desktop.Devices = {{"C:", VolumeC}};
        InFront("browser.exe", c.topClass, c.children);

        scanner.Execute(false, nullptr);

        EXPECT_EQ(scanner.AppType, c.appType) << c.name;
        EXPECT_EQ(scanner.BrowserUrl, c.url) << c.name;
    }
}

// An older Firefox's or Opera's tree below its child window, from the window's object down.
TFakeNode OlderFirefoxTree()
{
    TFakeNode roleAsText = Node(RoleText, "role as text", u"https://role-as-text.example/");
    roleAsText->RoleValue = std::nullopt;
    return Node(RoleWindow, "window", u"", 0,
                {Node(RoleText, "search", u"cats and dogs"),
                 Node(RoleStaticText, "label", u"https://label.example/"),
                 roleAsText,
                 Nested(4, Node(RoleText, "too deep", u"https://too-deep.example/")),
                 Node(RoleGrouping, "bar", u"", 0, {Node(RoleText, "address", u"https://ff.example/page")}),
                 Node(RoleText, "later", u"https://later.example/")});
}

TFakeNode OlderOperaTree(int addressDepth)
{
    return Node(RoleWindow, "window", u"", 0,
                {Node(RoleText, "focused", u"https://focused.example/", StateFocusable | StateHotTracked | StateFocused),
                 Node(RoleText, "not hot-tracked", u"https://plain.example/", StateFocusable),
                 Nested(addressDepth - 1,
                        Node(RoleText, "address", u"https://opera.example/", StateFocusable | StateHotTracked))});
}

TEST_F(BrowserScan, AccessibilityWalkOfTheOlderFirefoxAndOpera)
{
    struct TCase {
        const char* name;
        const char* childClass;
        TFakeNode tree;
        int appType;
        const char* url;
    } cases[] = {
        // Passed over: a value without a scheme, another role, a role given as text, an element
        // deeper than 4.
        {"Firefox", "MozillaWindowClass", OlderFirefoxTree(), 2, "https://ff.example/page"},
        {"Opera with its address at the deepest level", "OperaWindowClass", OlderOperaTree(8), 4,
         "https://opera.example/"},
        {"Opera with its address one level deeper", "OperaWindowClass", OlderOperaTree(9), 4, ""},
        {"Firefox without any address", "MozillaWindowClass", Node(RoleWindow, "window"), 2, ""},
        {"Firefox's child without an accessible object", "MozillaWindowClass", nullptr, 2, ""},
    };
    // Each case in a child window of its own: the reader remembers address elements per window.
    TWindowHandle child = 10;
    for (TCase& c : cases) {
        accessibility.Objects.clear();
        child += 10;
        InFront("browser.exe", "OldBrowserFrame",
                {{child, "Static", ""}, {child + 1, c.childClass, "", c.tree}, {child + 2, "Chrome_AutocompleteEditView", "x"}});

        scanner.Execute(false, nullptr);

        EXPECT_EQ(scanner.AppType, c.appType) << c.name;
        EXPECT_EQ(scanner.BrowserUrl, c.url) << c.name;
    }
}

TEST_F(BrowserScan, WalkStopsAtTheAddressAndAFailingObjectIsPassedOver)
{
    TFakeNode failing = Node(RoleText, "failing", u"https://failing.example/");
    failing->ValueThrows = true;
    TFakeNode later = Node(RoleText, "later", u"https://later.example/");
    InFront("browser.exe", "OldBrowserFrame",
            {{11, "MozillaWindowClass", "",
              Node(RoleWindow, "window", u"", 0, {failing, Node(RoleText, "address", u"https://after.example/"), later})}});

    scanner.Execute(false, nullptr);

    EXPECT_EQ(scanner.BrowserUrl, "https://after.example/");
    EXPECT_EQ(failing->ValueCalls, 1);
    EXPECT_EQ(later->RoleCalls, 0);
}

TEST_F(BrowserScan, ElementThatGaveTheAddressIsAskedAloneWhileItStillQualifies)
{
    TFakeNode address = Node(RoleText, "address", u"https://opera.example/one", StateFocusable | StateHotTracked);
    TFakeNode other = Node(RoleText, "other", u"https://opera.example/other", StateFocusable | StateHotTracked);
    TFakeNode tree = Node(RoleWindow, "window", u"", 0, {Node(RoleGrouping, "bar", u"", 0, {address}), other});
    InFront("browser.exe", "OldBrowserFrame", {{11, "OperaWindowClass", "", tree}});
    scanner.Execute(false, nullptr);
    ASSERT_EQ(scanner.BrowserUrl, "https://opera.example/one");
    const int walkedChildren = tree->ChildrenCalls;

    address->ValueText = u"https://opera.example/two";
    scanner.Execute(false, nullptr);
    EXPECT_EQ(scanner.BrowserUrl, "https://opera.example/two");
    EXPECT_EQ(tree->ChildrenCalls, walkedChildren);

    // Focused now, it no longer qualifies: the tree is walked again and gives the next one.
    address->StateValue = StateFocusable | StateHotTracked | StateFocused;
    scanner.Execute(false, nullptr);
    EXPECT_EQ(scanner.BrowserUrl, "https://opera.example/other");
    EXPECT_GT(tree->ChildrenCalls, walkedChildren);

    // Gone with its browser: nothing qualifies any more.
    other->Gone = true;
    scanner.Execute(false, nullptr);
    EXPECT_EQ(scanner.AppType, 4);
    EXPECT_EQ(scanner.BrowserUrl, "");
}

TEST_F(BrowserScan, OlderTreeWithoutAnAddressIsWalkedAgainAtEveryTenthExaminationOrWhenTheTitleChanges)
{
    TFakeNode tree = Node(RoleWindow, "window", u"", 0, {Node(RoleText, "search", u"cats and dogs")});
    InFront("browser.exe", "OldBrowserFrame", {{11, "MozillaWindowClass", "", tree}});
    desktop.Texts[Top] = "Start - Firefox";

    EXPECT_EQ(ExaminationsThatWalk(tree, 25), (std::vector<int>{1, 11, 21}));
    EXPECT_EQ(scanner.AppType, 2);
    EXPECT_EQ(scanner.BrowserUrl, "");

    // A new title is a new page: its tree is walked at once, and the address that came with it found.
    tree->Kids.push_back(TAccessibleChild::OfObject(Node(RoleText, "address", u"https://late.example/")));
    desktop.Texts[Top] = "Late - Firefox";
    scanner.Execute(false, nullptr);
    EXPECT_EQ(scanner.BrowserUrl, "https://late.example/");
}

TEST_F(BrowserScan, FailingWalkEndsTheExaminationKeepingTheBrowserKind)
{
    TFakeNode tree = Node(RoleWindow, "window", u"", 0, {Node(RoleText, "a", u"no address")});
    tree->Way = TFakeAccessibleNode::TChildren::Enumerator;
    tree->EnumeratorFailsAt = 1;
    InFront("firefox.exe", "MozillaWindowClass", {{11, "MozillaWindowClass", "", tree}});
    WithClientTree(Node(RoleApplication, "app", u"", 0,
                        {Node(RoleToolbar, "nav", u"", 0, {Node(RoleComboBox, "bar", u"example.org/")})}));

    EXPECT_NO_THROW(scanner.Execute(false, nullptr));

    // The examination ended inside the children: the present-day reader never ran.
    EXPECT_EQ(scanner.AppType, 2);
    EXPECT_EQ(scanner.BrowserUrl, "");
    EXPECT_FALSE(scanner.CloseMatching);
}

// A present-day Chromium browser window's tree below its client object, as the browsers' own
// accessibility documentation describes it: tab strip, toolbar with the location bar, web view.
TFakeNode ChromiumTree(std::u16string bar, bool pageFirst = false)
{
    TFakeNode tabs = Node(RoleGrouping, "tab strip", u"", 0,
                          {Node(RolePageTabList, "tabs", u"", 0,
                                {Node(RolePageTab, "tab", u"https://tab-title.example/"),
                                 Node(RoleText, "tab search", u"https://tab-search.example/")})});
    TFakeNode toolbar =
        Node(RoleToolbar, "toolbar", u"", 0,
             {Node(RolePushButton, "back"), Node(RolePushButton, "reload"),
              Node(RoleGrouping, "location bar", u"", 0,
                   {Node(RolePushButton, "site information"),
                    Node(RoleText, "omnibox", std::move(bar), StateFocusable)}),
              Node(RolePushButton, "menu")});
    // The page holds a form field with an address, and a toolbar of its own with another.
    TFakeNode page = Node(RoleClient, "web view", u"", 0,
                          {Node(RoleDocument, "document", u"https://example.org/some/page", 0,
                                {Node(RoleText, "form field", u"https://video.example/watch"),
                                 Node(RoleToolbar, "page toolbar", u"", 0,
                                      {Node(RoleText, "page edit", u"video.example/x", StateFocusable)})})});
    return pageFirst ? Node(RoleClient, "browser", u"", 0, {page, tabs, toolbar})
                     : Node(RoleClient, "browser", u"", 0, {tabs, toolbar, page});
}

TFakeNode FirefoxTree(std::u16string bar)
{
    return Node(RoleApplication, "firefox", u"", 0,
                {Node(RoleGrouping, "toolbox", u"", 0,
                      {Node(RoleToolbar, "tabs toolbar", u"", 0,
                            {Node(RolePageTabList, "tabs", u"", 0, {Node(RolePageTab, "tab")}),
                             Node(RolePushButton, "new tab")}),
                       Node(RoleToolbar, "navigation", u"", 0,
                            {Node(RolePushButton, "back"),
                             Node(RoleGrouping, "urlbar", u"", 0,
                                  {Node(RoleComboBox, "urlbar input", std::move(bar), StateFocusable)})})}),
                 Node(RoleGrouping, "browser", u"", 0,
                      {Node(RoleDocument, "page", u"https://example.org/some/page", 0,
                            {Node(RoleText, "form field", u"https://video.example/watch")})})});
}

TEST_F(BrowserScan, PresentDayBrowsersShowTheirAddressInTheToolbarOnly)
{
    TFakeNode readOnlyFirst = ChromiumTree(u"example.org/some/page");
    auto toolbar = std::static_pointer_cast<TFakeAccessibleNode>(readOnlyFirst->Kids[1].Node);
    toolbar->Kids.insert(toolbar->Kids.begin(),
                         TAccessibleChild::OfObject(Node(RoleText, "read-only", u"https://read-only.example/",
                                                         StateReadOnly | StateFocusable)));
    TFakeNode textOutsideToolbar = ChromiumTree(u"example.org/some/page");
    textOutsideToolbar->Kids.insert(textOutsideToolbar->Kids.begin(),
                                    TAccessibleChild::OfObject(Node(RoleText, "find", u"https://find.example/")));
    struct TCase {
        const char* name;
        const char* executable;
        const char* className;
        TFakeNode tree;
        int appType;
        const char* url;
    } cases[] = {
        {"Chrome", "chrome.exe", "Chrome_WidgetWin_1", ChromiumTree(u"example.org/some/page"), 3,
         "https://example.org/some/page"},
        {"Edge showing the scheme", "msedge.exe", "Chrome_WidgetWin_1", ChromiumTree(u"http://edge.example/"), 3,
         "http://edge.example/"},
        {"Brave", "brave.exe", "Chrome_WidgetWin_1", ChromiumTree(u"brave.example"), 3, "https://brave.example"},
        {"Firefox", "firefox.exe", "MozillaWindowClass", FirefoxTree(u"example.org/some/page"), 2,
         "https://example.org/some/page"},
        {"page before the toolbar, empty bar", "chrome.exe", "Chrome_WidgetWin_1", ChromiumTree(u"", true), 3, ""},
        {"a search being typed", "vivaldi.exe", "Chrome_WidgetWin_1", ChromiumTree(u"cats and dogs", true), 3, ""},
        {"read-only text before the bar", "opera.exe", "Chrome_WidgetWin_1", readOnlyFirst, 4,
         "https://example.org/some/page"},
        {"text outside the toolbar", "chrome.exe", "Chrome_WidgetWin_1", textOutsideToolbar, 3,
         "https://example.org/some/page"},
        {"another program built on Chromium", "Code.exe", "Chrome_WidgetWin_1",
         ChromiumTree(u"example.org/some/page"), 0, ""},
        {"Firefox's class with another executable", "thunderbird.exe", "MozillaWindowClass",
         FirefoxTree(u"example.org/"), 0, ""},
        {"no accessible object", "chrome.exe", "Chrome_WidgetWin_1", nullptr, 3, ""},
    };
    // Each case in a window and process of its own: the reader remembers address bars per window.
    TWindowHandle window = 300;
    for (TCase& c : cases) {
        accessibility = TFakeAccessibility();
        ++window;
        InFront(c.executable, c.className, {{window * 10, "Chrome_RenderWidgetHostHWND", ""}}, window,
                static_cast<unsigned long>(window));
        if (c.tree)
            WithClientTree(c.tree, window);

        scanner.Execute(false, nullptr);

        EXPECT_EQ(scanner.AppType, c.appType) << c.name;
        EXPECT_EQ(scanner.BrowserUrl, c.url) << c.name;
        if (c.appType == 0) {
            EXPECT_TRUE(accessibility.Requests.empty()) << c.name;
        }
    }
}

TEST_F(BrowserScan, AddressBarSearchIsBoundedByDepthAndElements)
{
    TFakeNode deep = Node(RoleClient, "browser", u"", 0,
                          {Node(RoleToolbar, "toolbar", u"", 0,
                                {Nested(AddressBarMaxDepth - 1, Node(RoleText, "bar", u"deep.example/"))})});
    TFakeNode atLimit = Node(RoleClient, "browser", u"", 0,
                             {Node(RoleToolbar, "toolbar", u"", 0,
                                   {Nested(AddressBarMaxDepth - 2, Node(RoleText, "bar", u"limit.example/"))})});
    std::vector<TFakeNode> buttons;
    for (int i = 0; i < AddressBarElementBudget; ++i)
        buttons.push_back(Node(RolePushButton, "button"));
    TFakeNode wide = Node(RoleClient, "browser", u"", 0,
                          {Node(RoleGrouping, "many", u"", 0, buttons),
                           Node(RoleToolbar, "toolbar", u"", 0, {Node(RoleText, "bar", u"wide.example/")})});
    const std::pair<TFakeNode, const char*> cases[] = {
        {deep, ""}, {atLimit, "https://limit.example/"}, {wide, ""}};
    TWindowHandle window = 200;
    for (const auto& [tree, url] : cases) {
        ++window;
        InFront("chrome.exe", "Chrome_WidgetWin_1", {}, window);
        WithClientTree(tree, window);

        scanner.Execute(false, nullptr);

        EXPECT_EQ(scanner.BrowserUrl, url) << window;
    }
}

TEST_F(BrowserScan, AddressBarIsRememberedPerWindowAndOnlyItsValueReadAgain)
{
    InFront("chrome.exe", "Chrome_WidgetWin_1", {});
    TFakeNode tree = ChromiumTree(u"example.org/one");
    WithClientTree(tree);
    scanner.Execute(false, nullptr);
    ASSERT_EQ(scanner.BrowserUrl, "https://example.org/one");
    auto bar = std::static_pointer_cast<TFakeAccessibleNode>(
        std::static_pointer_cast<TFakeAccessibleNode>(
            std::static_pointer_cast<TFakeAccessibleNode>(tree->Kids[1].Node)->Kids[2].Node)
            ->Kids[1]
            .Node);
    ASSERT_EQ(bar->Label, "omnibox");
    const int treeChildrenCalls = tree->ChildrenCalls;

    bar->ValueText = u"example.org/two";
    scanner.Execute(false, nullptr);

    EXPECT_EQ(scanner.BrowserUrl, "https://example.org/two");
    EXPECT_EQ(scanner.AppType, 3);
    EXPECT_EQ(accessibility.Requests.size(), 1u);
    EXPECT_EQ(tree->ChildrenCalls, treeChildrenCalls);

    // The browser dropped the object: the bar is searched for again and found anew.
    bar->Gone = true;
    TFakeNode newTree = ChromiumTree(u"example.org/three");
    WithClientTree(newTree);
    scanner.Execute(false, nullptr);

    EXPECT_EQ(scanner.BrowserUrl, "https://example.org/three");
    EXPECT_EQ(accessibility.Requests.size(), 2u);
}

TEST_F(BrowserScan, WindowWithoutAnAddressBarIsSearchedAgainOnlyAfterSomeExaminations)
{
    InFront("chrome.exe", "Chrome_WidgetWin_1", {});
    WithClientTree(Node(RoleClient, "dialog", u"", 0, {Node(RolePushButton, "OK")}));

    std::vector<std::size_t> searches;
    for (int i = 0; i < 2 * (AddressBarRetryAfter + 1); ++i) {
        scanner.Execute(false, nullptr);
        searches.push_back(accessibility.Requests.size());
        EXPECT_EQ(scanner.AppType, 3);
        EXPECT_EQ(scanner.BrowserUrl, "");
    }

    std::vector<std::size_t> expected;
    for (int i = 0; i < 2 * (AddressBarRetryAfter + 1); ++i)
        expected.push_back(i / (AddressBarRetryAfter + 1) + 1);
    EXPECT_EQ(searches, expected);
}

TEST_F(BrowserScan, NewWindowWithoutItsAddressBarYetIsSearchedAgainWhileItsTitleChanges)
{
    InFront("chrome.exe", "Chrome_WidgetWin_1", {});
    desktop.Texts[Top] = "Untitled - Google Chrome";
    WithClientTree(Node(RoleClient, "browser", u"", 0, {Node(RoleClient, "web view")}));
    scanner.Execute(false, nullptr);
    ASSERT_EQ(scanner.BrowserUrl, "");

    desktop.Texts[Top] = "Example - Google Chrome";
    WithClientTree(ChromiumTree(u"example.org/new"));
    scanner.Execute(false, nullptr);

    EXPECT_EQ(scanner.BrowserUrl, "https://example.org/new");
}

TEST_F(BrowserScan, RememberedBarsBelongToTheirWindowAndProcessAndTheOldestIsForgotten)
{
    for (TWindowHandle window = 1; window <= AddressCacheSize + 1; ++window) {
        InFront("chrome.exe", "Chrome_WidgetWin_1", {}, window, 1000);
        WithClientTree(ChromiumTree(u"example.org/" + std::u16string(1, static_cast<char16_t>(u'a' + window))),
                       window);
        scanner.Execute(false, nullptr);
    }
    const std::size_t afterFirstRound = accessibility.Requests.size();
    ASSERT_EQ(afterFirstRound, AddressCacheSize + 1);

    // The most recent one is remembered, the first one forgotten.
    InFront("chrome.exe", "Chrome_WidgetWin_1", {}, AddressCacheSize + 1, 1000);
    scanner.Execute(false, nullptr);
    EXPECT_EQ(accessibility.Requests.size(), afterFirstRound);
    InFront("chrome.exe", "Chrome_WidgetWin_1", {}, 1, 1000);
    scanner.Execute(false, nullptr);
    EXPECT_EQ(accessibility.Requests.size(), afterFirstRound + 1);
    EXPECT_EQ(scanner.BrowserUrl, "https://example.org/b");

    // A new process that got the same window handle has a bar of its own.
    InFront("chrome.exe", "Chrome_WidgetWin_1", {}, 1, 2000);
    WithClientTree(ChromiumTree(u"example.org/new-process"), 1);
    scanner.Execute(false, nullptr);
    EXPECT_EQ(scanner.BrowserUrl, "https://example.org/new-process");
}

// The older-browser walk and the present-day reading each remember what they found per window; a
// window that meets both (its handle reached as the child of another window) must not get one's
// memory taken for the other's.
TEST_F(BrowserScan, PresentDayAndOlderBrowserMemoriesOfOneWindowAreKeptApart)
{
    constexpr TWindowHandle Other = Top + 1;
    const std::vector<TChild> firefoxAsChild = {
        {Top, "MozillaWindowClass", "",
         Node(RoleWindow, "window", u"", 0, {Node(RoleText, "address", u"https://old-layout.example/")})}};

    // Remembered as a present-day Firefox without an address bar, then walked as an older one.
    InFront("firefox.exe", "MozillaWindowClass", {});
    WithClientTree(Node(RoleApplication, "dialog"));
    scanner.Execute(false, nullptr);
    ASSERT_EQ(scanner.AppType, 2);
    InFront("browser.exe", "OldBrowserFrame", firefoxAsChild, Other, 2000);
    scanner.Execute(false, nullptr);
    EXPECT_EQ(scanner.BrowserUrl, "https://old-layout.example/");

    // The other way round, in a process of its own: the element the walk found is no address bar.
    accessibility = TFakeAccessibility();
    desktop = TFakeDesktop();
    desktop.Devices = {{"C:", VolumeC}};
    InFront("browser.exe", "OldBrowserFrame", firefoxAsChild, Other, 2000);
    desktop.AddWindow(Top, 3000, VolumeC + "\\Programs\\firefox.exe");
    scanner.Execute(false, nullptr);
    ASSERT_EQ(scanner.BrowserUrl, "https://old-layout.example/");
    InFront("firefox.exe", "MozillaWindowClass", {}, Top, 3000);
    WithClientTree(FirefoxTree(u"example.org/bar"));
    scanner.Execute(false, nullptr);
    EXPECT_EQ(scanner.BrowserUrl, "https://example.org/bar");
}

TEST_F(BrowserScan, PresentDayBrowserThatDoesNotAnswerIsNotAsked)
{
    InFront("chrome.exe", "Chrome_WidgetWin_1", {});
    WithClientTree(ChromiumTree(u"example.org/"));
    accessibility.Hung = {Top};

    scanner.Execute(false, nullptr);

    EXPECT_EQ(scanner.AppType, 3);
    EXPECT_EQ(scanner.BrowserUrl, "");
    EXPECT_TRUE(accessibility.Requests.empty());
}

TEST_F(BrowserScan, WindowFoundNotAnsweringIsSkippedUntilItAnswersAgain)
{
    struct TCase {
        const char* name;
        const char* executable;
        const char* topClass;
        std::vector<TChild> children;
        // The window that the reader asks and that stops answering.
        TWindowHandle asked;
        int appType;
        const char* url;
    } cases[] = {
        {"older Chrome", "chrome.exe", "Chrome_WidgetWin_0",
         {{11, "Chrome_AutocompleteEditView", "https://chrome.example/"}}, 11, 3, "https://chrome.example/"},
        {"Internet Explorer", "iexplore.exe", "IEFrame",
         {{12, "Address Band Root", ""}, {13, "Edit", "http://ie.example/"}}, 13, 1, "http://ie.example/"},
        {"older Firefox", "firefox.exe", "OldBrowserFrame",
         {{14, "MozillaWindowClass", "", Node(RoleWindow, "window", u"", 0, {Node(RoleText, "a", u"https://ff.example/")})}},
         14, 2, "https://ff.example/"},
        {"present-day Chrome", "chrome.exe", "Chrome_WidgetWin_1", {}, Top, 3, "https://example.org/"},
    };
    for (TCase& c : cases) {
        desktop = TFakeDesktop();
        desktop.Devices = {{"C:", VolumeC}};
        accessibility = TFakeAccessibility();
        InFront(c.executable, c.topClass, c.children);
        WithClientTree(ChromiumTree(u"example.org/"));
        Hang(c.asked);

        scanner.Execute(false, nullptr);
        const std::size_t waitsOfTheFirstTick = WaitingCalls();
        scanner.Execute(false, nullptr);
        scanner.Execute(false, nullptr);

        EXPECT_GT(waitsOfTheFirstTick, 0u) << c.name;
        EXPECT_EQ(WaitingCalls(), waitsOfTheFirstTick) << c.name;
        EXPECT_EQ(scanner.AppType, c.appType) << c.name;
        EXPECT_EQ(scanner.BrowserUrl, "") << c.name;

        Wake();
        scanner.Execute(false, nullptr);
        EXPECT_EQ(scanner.BrowserUrl, c.url) << c.name;
    }
}

TEST_F(BrowserScan, AddressFromTheChildWindowsIsNotReadAgainThroughTheToolbar)
{
    InFront("firefox.exe", "MozillaWindowClass",
            {{11, "MozillaWindowClass", "",
              Node(RoleWindow, "window", u"", 0, {Node(RoleText, "address", u"https://old-layout.example/")})}});
    WithClientTree(FirefoxTree(u"example.org/"));

    scanner.Execute(false, nullptr);

    EXPECT_EQ(scanner.BrowserUrl, "https://old-layout.example/");
    EXPECT_EQ(accessibility.Requests, (std::vector<std::pair<TWindowHandle, long>>{{11, ObjIdWindow}}));
}

TEST_F(BrowserScan, ExecutableIsKnownAlsoWithoutADriveLetterButNotWhenTheProcessCannotBeOpened)
{
    desktop.AddWindow(Top, 1000, "\\Device\\Mup\\server\\share\\chrome.exe");
    desktop.Classes[Top] = "Chrome_WidgetWin_1";
    desktop.Foreground = Top;
    WithClientTree(ChromiumTree(u"example.org/share"));

    scanner.Execute(false, nullptr);

    EXPECT_EQ(scanner.AppName, "");
    EXPECT_EQ(scanner.AppType, 3);
    EXPECT_EQ(scanner.BrowserUrl, "https://example.org/share");

    desktop.DevicePaths.clear();
    scanner.Execute(false, nullptr);

    EXPECT_EQ(scanner.AppName, "Error: Access is denied.");
    EXPECT_EQ(scanner.AppType, 0);
    EXPECT_EQ(scanner.BrowserUrl, "");
}

TEST_F(BrowserScan, FailingPresentDayBrowserDoesNotStopClosingTheWindowsAfterIt)
{
    TFakeNode failing = Node(RoleClient, "browser", u"", 0, {Node(RoleToolbar, "toolbar")});
    failing->Way = TFakeAccessibleNode::TChildren::Enumerator;
    failing->EnumeratorFailsAt = 0;
    InFront("chrome.exe", "Chrome_WidgetWin_1", {}, 1, 10);
    WithClientTree(failing, 1);
    InFront("msedge.exe", "Chrome_WidgetWin_1", {}, 2, 20);
    WithClientTree(ChromiumTree(u"video.example/watch"), 2);
    InFront("game.exe", "GameWindow", {}, 3, 30);
    TMonitoredList list;
    AddItem(list, "Video", "video.example", ItemTypeWebSite);
    AddItem(list, "Game", "C:\\Programs\\game.exe", ItemTypeApplication);

    scanner.Execute(true, &list);

    EXPECT_EQ(desktop.Closed, (std::vector<TWindowHandle>{2, 3}));
}

}  // namespace

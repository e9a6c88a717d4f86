#pragma once
// A shown skinned window walked by keyboard alone: real Tab and Shift+Tab keys pressed one at a time
// through the window's modal loop, each step of a TModalScript, and the focused control named after
// each key. Windowless controls are named by what a screen reader says of them (caption, else hint);
// child windows by the names the test gives them.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/WinText.h"
#include "skin/BaseFRM.h"
#include "support/SkinWindows.h"

namespace skintest {

// The child windows a test knows, by the names it expects them under.
using TWindowNames = std::vector<std::pair<HWND, std::string>>;

// Where the keyboard focus is: one control, whatever window of it holds the focus (the edit inside a
// combo box stands for its combo box).
struct TFocusStop {
    const void* Identity = nullptr;
    std::string Name;
    bool Reachable = false;  // shown, enabled and inside the window's client area
};

class TTabWalk {
public:
    // window null: the active window at each step, for a window that a call of the test opens.
    explicit TTabWalk(HWND window, TWindowNames names = {}, size_t limit = 30)
        : FWindow(window), FNames(std::move(names)), FLimit(limit)
    {
    }

    // Names a child window that the window makes once it is shown.
    void Name(HWND window, std::string name)
    {
        if (window)
            FNames.emplace_back(window, std::move(name));
    }

    // Steps that press Tab (Shift+Tab when backward) until the focus comes to a control it reached
    // before; the cycle is the controls from that one on. The first forward step also takes the
    // window's focusable controls.
    std::vector<std::function<void()>> Round(bool backward)
    {
        std::vector<std::string>& cycle = backward ? FBackward : FForward;
        auto seen = std::make_shared<std::vector<TFocusStop>>();
        auto done = std::make_shared<bool>(false);
        std::vector<std::function<void()>> steps;
        for (size_t step = 0; step <= FLimit; ++step) {
            steps.push_back([this, &cycle, seen, done, backward, step] {
                if (*done)
                    return;
                const TFocusStop stop = Focus();
                if (step == 0 && !backward)
                    FFocusable = Focusable();
                const auto again = std::find_if(seen->begin(), seen->end(),
                                                [&stop](const TFocusStop& s) { return s.Identity == stop.Identity; });
                if (again != seen->end() || step == FLimit) {
                    *done = true;
                    // Without a way back, the whole walk shows where the focus went.
                    for (auto it = again != seen->end() ? again : seen->begin(); it != seen->end(); ++it)
                        cycle.push_back(it->Name);
                    if (again == seen->end())
                        cycle.push_back("(no way back after " + std::to_string(FLimit) + " keys)");
                    return;
                }
                seen->push_back(stop);
                if (!stop.Reachable)
                    FUnreachable.push_back(stop.Name);
                if (backward)
                    TypeKeys({VK_SHIFT}, VK_TAB);
                else
                    TypeKeys({}, VK_TAB);
            });
        }
        return steps;
    }

    // Steps that press Tab until the named control has the focus.
    std::vector<std::function<void()>> To(const std::string& name)
    {
        auto done = std::make_shared<bool>(false);
        std::vector<std::function<void()>> steps;
        for (size_t step = 0; step <= FLimit; ++step) {
            steps.push_back([this, name, done] {
                if (*done)
                    return;
                if (Focus().Name == name) {
                    *done = true;
                    return;
                }
                TypeKeys({}, VK_TAB);
            });
        }
        return steps;
    }

    // The focused control.
    TFocusStop Focus() const
    {
        const HWND window = Window();
        const TfrmBase* form = TfrmBase::FromHandle(window);
        if (const TGraphicControl* control = form ? form->FocusedControl() : nullptr)
            return {control, ControlName(*control),
                    control->Showing() && control->Enabled() && InClientArea(window, control->DeviceRect())};
        const HWND focus = GetFocus();
        if (!focus || focus == window || !IsChild(window, focus))
            return {focus, focus == window ? "(the window)" : "(outside the window)", focus == window};
        const HWND named = Named(focus);
        return {named, WindowName(named),
                IsWindowVisible(focus) && IsWindowEnabled(focus) && InClientArea(window, ChildBounds(window, focus))};
    }

    // Every control the keys should reach: the shown and enabled windowless tab stops and child
    // windows with the tab-stop style that the window's client area shows, in the window's painting
    // and creation order.
    std::vector<std::string> Focusable() const
    {
        const HWND window = Window();
        std::vector<std::string> names;
        if (const TfrmBase* form = TfrmBase::FromHandle(window)) {
            for (const auto& control : form->Controls()) {
                if (control->TabStop() && control->Showing() && control->Enabled() &&
                    InClientArea(window, control->DeviceRect()))
                    names.push_back(ControlName(*control));
            }
        }
        std::vector<HWND> children;
        EnumChildWindows(
            window,
            [](HWND child, LPARAM found) -> BOOL {
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&children));
        std::vector<HWND> counted;
        for (HWND child : children) {
            if (!(GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP) || !IsWindowVisible(child) ||
                !IsWindowEnabled(child) || !InClientArea(window, ChildBounds(window, child)))
                continue;
            const HWND named = Named(child);
            if (std::find(counted.begin(), counted.end(), named) != counted.end())
                continue;
            counted.push_back(named);
            names.push_back(WindowName(named));
        }
        return names;
    }

    const std::vector<std::string>& Forward() const { return FForward; }
    const std::vector<std::string>& Backward() const { return FBackward; }
    const std::vector<std::string>& FocusableAtStart() const { return FFocusable; }
    // Controls the walk stopped at although they were hidden or disabled.
    const std::vector<std::string>& Unreachable() const { return FUnreachable; }

private:
    HWND Window() const { return FWindow ? FWindow : GetActiveWindow(); }

    static RECT ChildBounds(HWND window, HWND child)
    {
        RECT bounds{};
        GetWindowRect(child, &bounds);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&bounds), 2);
        return bounds;
    }

    // Whether any of the bounds lies inside the window's client area, where the user sees it.
    static bool InClientArea(HWND window, const RECT& bounds)
    {
        RECT client{}, common{};
        GetClientRect(window, &client);
        return IntersectRect(&common, &client, &bounds) != FALSE;
    }

    static std::string ControlName(const TGraphicControl& control)
    {
        const std::string name = Narrow(control.AccessibleName());
        return name.empty() ? control.Hint() : name;
    }

    // The named window that is focus or holds it; focus itself when the test gave it no name.
    HWND Named(HWND focus) const
    {
        for (const auto& [window, name] : FNames) {
            if (window == focus || IsChild(window, focus) || IsChild(focus, window))
                return window;
        }
        return focus;
    }

    std::string WindowName(HWND window) const
    {
        for (const auto& [named, name] : FNames) {
            if (named == window)
                return name;
        }
        wchar_t className[64] = {};
        GetClassNameW(window, className, 64);
        return "(unnamed " + Narrow(className) + ")";
    }

    HWND FWindow;
    TWindowNames FNames;
    size_t FLimit;
    std::vector<std::string> FForward, FBackward, FFocusable, FUnreachable;
};

// The cycle walked backwards from the same control.
inline std::vector<std::string> Backwards(const std::vector<std::string>& cycle)
{
    std::vector<std::string> backwards(cycle.rbegin(), cycle.rend());
    if (!backwards.empty())
        std::rotate(backwards.begin(), backwards.end() - 1, backwards.end());
    return backwards;
}

inline std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// Steps concatenated into one script.
inline std::vector<std::function<void()>> Steps(std::initializer_list<std::vector<std::function<void()>>> parts)
{
    std::vector<std::function<void()>> steps;
    for (const auto& part : parts)
        steps.insert(steps.end(), part.begin(), part.end());
    return steps;
}

// The cycle as it goes on from the named control, which the window may not have focused first.
inline std::vector<std::string> From(const std::string& name, std::vector<std::string> cycle)
{
    const auto first = std::find(cycle.begin(), cycle.end(), name);
    if (first != cycle.end())
        std::rotate(cycle.begin(), first, cycle.end());
    return cycle;
}

// Tab goes round exactly the expected controls in order, Shift+Tab the same way back, and the cycle
// holds every shown, enabled control that takes the focus and nothing hidden or disabled.
inline void ExpectTabCycle(const TTabWalk& walk, const std::vector<std::string>& expected)
{
    const std::string first = expected.empty() ? std::string() : expected.front();
    EXPECT_EQ(From(first, walk.Forward()), expected) << "Tab";
    EXPECT_EQ(From(first, walk.Backward()), Backwards(expected)) << "Shift+Tab";
    EXPECT_EQ(Sorted(walk.FocusableAtStart()), Sorted(expected)) << "the focusable controls";
    EXPECT_EQ(walk.Unreachable(), std::vector<std::string>{}) << "hidden, disabled or cut-off controls reached";
}

// Runs this thread's messages as the program's own loop does, keys to the skinned windows first,
// until the script has run its steps or timed out: for a window that is not shown modally.
inline void RunScript(const TModalScript& script)
{
    while (!script.Finished() && !script.TimedOut()) {
        MSG message;
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            continue;
        }
        if (TfrmBase::IsShortCut(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Steps that Tab to the named control and press a key there.
inline std::vector<std::function<void()>> PressOn(TTabWalk& walk, const std::string& name, WORD key)
{
    return Steps({walk.To(name), {[key] { TypeKeys({}, key); }}});
}

// Shows a window with show (which returns once the window is gone), walks it round with Tab and back
// with Shift+Tab and checks the cycle, then presses key on the named control, which should end it.
inline void WalkWindow(HWND window, TWindowNames names, const std::vector<std::string>& expected,
                       const std::string& pressOn, WORD key, const std::function<void()>& show)
{
    TTabWalk walk(window, std::move(names));
    TModalScript script(Steps({walk.Round(false), walk.Round(true), PressOn(walk, pressOn, key)}));
    show();
    EXPECT_FALSE(script.TimedOut());
    ExpectTabCycle(walk, expected);
}

}  // namespace skintest

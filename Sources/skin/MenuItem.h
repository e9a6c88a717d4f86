#pragma once
// The items of a pop-up menu, kept apart from the system's menu so that the windows can change
// them at any time (add, remove, check, hide) and the menu is built from them when it pops up.
//
// An item is a command (a caption and OnClick), a divider, or a submenu (an item with items). A
// check item shows a check mark; radio items show a dot, and checking one unchecks the other radio
// items of its group under the same parent. Hidden items are left out of the menu but their short
// cuts still work, so a window can give keys a meaning through items nobody sees.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skin/ShortCut.h"

class TMenuItem {
public:
    TMenuItem() = default;
    explicit TMenuItem(std::string caption, std::function<void()> onClick = {});
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    // Children, in menu order.
    TMenuItem& Add(std::string caption, std::function<void()> onClick = {});
    TMenuItem& Insert(std::size_t index, std::string caption, std::function<void()> onClick = {});
    TMenuItem& AddDivider();
    void Delete(std::size_t index);
    std::size_t Count() const { return FItems.size(); }
    TMenuItem& Item(std::size_t index) const { return *FItems.at(index); }
    TMenuItem* Parent() const { return FParent; }
    // Whether the item is this one or below it; the item may be one that was deleted.
    bool Contains(const TMenuItem* item) const;

    bool Divider() const { return FDivider; }
    bool Checked() const { return FChecked; }
    // Checking a radio item unchecks the other radio items of its group under the same parent.
    void SetChecked(bool checked);

    std::string Caption;
    bool Enabled = true;
    bool Visible = true;
    // Drawn bold: what a double click on the menu's owner would do.
    bool Default = false;
    bool RadioItem = false;
    int GroupIndex = 0;
    // A click checks a radio item, or turns a check item's mark over, before OnClick runs.
    bool AutoCheck = false;
    // For the window's own use (which items it added at run time).
    int Tag = 0;
    TShortCut ShortCut = 0;
    std::function<void()> OnClick;

    // The user chose the item: nothing when it is disabled; else the automatic check, then OnClick.
    void Click();
    // The enabled item with the short cut, at any depth, hidden or not; null when none has it.
    TMenuItem* FindShortCut(TShortCut shortCut);

private:
    TMenuItem& Adopt(std::size_t index, std::unique_ptr<TMenuItem> item);

    std::vector<std::unique_ptr<TMenuItem>> FItems;
    TMenuItem* FParent = nullptr;
    bool FDivider = false;
    bool FChecked = false;
};

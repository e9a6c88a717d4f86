/*
 * Each item owns its children through unique_ptr, and each child points back to its parent; every
 * insertion goes through Adopt, which sets that link. SetChecked uses the link to reach the
 * siblings of a radio item.
 */
#include "skin/MenuItem.h"

#include "core/Errors.h"

TMenuItem::TMenuItem(std::string caption, std::function<void()> onClick)
    : Caption(std::move(caption)), OnClick(std::move(onClick))
{
}

TMenuItem& TMenuItem::Add(std::string caption, std::function<void()> onClick)
{
    return Insert(FItems.size(), std::move(caption), std::move(onClick));
}

TMenuItem& TMenuItem::Insert(std::size_t index, std::string caption, std::function<void()> onClick)
{
    return Adopt(index, std::make_unique<TMenuItem>(std::move(caption), std::move(onClick)));
}

TMenuItem& TMenuItem::AddDivider()
{
    auto divider = std::make_unique<TMenuItem>();
    divider->FDivider = true;
    return Adopt(FItems.size(), std::move(divider));
}

TMenuItem& TMenuItem::Adopt(std::size_t index, std::unique_ptr<TMenuItem> item)
{
    // An index equal to the count appends.
    Require(index <= FItems.size(), "MenuItem", "menu item inserted past the end");
    item->FParent = this;
    // The reference is taken before the move; the item keeps its address inside the vector.
    TMenuItem& adopted = *item;
    FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    return adopted;
}

void TMenuItem::Delete(std::size_t index)
{
    Require(index < FItems.size(), "MenuItem", "menu item deleted past the end");
    // Erasing destroys the item and everything below it.
    FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(index));
}

bool TMenuItem::Contains(const TMenuItem* item) const
{
    // Searched from the top: the item may be gone, so it is compared, never read.
    if (item == this)
        return true;
    for (const auto& child : FItems) {
        if (child->Contains(item))
            return true;
    }
    return false;
}

void TMenuItem::SetChecked(bool checked)
{
    FChecked = checked;
    // Unchecking, a non-radio item or an item without a parent touches no other item.
    if (!checked || !RadioItem || !FParent)
        return;
    for (const auto& sibling : FParent->FItems) {
        // Example: with radio items A and B in group 1 and C in group 2, checking A unchecks B but
        // not C.
        if (sibling.get() != this && sibling->RadioItem && sibling->GroupIndex == GroupIndex)
            sibling->FChecked = false;
    }
}

void TMenuItem::Click()
{
    if (!Enabled || FDivider)
        return;
    // A radio item stays checked however often it is clicked; a check item's mark flips.
    if (AutoCheck)
        SetChecked(RadioItem ? true : !FChecked);
    if (OnClick)
        OnClick();
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortCut)
{
    if (shortCut == 0)
        return nullptr;
    // Depth first in menu order, an item before its children: the first match wins, and a disabled
    // match is passed over while its children are still searched.
    for (const auto& item : FItems) {
        if (item->ShortCut == shortCut && item->Enabled)
            return item.get();
        if (TMenuItem* found = item->FindShortCut(shortCut))
            return found;
    }
    return nullptr;
}

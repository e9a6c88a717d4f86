/*
 * Exercises the menu tree: items are added, inserted and deleted by index under a parent, radio
 * items of one group under one parent exclude each other, Click applies the automatic check before
 * the handler, shortcut lookup searches the whole tree, and Contains tells live items from deleted
 * ones. The helpers flatten a menu's direct children into captions or check marks, so each test
 * compares one vector.
 */
#include "skin/MenuItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Errors.h"

namespace {

// Lists only the direct children, one entry per index, with "-" for a divider so separators show
// in the expected vector without a caption.
std::vector<std::string> Captions(const TMenuItem& menu)
{
    std::vector<std::string> captions;
    for (std::size_t i = 0; i < menu.Count(); ++i)
        captions.push_back(menu.Item(i).Divider() ? "-" : menu.Item(i).Caption);
    return captions;
}

std::vector<bool> CheckMarks(const TMenuItem& menu)
{
    std::vector<bool> marks;
    for (std::size_t i = 0; i < menu.Count(); ++i)
        marks.push_back(menu.Item(i).Checked());
    return marks;
}

// Returns the reference that Add gave, so a test can chain SetChecked on the new radio item or
// keep it for later.
TMenuItem& AddRadio(TMenuItem& menu, const std::string& caption, int group)
{
    TMenuItem& item = menu.Add(caption);
    item.RadioItem = true;
    item.GroupIndex = group;
    return item;
}

}  // namespace

TEST(MenuItem, ItemsAreInsertedAndDeletedAtTheirPlace)
{
    TMenuItem image;
    image.Add("Browse...");
    image.AddDivider();
    image.Add("<No Image>");
    // Inserts at 2 and then 3, each after the one before, so both land between the divider and
    // "<No Image>"; the non-zero Tag marks them as items added at run time.
    for (int i = 0; i < 2; ++i)
        image.Insert(2 + i, "skin " + std::to_string(i)).Tag = i + 1;
    EXPECT_EQ(Captions(image), (std::vector<std::string>{"Browse...", "-", "skin 0", "skin 1", "<No Image>"}));
    EXPECT_EQ(image.Item(3).Parent(), &image);

    // Removing the items added at run time leaves the designed ones in order.
    for (std::size_t i = image.Count(); i-- > 0;) {
        // The loop runs from the top index down, so each deletion shifts only items already
        // visited; counting upward would skip the item that slides into the deleted place.
        if (image.Item(i).Tag != 0)
            image.Delete(i);
    }
    EXPECT_EQ(Captions(image), (std::vector<std::string>{"Browse...", "-", "<No Image>"}));
    // With three items left, an insert at 4 and a delete at 3 both lie outside the list and throw.
    EXPECT_THROW(image.Insert(4, "past the end"), Exception);
    EXPECT_THROW(image.Delete(3), Exception);
}

TEST(MenuItem, CheckingARadioItemUnchecksOnlyItsOwnGroupUnderTheSameParent)
{
    TMenuItem menu;
    TMenuItem& all = AddRadio(menu, "All", 0);
    AddRadio(menu, "Lite", 0).SetChecked(true);
    TMenuItem& autohide = menu.Add("Auto-hide");
    autohide.SetChecked(true);
    AddRadio(menu, "Other group", 1).SetChecked(true);
    TMenuItem& submenu = menu.Add("Image");
    AddRadio(submenu, "<No Image>", 0).SetChecked(true);

    // Expected: "All" checked and "Lite" unchecked as both are group 0, "Auto-hide" kept as it is
    // no radio item, group 1 kept, "Image" unchecked; the submenu's group-0 radio stays checked
    // because it has another parent.
    all.SetChecked(true);
    EXPECT_EQ(CheckMarks(menu), (std::vector<bool>{true, false, true, true, false}));
    EXPECT_TRUE(submenu.Item(0).Checked());

    // Unchecking a radio item touches no other.
    all.SetChecked(false);
    EXPECT_EQ(CheckMarks(menu), (std::vector<bool>{false, false, true, true, false}));
}

TEST(MenuItem, ClickRunsTheHandlerOfAnEnabledItemAfterItsAutomaticCheck)
{
    TMenuItem menu;
    std::vector<std::string> ran;
    TMenuItem& autohide = menu.Add("Auto-hide");
    autohide.AutoCheck = true;
    autohide.OnClick = [&] { ran.push_back(autohide.Checked() ? "autohide on" : "autohide off"); };
    TMenuItem& first = AddRadio(menu, "first", 1);
    first.AutoCheck = true;
    first.SetChecked(true);
    TMenuItem& second = AddRadio(menu, "second", 1);
    second.AutoCheck = true;
    second.OnClick = [&] { ran.push_back(first.Checked() ? "first still checked" : "second checked"); };
    TMenuItem& disabled = menu.Add("Choose View:", [&] { ran.push_back("disabled ran"); });
    disabled.Enabled = false;
    disabled.AutoCheck = true;

    // Each click on "Auto-hide" toggles it before the handler runs, so the handler sees on then
    // off; clicking radio item "second" checks it and unchecks "first" before its handler, and a
    // second click leaves it checked. The disabled item neither runs its handler nor gets checked,
    // and clicking a divider adds nothing.
    autohide.Click();
    autohide.Click();
    second.Click();
    second.Click();
    disabled.Click();
    menu.AddDivider().Click();
    EXPECT_EQ(ran, (std::vector<std::string>{"autohide on", "autohide off", "second checked", "second checked"}));
    EXPECT_FALSE(disabled.Checked());
    EXPECT_FALSE(first.Checked());
    EXPECT_TRUE(second.Checked());
}

TEST(MenuItem, ShortCutsAreFoundAtAnyDepthAlsoOnHiddenItemsButNotOnDisabledOnes)
{
    // The test pins this combined value at 16430, the same number the text test uses for
    // "Ctrl+Del".
    constexpr TShortCut CtrlDelete = MakeShortCut(ShortCutKey::Delete, ShortCutKey::Ctrl);
    TMenuItem menu;
    TMenuItem& add = menu.Add("Add");
    add.ShortCut = ShortCutKey::Insert;
    add.Visible = false;
    TMenuItem& tools = menu.Add("Tools");
    TMenuItem& remove = tools.Add("&Delete");
    remove.ShortCut = CtrlDelete;
    TMenuItem& next = menu.Add("Next");
    next.ShortCut = ShortCutKey::Enter;
    next.Enabled = false;

    EXPECT_EQ(CtrlDelete, 16430);
    // The hidden "Add" is still found, "&Delete" is found one level down under "Tools", plain
    // Delete misses because the modifier must match too, the disabled "Next" is passed over, and 0
    // finds nothing.
    EXPECT_EQ(menu.FindShortCut(ShortCutKey::Insert), &add);
    EXPECT_EQ(menu.FindShortCut(CtrlDelete), &remove);
    EXPECT_EQ(menu.FindShortCut(ShortCutKey::Delete), nullptr);
    EXPECT_EQ(menu.FindShortCut(ShortCutKey::Enter), nullptr);
    EXPECT_EQ(menu.FindShortCut(0), nullptr);
}

TEST(MenuItem, ContainsTellsItemsOfTheTreeFromDeletedOnes)
{
    TMenuItem menu;
    TMenuItem& background = menu.Add("Background");
    TMenuItem& color = background.Add("Color...");
    TMenuItem other;
    // Contains counts the item itself and any descendant, but not an ancestor or an item of
    // another tree; once deleted, an item's old address is no longer reported.
    EXPECT_TRUE(menu.Contains(&color));
    EXPECT_TRUE(menu.Contains(&menu));
    EXPECT_FALSE(background.Contains(&menu));
    EXPECT_FALSE(menu.Contains(&other));
    const TMenuItem* deleted = &color;
    background.Delete(0);
    EXPECT_FALSE(menu.Contains(deleted));
}

TEST(ShortCut, TextsShowModifiersInFrontOfTheKeyName)
{
    struct Case {
        TShortCut shortCut;
        const char* text;
    };
    // Modifiers come before the key name with Shift ahead of Ctrl; both no shortcut and a key
    // without a name give "", even when a modifier is set.
    const Case cases[] = {
        {0, ""},
        {ShortCutKey::Insert, "Ins"},
        {16430, "Ctrl+Del"},
        {ShortCutKey::Enter, "Enter"},
        {ShortCutKey::Escape, "Esc"},
        {MakeShortCut('A', ShortCutKey::Ctrl | ShortCutKey::Shift), "Shift+Ctrl+A"},
        {MakeShortCut(0x74, ShortCutKey::Alt), "Alt+F5"},
        {MakeShortCut(0x87), "F24"},
        {MakeShortCut(0xBA, ShortCutKey::Ctrl), ""},  // a key without a name shows nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortCutText(c.shortCut), c.text) << c.shortCut;
}

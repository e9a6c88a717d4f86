/*
 * Checks that BuildSkinMenu puts one radio item per "Caption=path" skin entry between the divider
 * and "<No Image>", numbers their tags from 1, and checks the item whose path matches the current
 * one exactly. "<No Image>" is checked only when the current path is empty; any other path that
 * matches no skin leaves every item unchecked. TImageMenu builds the fixed Browse, divider and
 * "<No Image>" frame once and records every path that a click hands over in chosen. It also
 * flattens the menu into "caption/tag/x" strings, so each test compares the whole menu at once.
 */
#include "main/SkinMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Entries in "Caption=path" form; the text before '=' becomes the item caption and the rest is the
// path matched and handed over.
const std::vector<std::string> Skins = {"Beach=C:\\Program Files\\Keldrami\\Skins\\beach.jpg",
                                        "Forest=C:\\Program Files\\Keldrami\\Skins\\Nature\\forest.png",
                                        "Sky=C:\\Program Files\\Keldrami\\Skins\\sky.bmp"};

// The "Image" submenu as the Tools menu starts it.
struct TImageMenu {
    // "<No Image>" is a radio item in SkinMenuGroup with AutoCheck, so clicking a skin item moves
    // the check off it, as the last test shows.
    TImageMenu()
    {
        menu.Add("Browse...");
        menu.AddDivider();
        // Build passes this item to BuildSkinMenu on every rebuild, and the skin items always end
        // up just above it.
        noImage = &menu.Add("<No Image>");
        noImage->RadioItem = true;
        noImage->GroupIndex = SkinMenuGroup;
        noImage->AutoCheck = true;
    }
    void Build(const std::vector<std::string>& skins, const std::string& current)
    {
        // Each skin item's click pushes that skin's path into chosen.
        BuildSkinMenu(menu, *noImage, skins, current, [this](const std::string& path) { chosen.push_back(path); });
    }
    // Caption, tag and check mark of every item, as "caption/tag/x".
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < menu.Count(); ++i) {
            const TMenuItem& item = menu.Item(i);
            // A divider shows as "-", and a checked item gets "/x" appended.
            shown.push_back((item.Divider() ? "-" : item.Caption) + "/" + std::to_string(item.Tag) +
                            (item.Checked() ? "/x" : ""));
        }
        return shown;
    }

    TMenuItem menu;
    TMenuItem* noImage = nullptr;
    std::vector<std::string> chosen;
};

}  // namespace

TEST(SkinMenu, SkinItemsStandBetweenBrowseAndNoImageCheckedByTheExactPath)
{
    struct Case {
        const char* name;
        std::string current;
        std::vector<std::string> shown;
    };
    // The letter-case case shows that matching is case-sensitive: a path that differs only in case
    // checks nothing, not even "<No Image>".
    const Case cases[] = {
        {"no picture", "",
         {"Browse.../0", "-/0", "Beach/1", "Forest/2", "Sky/3", "<No Image>/0/x"}},
        {"a skin", "C:\\Program Files\\Keldrami\\Skins\\Nature\\forest.png",
         {"Browse.../0", "-/0", "Beach/1", "Forest/2/x", "Sky/3", "<No Image>/0"}},
        {"the path in other letter case", "C:\\Program Files\\Keldrami\\Skins\\SKY.bmp",
         {"Browse.../0", "-/0", "Beach/1", "Forest/2", "Sky/3", "<No Image>/0"}},
        {"a browsed picture", "D:\\Pictures\\cat.png",
         {"Browse.../0", "-/0", "Beach/1", "Forest/2", "Sky/3", "<No Image>/0"}},
    };
    // Each case builds a new menu, so no check carries over from the case before.
    for (const Case& c : cases) {
        TImageMenu image;
        image.Build(Skins, c.current);
        EXPECT_EQ(image.Shown(), c.shown) << c.name;
    }
}

TEST(SkinMenu, BuildingAgainReplacesTheSkinItemsAndMovesTheCheck)
{
    TImageMenu image;
    image.Build(Skins, "C:\\Program Files\\Keldrami\\Skins\\beach.jpg");
    // Rebuilding with only the Sky entry drops Beach and Forest, renumbers Sky to tag 1 and, with
    // an empty current path, moves the check from Beach to "<No Image>".
    image.Build({Skins[2]}, "");
    EXPECT_EQ(image.Shown(), (std::vector<std::string>{"Browse.../0", "-/0", "Sky/1", "<No Image>/0/x"}));
    // With no skins left, a current path that matches nothing leaves every item unchecked.
    image.Build({}, "C:\\Program Files\\Keldrami\\Skins\\sky.bmp");
    EXPECT_EQ(image.Shown(), (std::vector<std::string>{"Browse.../0", "-/0", "<No Image>/0"}));
}

TEST(SkinMenu, ChoosingASkinHandsOverItsPathAndChecksItAlone)
{
    TImageMenu image;
    image.Build(Skins, "");
    // Index 4 is Sky: 0 is Browse, 1 the divider, 2 Beach and 3 Forest.
    image.menu.Item(4).Click();
    EXPECT_EQ(image.chosen, (std::vector<std::string>{"C:\\Program Files\\Keldrami\\Skins\\sky.bmp"}));
    EXPECT_EQ(image.Shown(),
              (std::vector<std::string>{"Browse.../0", "-/0", "Beach/1", "Forest/2", "Sky/3/x", "<No Image>/0"}));
}

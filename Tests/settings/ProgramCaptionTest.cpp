/*
 * Checks how a program's caption is chosen from the version texts the shell reports for its
 * executable: the description, then the product, then the internal name, each used only if not
 * blank after trimming spaces, tabs and line breaks. When all three are blank, or the file has no
 * version resource, the caption is the file name without its folder and its last extension, so
 * "Game.Of.Life.exe" gives "Game.Of.Life".
 */
#include "settings/ProgramCaption.h"

#include <gtest/gtest.h>

#include "support/FakeProgramShell.h"

TEST(ProgramCaption, FirstNonEmptyTrimmedVersionTextElseTheFileName)
{
    const struct {
        const char* what;
        std::optional<TVersionTexts> texts;
        const char* caption;
    } cases[] = {
        {"description", TVersionTexts{"Chess Titans", "Windows", "chess"}, "Chess Titans"},
        {"description trimmed", TVersionTexts{" \tChess Titans \r\n", "Windows", "chess"}, "Chess Titans"},
        {"blank description, product", TVersionTexts{"   ", "  Windows ", "chess"}, "Windows"},
        {"only the internal name", TVersionTexts{"", "", " chess "}, "chess"},
        {"a resource with no texts", TVersionTexts{"", " ", ""}, "Game.Of.Life"},
        {"no version resource", std::nullopt, "Game.Of.Life"},
    };
    for (const auto& c : cases) {
        // A fresh shell per case, so a version entry set for an earlier case cannot reach the case
        // with no resource.
        TFakeProgramShell shell;
        if (c.texts)
            shell.Versions["C:\\Games\\Game.Of.Life.exe"] = *c.texts;
        EXPECT_EQ(ProgramCaption(shell, "C:\\Games\\Game.Of.Life.exe"), c.caption) << c.what;
    }
}

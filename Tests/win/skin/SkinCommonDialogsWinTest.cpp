// The system's colour and file-open dialogs over a skinned window: the real dialogs open owned by
// the window with what was asked for, answer with the user's choice, and leave the window its
// rounded shape.
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/PathText.h"
#include "platform/WinText.h"
#include "skin/Application_win.h"
#include "skin/BaseFRM.h"
#include "skin/CommonDialogs_win.h"
#include "skin/ProgramAppearance.h"
#include "support/SkinMenus.h"
#include "support/SkinWindows.h"

using namespace skintest;

namespace {

// What a dialog showed, read while it was open.
struct TDialogSeen {
    // Opened stays false when no dialog owned by the window is found at the reading step, and the
    // other fields then stay empty.
    bool Opened = false;
    std::wstring Title;
    std::wstring FileType;
    std::wstring Folder;
    std::wstring Red, Green, Blue;
};

// Runs the dialog while a script reads it, takes the window's outline away behind its back, and
// ends it with the button; the outline must be back once the dialog has gone.
template <class TRun>
TDialogSeen WhileDialogOpen(TfrmBase& window, TRun run, const std::function<void(HWND)>& act, int button)
{
    TDialogSeen seen;
    // The script runs one step per tick inside the dialog's own loop: a blank tick, then the
    // reading and the act, then the closing command.
    TModalScript script({
        // The file dialog fills its list after it shows; one tick more lets it settle.
        [] {},
        [&] {
            const HWND dialog = OwnedDialog(window.Handle());
            seen.Opened = dialog != nullptr;
            if (!dialog)
                return;
            seen.Title = WindowTitle(dialog);
            seen.FileType = WindowTitle(GetDlgItem(dialog, cmb1));
            wchar_t folder[MAX_PATH] = {};
            // The string is stored only when CDM_GETFOLDERPATH gives back a positive length, so
            // Folder stays empty when the message gets no such answer.
            if (SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder)) > 0)
                seen.Folder = folder;
            seen.Red = WindowTitle(GetDlgItem(dialog, 706));
            seen.Green = WindowTitle(GetDlgItem(dialog, 707));
            seen.Blue = WindowTitle(GetDlgItem(dialog, 708));
            // The region is removed without a redraw, so the check after run() shows that the skin
            // puts the outline back once the dialog is gone, rather than the outline simply never
            // having been touched.
            SetWindowRgn(window.Handle(), nullptr, FALSE);
            if (act)
                act(dialog);
        },
        [&] {
            // The dialog is looked up again at this tick, and the WM_COMMAND with IDOK or IDCANCEL
            // ends it as a click on that button would.
            if (const HWND dialog = OwnedDialog(window.Handle()))
                PostMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(button), 0);
        },
    });
    // run blocks in the dialog's modal loop, where the script's ticks fire, and it returns once
    // the dialog has ended.
    run();
    EXPECT_FALSE(script.TimedOut());
    // GetWindowRgn copies into an existing region, so an empty one is made first, and ERROR means
    // the window has no region.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetWindowRgn(window.Handle(), region), ERROR) << "the window lost its rounded outline";
    DeleteObject(region);
    return seen;
}

class TDialogWindow : public TfrmBase {
public:
    // Dialogs is built from the window itself, so the dialogs it opens are owned by this window
    // and OwnedDialog can find them.
    TDialogWindow() : TfrmBase(nullptr, "Dialog test", 300, 200), Dialogs(*this) {}
    TSkinCommonDialogs Dialogs;
};

// Paths are put in one form for comparing: trailing backslashes are dropped and letters lowered,
// so "C:\Games\" and "c:\games" compare equal.
std::wstring Folded(const std::wstring& path)
{
    std::wstring folded = path;
    while (!folded.empty() && folded.back() == L'\\')
        folded.pop_back();
    CharLowerW(folded.data());
    return folded;
}

}  // namespace

TEST(SkinCommonDialogs, ColourDialogStartsAtTheGivenColourAndGivesBackTheConfirmedOne)
{
    ResetAppearance(0);
    TDialogWindow window;
    window.Show();
    PumpMessages();

    std::optional<int> chosen;
    // Before OK, the act types 200 into the field read as Red, so the confirmed colour is RGB(200,
    // 20, 30) rather than the starting RGB(10, 20, 30).
    TDialogSeen seen = WhileDialogOpen(
        window, [&] { chosen = window.Dialogs.SelectColor(RGB(10, 20, 30)); },
        [](HWND dialog) { SetDlgItemTextW(dialog, 706, L"200"); }, IDOK);
    EXPECT_TRUE(seen.Opened);
    EXPECT_EQ(seen.Red + L"," + seen.Green + L"," + seen.Blue, L"10,20,30");
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, static_cast<int>(RGB(200, 20, 30)));

    // Cancel must leave chosen empty, even though the same optional still holds a value from the
    // first run.
    seen = WhileDialogOpen(window, [&] { chosen = window.Dialogs.SelectColor(RGB(1, 2, 3)); }, {}, IDCANCEL);
    EXPECT_TRUE(seen.Opened);
    EXPECT_FALSE(chosen.has_value());
}

TEST(SkinCommonDialogs, FileDialogOpensInTheFolderWithTheFilterAndGivesBackTheChosenFile)
{
    ResetAppearance(0);
    const std::string folder = TestFolders().File("programs");
    std::filesystem::create_directories(Utf8Path(folder));
    // A file with contents is written so that the dialog has a matching .exe to list and accept.
    std::ofstream(Utf8Path(folder + "\\game.exe")) << "MZ";
    TDialogWindow window;
    window.Show();
    PumpMessages();

    std::optional<std::string> chosen;
    // In the filter, the text before the bar is what the file-type box shows, and this is checked
    // below.
    const TOpenFileRequest request{"Executable Files|*.exe", "exe", folder};
    const TDialogSeen seen = WhileDialogOpen(
        window, [&] { chosen = window.Dialogs.OpenFile(request); },
        [](HWND dialog) {
            // Typing the name into the file-name box lets OK accept the file without a click in
            // the list.
            SendMessageW(dialog, CDM_SETCONTROLTEXT, cmb13, reinterpret_cast<LPARAM>(L"game.exe"));
        },
        IDOK);
    EXPECT_TRUE(seen.Opened);
    EXPECT_EQ(seen.Title, L"Open");
    EXPECT_EQ(seen.FileType, L"Executable Files");
    EXPECT_EQ(Folded(seen.Folder), Folded(Widen(folder)));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(Folded(Widen(*chosen)), Folded(Widen(folder + "\\game.exe")));
}

TEST(SkinCommonDialogs, TheProgramsEndClosesAnOpenDialogAndReachesTheLoopFurtherOut)
{
    ResetAppearance(0);
    TDialogWindow window;
    window.Show();
    PumpMessages();
    // Both kinds of dialog are ended in turn through the same Terminate path.
    for (const bool fileDialog : {true, false}) {
        SCOPED_TRACE(fileDialog ? "file" : "colour");
        bool opened = false, openAfterTheEnd = false, answered = true;
        TModalScript script({
            [] {},
            // As "uninstall.flag" does, from a timer that fires inside the dialog's loop.
            [&] {
                opened = OwnedDialog(window.Handle()) != nullptr;
                // Terminate is called from inside the dialog's loop, so the dialog has to close
                // and the quit message has to survive for the loop further out.
                Application().Terminate();
            },
            [&] {
                // If the dialog is still open here, Cancel closes it, so the test ends rather than
                // hanging.
                const HWND dialog = OwnedDialog(window.Handle());
                openAfterTheEnd = dialog != nullptr;
                if (dialog)
                    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            },
        });
        if (fileDialog)
            answered = window.Dialogs.OpenFile({"Executable Files|*.exe", "exe", ""}).has_value();
        else
            answered = window.Dialogs.SelectColor(RGB(1, 2, 3)).has_value();
        EXPECT_TRUE(opened);
        EXPECT_FALSE(openAfterTheEnd) << "the dialog held the end back";
        EXPECT_FALSE(answered);
        // PM_REMOVE takes the WM_QUIT off the queue, so it does not end the next round's dialog or
        // later tests.
        MSG quit;
        EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the end was lost in the dialog";
    }
}

TEST(SkinCommonDialogs, PictureDialogStartsInTheSkinsFolderAndCancelGivesNothing)
{
    ResetAppearance(0);
    const std::string skins = TestProgramFiles().SkinsFolder;
    std::filesystem::create_directories(Utf8Path(skins));
    TDialogWindow window;
    window.Show();
    PumpMessages();

    // chosen starts with a value, so that Cancel can be seen to clear it.
    std::optional<std::string> chosen = "not asked";
    const TOpenFileRequest request{PictureFileFilter, "", skins};
    const TDialogSeen seen =
        WhileDialogOpen(window, [&] { chosen = window.Dialogs.OpenFile(request); }, {}, IDCANCEL);
    EXPECT_TRUE(seen.Opened);
    EXPECT_EQ(seen.FileType, L"All pictures (*.png;*.jpg;*.jpeg;*.gif;*.bmp;*.ico)");
    EXPECT_EQ(Folded(seen.Folder), Folded(Widen(skins)));
    EXPECT_FALSE(chosen.has_value());
}

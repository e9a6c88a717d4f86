// The add wizard's window with real windows and real messages: typing an address, a press in a
// row's tick area, and scans of the test prefix with its Start-menu shortcuts and processes.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "core/AsciiText.h"
#include "core/ProgramClock.h"
#include "monitor/MonitoredObjects.h"
#include "platform/ComApartment_win.h"
#include "platform/WinText.h"
#include "settings/AppSiteAddWizardFRM.h"
#include "skin/ListBox_win.h"
#include "skin/WindowBinding_win.h"
#include "skin/WindowText_win.h"
#include "storage/Options.h"
#include "storage/ProgramOptions.h"
#include "support/DiscoveryFiles.h"
#include "support/SkinWindows.h"
#include "support/TabWalk.h"
#include "support/WinProcess.h"

using namespace skintest;

namespace {

std::vector<std::string> RowTexts(HWND list)
{
    const TWin32ListBox rows(list);
    std::vector<std::string> texts;
    for (int i = 0; i < rows.Count(); ++i) {
        if (rows.Item(i))
            texts.push_back(rows.Text(i));
    }
    return texts;
}

bool HasRow(HWND list, const std::string& text)
{
    const std::vector<std::string> texts = RowTexts(list);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A press on a windowless button, where the window shows it.
void ClickControl(const TfrmBase& form, const TGraphicControl& control)
{
    const RECT device = control.DeviceRect();
    Click(form.Handle(), (device.left + device.right) / 2, (device.top + device.bottom) / 2);
}

// The pixels of a row's check picture, as the screen shows them.
std::vector<COLORREF> CheckPixels(HWND list, int row)
{
    RECT client{};
    GetClientRect(list, &client);
    const int height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    std::vector<COLORREF> pixels;
    for (int y = row * height + 2; y < (row + 1) * height - 2; ++y) {
        for (int x = client.right - height - 4; x < client.right - 4; ++x)
            pixels.push_back(ClientPixel(list, x, y));
    }
    return pixels;
}

// The file dialog as a user who picks one file.
class TChosenFile : public TCommonDialogs {
public:
    explicit TChosenFile(std::string file) : FFile(std::move(file)) {}
    std::vector<TOpenFileRequest> Requests;

    std::optional<int> SelectColor(int) override { return std::nullopt; }
    std::optional<std::string> OpenFile(const TOpenFileRequest& request) override
    {
        Requests.push_back(request);
        return FFile;
    }

private:
    std::string FFile;
};

class AddWizardWin : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartProgramClock();
        ResetAppearance(0);
        FreeOptions();
        auto site = std::make_unique<TMonitoredItem>();
        site->Name = "news.example";
        site->Caption = "News";
        site->ItemType = ItemTypeWebSite;
        Options().MonitoredList().Add("News", std::move(site));
        Options().AdminUnlocked = true;
    }
    void TearDown() override
    {
        Options().MonitoredList().Clear();
        FreeOptions();
        StopProgramClock();
    }

    TComApartment apartment;
    TMonitoredList result;
};

}  // namespace

// The script's steps run in order inside the modal loop, so the rows, field and header are read in
// the step before Esc, while the form is still open and still shows the state the add left.
TEST_F(AddWizardWin, AnAddressTypedAndEnterAddsItToTheSiteList)
{
    TfrmAppSiteAddWizard form(nullptr, Options(), Options().MonitoredList(), result);
    std::vector<std::string> rowsAfterAdd;
    std::string fieldAfterAdd = "(not read)";
    std::string header;
    TModalScript script({
        [&] { PostChars(form.edURL, L"example.org"); },
        [&] { PostChars(form.edTag, L"Example"); },
        [&] { PressKey(form.edURL, VK_RETURN); },
        [&] {
            rowsAfterAdd = RowTexts(form.lbxSites);
            fieldAfterAdd = WindowText(form.edURL);
            header = form.lblCaption->Caption();
            PressKey(form.edURL, VK_ESCAPE);
        },
    });
    EXPECT_EQ(form.ShowModal(), TModalResult::Cancel);
    ASSERT_FALSE(script.TimedOut());
    EXPECT_EQ(header, "Add Websites to your time-limit list");
    // The new row shows its tag, "Example", and not the typed address, and it comes before the one
    // site that SetUp listed.
    EXPECT_EQ(rowsAfterAdd, (std::vector<std::string>{"Example", "News"}));
    EXPECT_EQ(fieldAfterAdd, "") << "the fields are cleared after an add";
    // Closed with Esc, the result still holds what the add left.
    const int added = result.IndexOfName("example.org");
    ASSERT_GE(added, 0);
    EXPECT_EQ(result.Items(added).Caption, "Example");
    EXPECT_TRUE(result.Items(added).Checked);
}

TEST_F(AddWizardWin, APressInTheTickAreaTogglesTheRowAndAPressElsewhereOnlySelects)
{
    // The form is shown without a modal loop, so each press below is followed by PumpMessages to
    // let the list handle it before its state is read.
    TfrmAppSiteAddWizard form(nullptr, Options(), Options().MonitoredList(), result);
    form.Show();
    PumpMessages();
    TWin32ListBox sites(form.lbxSites);
    ASSERT_EQ(sites.Text(0), "News");
    TMonitoredItem* news = sites.Item(0);
    ASSERT_TRUE(news->Checked);

    RECT client{};
    GetClientRect(form.lbxSites, &client);
    const int height = static_cast<int>(SendMessageW(form.lbxSites, LB_GETITEMHEIGHT, 0, 0));
    // The tick area's width is given in design units and scaled to device pixels, so the boundary
    // presses below hold at any DPI.
    const int tickArea = form.Scale().ToDevice(TfrmAppSiteAddWizard::TickAreaWidth);
    // Just left of the tick area: the row is selected and stays ticked.
    Click(form.lbxSites, client.right - tickArea - 1, height / 2);
    PumpMessages();
    EXPECT_EQ(sites.ItemIndex(), 0);
    EXPECT_TRUE(news->Checked);
    // UpdateWindow paints the pending change at once, so the sampled pixels show the row after the
    // press and not the picture from before it.
    UpdateWindow(form.lbxSites);
    const std::vector<COLORREF> ticked = CheckPixels(form.lbxSites, 0);

    Click(form.lbxSites, client.right - tickArea, height / 2);
    PumpMessages();
    EXPECT_FALSE(news->Checked);
    EXPECT_EQ(sites.ItemIndex(), 0);
    UpdateWindow(form.lbxSites);
    const std::vector<COLORREF> unticked = CheckPixels(form.lbxSites, 0);
    EXPECT_NE(unticked, ticked) << "the row shows the empty box";

    // A second press inside the area, at its rightmost pixel, ticks the row again, and its pixels
    // must match the first picture exactly.
    Click(form.lbxSites, client.right - 1, height / 2);
    PumpMessages();
    EXPECT_TRUE(news->Checked);
    UpdateWindow(form.lbxSites);
    EXPECT_EQ(CheckPixels(form.lbxSites, 0), ticked);

    // A padding row has no item to toggle.
    Click(form.lbxSites, client.right - 4, height + height / 2);
    PumpMessages();
    EXPECT_TRUE(news->Checked);
}

TEST_F(AddWizardWin, SpaceTicksAndUnticksTheSelectedRowAndLeavesAPaddingRowAlone)
{
    TfrmAppSiteAddWizard form(nullptr, Options(), Options().MonitoredList(), result);
    TWin32ListBox sites(form.lbxSites);
    std::vector<bool> ticked;
    std::vector<int> selected;
    // Records row 0's tick and the selection before each key, so entry k shows the state after k
    // presses.
    const auto note = [&] {
        ticked.push_back(sites.Item(0)->Checked);
        selected.push_back(sites.ItemIndex());
    };
    TModalScript script({
        [&] {
            // The focus is put on the list so that the Space keys go to it and not to a button of
            // the form.
            SetFocus(form.lbxSites);
            sites.SetItemIndex(0);
            note();
            TypeKeys({}, VK_SPACE);
        },
        [&] {
            note();
            TypeKeys({}, VK_SPACE);
        },
        [&] {
            note();
            // The first padding row.
            sites.SetItemIndex(1);
            TypeKeys({}, VK_SPACE);
        },
        [&] {
            note();
            TypeKeys({}, VK_ESCAPE);
        },
    });
    EXPECT_EQ(form.ShowModal(), TModalResult::Cancel);
    EXPECT_FALSE(script.TimedOut());
    // Traced: ticked at the start, unticked by the first Space, ticked by the second; the fourth
    // entry is still true because the Space on the padding row leaves row 0 alone.
    EXPECT_EQ(ticked, (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(selected, (std::vector<int>{0, 0, 0, 1})) << "Space neither moves nor drops the selection";
}

TEST_F(AddWizardWin, RowsAreDrawnInStripesWithTheColumnLinesOfTheListHeads)
{
    TfrmAppSiteAddWizard form(nullptr, Options(), Options().MonitoredList(), result);
    form.Show();
    PumpMessages();
    UpdateWindow(form.lbxSites);
    const int height = static_cast<int>(SendMessageW(form.lbxSites, LB_GETITEMHEIGHT, 0, 0));
    const TDpiScale& scale = form.Scale();
    const int nameLine = scale.ToDevice(form.pnlAppName->Width() - 6);
    const int typeLine = scale.ToDevice(form.pnlAppName->Width() - 6 + 4 + form.pnlAppType->Width());
    // Rows 1 and 2 lie past the one listed site, so only the stripes and the column lines are
    // drawn there; each row is sampled halfway down.
    for (const int row : {1, 2}) {
        SCOPED_TRACE(row);
        const int y = row * height + height / 2;
        EXPECT_EQ(ClientPixel(form.lbxSites, nameLine, y), RGB(0xD4, 0xD4, 0xD4));
        EXPECT_EQ(ClientPixel(form.lbxSites, typeLine, y), RGB(0xD4, 0xD4, 0xD4));
        // Odd rows get the grey stripe and even rows white; the stripe is sampled 20 pixels left
        // of the name line, off the line itself.
        const COLORREF stripe = row % 2 ? RGB(0xF1, 0xF1, 0xF1) : RGB(0xFF, 0xFF, 0xFF);
        EXPECT_EQ(ClientPixel(form.lbxSites, nameLine - 20, y), stripe);
    }
}

TEST_F(AddWizardWin, AFastScanListsTheProgramsOfTheStartMenu)
{
    wchar_t menu[MAX_PATH] = {};
    // The current user's Start-menu Programs folder; the shortcut goes there so that a fast scan
    // of the Start menu finds it.
    SHGetSpecialFolderPathW(nullptr, menu, CSIDL_PROGRAMS, FALSE);
    const TTestFolder programs(L"C:\\Keldrami wizard scan");
    const std::wstring game = programs.Copy(TestExecutableFolder() + L"fixture_window.exe", L"Game\\wizgame.exe");
    const TTestFolder shortcuts(std::wstring(menu) + L"\\Keldrami Wizard");
    // The shortcut's name, "Wizard Game", becomes the row text that the scan must show.
    ASSERT_TRUE(SaveShortcut(shortcuts.Path() + L"Wizard Game.lnk", game));

    TfrmAppSiteAddWizard form(nullptr, Options(), Options().MonitoredList(), result);
    form.Show();
    PumpMessages();
    // Next on the sites page leads to the scan page, checked by the assertion that follows.
    ClickControl(form, *form.btnSitesNext);
    PumpMessages();
    ASSERT_EQ(form.ActivePage(), form.tsAppProcesses);
    EXPECT_EQ(form.lblCaption->Caption(), "Add Applications by Scanning");
    EXPECT_EQ(WindowText(form.Handle()), "Add Applications by Scanning") << "the title follows the page";
    // Index 0 of the scan-type list is selected when the page first shows.
    EXPECT_EQ(SendMessageW(form.cbxScanType, CB_GETCURSEL, 0, 0), 0) << "Fast is the default";

    ClickControl(form, *form.btnScan);
    // The scan runs on this thread, so PumpUntil keeps pumping messages until the row appears or
    // 30 seconds pass.
    ASSERT_TRUE(PumpUntil([&] { return HasRow(form.lbxScan, "Wizard Game"); }, 30000));
    EXPECT_FALSE(form.Scanning());
    EXPECT_TRUE(form.Wizard().ScanFirst());
    EXPECT_EQ(form.btnScan->Caption(), "Scan");
    EXPECT_FALSE(form.ggScan->Visible());
    EXPECT_EQ(form.ggScan->Progress(), 100);
    EXPECT_TRUE(IsWindowVisible(form.edFilter));

    // The filter keeps what holds its text in any case.
    PostChars(form.edFilter, L"wIZARD g");
    PumpMessages();
    EXPECT_EQ(RowTexts(form.lbxScan), (std::vector<std::string>{"Wizard Game"}));

    // Ticked on the scan page, it is on the Apps page and in the result at Finish.
    RECT client{};
    GetClientRect(form.lbxScan, &client);
    // A press 5 pixels in from the right edge and 5 down falls in the tick area of the first row,
    // which after filtering is the only row.
    Click(form.lbxScan, client.right - 5, 5);
    PumpMessages();
    ClickControl(form, *form.btnScanNext);
    PumpMessages();
    ASSERT_EQ(form.ActivePage(), form.tsApps);
    EXPECT_TRUE(HasRow(form.lbxApps, "Wizard Game"));
    // Finish writes the ticked program into the result, keyed by the copied file's full path.
    ClickControl(form, *form.btnFinish);
    PumpMessages();
    const int chosen = result.IndexOfName(Narrow(game));
    ASSERT_GE(chosen, 0);
    EXPECT_TRUE(result.Items(chosen).Checked);
}

TEST_F(AddWizardWin, StopEndsACompleteScanWithTheRunningProgramsListed)
{
    // Folders enough that the scan still walks when "Stop" comes.
    wchar_t programFiles[MAX_PATH] = {};
    SHGetSpecialFolderPathW(nullptr, programFiles, CSIDL_PROGRAM_FILES, FALSE);
    const TTestFolder tree(std::wstring(programFiles) + L"\\Keldrami wizard stop");
    // Two hundred empty folders under Program Files make a complete scan long enough for the timer
    // to press Stop while it still walks.
    for (int i = 0; i < 200; ++i)
        CreateDirectoryW((tree.Path() + L"folder" + std::to_wstring(i)).c_str(), nullptr);

    TfrmAppSiteAddWizard form(nullptr, Options(), Options().MonitoredList(), result);
    form.Show();
    form.ShowPage(*form.tsAppProcesses);
    // Chooses the second scan type in place of the default at index 0.
    SendMessageW(form.cbxScanType, CB_SETCURSEL, 1, 0);
    PumpMessages();

    // Presses "Stop" as soon as the scan runs.
    static TfrmAppSiteAddWizard* scanning = nullptr;
    static bool stopPressed = false;
    scanning = &form;
    stopPressed = false;
    // Every 10 ms, while the form scans and no Stop press is recorded, the tick presses the
    // button; stopPressed turns true once a press was made while the button read "Stop", which
    // ends the first wait.
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
        if (scanning && scanning->Scanning() && !stopPressed) {
            stopPressed = scanning->btnScan->Caption() == "Stop";
            ClickControl(*scanning, *scanning->btnScan);
        }
    });
    ClickControl(form, *form.btnScan);
    // Both waits run before the timer is killed and the static cleared; their results are asserted
    // only afterwards, so a failed wait still leaves no timer pointing at the form.
    const bool started = PumpUntil([&] { return stopPressed; }, 30000);
    const bool ended = PumpUntil([&] { return !form.Scanning(); }, 60000);
    KillTimer(nullptr, timer);
    scanning = nullptr;
    ASSERT_TRUE(started);
    ASSERT_TRUE(ended);

    EXPECT_EQ(form.btnScan->Caption(), "Scan");
    EXPECT_EQ(form.lblFilter->Caption(), "Filter");
    EXPECT_FALSE(form.ggScan->Visible());
    EXPECT_TRUE(IsWindowVisible(form.edFilter));
    // This test program runs under the current user.
    wchar_t self[MAX_PATH] = {};
    // The test executable's own path, which must be among the scanned programs even though the
    // scan was stopped; the names are compared ignoring ASCII case.
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const TWin32ListBox rows(form.lbxScan);
    bool listed = false;
    for (int i = 0; i < rows.Count(); ++i)
        listed = listed || (rows.Item(i) && SameTextAscii(rows.Item(i)->Name, Narrow(self)));
    EXPECT_TRUE(listed);
}

TEST_F(AddWizardWin, BrowseFillsTheFileAndItsCaptionAndAddPutsItOnTheApplicationList)
{
    const std::string game = Narrow(TestExecutableFolder() + L"fixture_described.exe");
    TfrmAppSiteAddWizard form(nullptr, Options(), Options().MonitoredList(), result);
    // The form takes ownership of the dialogs; the reference taken before the move lets the test
    // read the recorded requests afterwards.
    auto dialogs = std::make_unique<TChosenFile>(game);
    TChosenFile& chosen = *dialogs;
    form.SetCommonDialogs(std::move(dialogs));
    form.Show();
    form.ShowPage(*form.tsApps);
    PumpMessages();
    EXPECT_EQ(form.lblCaption->Caption(), "Add Applications by Name");
    EXPECT_EQ(WindowText(form.Handle()), "Add Applications by Name");

    // Browse asks the dialog once, puts its answer in the file field and takes the caption field
    // from the file's version resource.
    ClickControl(form, *form.btnBrowse);
    PumpMessages();
    ASSERT_EQ(chosen.Requests.size(), 1u);
    EXPECT_EQ(chosen.Requests[0].Filter, "Executable Files|*.exe");
    EXPECT_EQ(chosen.Requests[0].DefaultExtension, "exe");
    EXPECT_EQ(WindowText(form.edApp), game);
    EXPECT_EQ(WindowText(form.edAppTag), "Described Fixture Game") << "from its version resource";

    // Add turns the fields into a row shown by its caption and clears the file field.
    ClickControl(form, *form.btnAddApp);
    PumpMessages();
    EXPECT_EQ(RowTexts(form.lbxApps), (std::vector<std::string>{"Described Fixture Game"}));
    EXPECT_EQ(WindowText(form.edApp), "");
    EXPECT_TRUE(form.Wizard().NameFirst());

    // A double click on the row puts it back into the fields.
    const int height = static_cast<int>(SendMessageW(form.lbxApps, LB_GETITEMHEIGHT, 0, 0));
    // The click selects row 0, then the posted double-click and button-up complete the pair; x 10
    // lies in the name column, away from the tick area.
    Click(form.lbxApps, 10, height / 2);
    PostMessageW(form.lbxApps, WM_LBUTTONDBLCLK, MK_LBUTTON, PointParam(10, height / 2));
    PostMessageW(form.lbxApps, WM_LBUTTONUP, 0, PointParam(10, height / 2));
    PumpMessages();
    EXPECT_EQ(WindowText(form.edApp), game);
    EXPECT_EQ(WindowText(form.edAppTag), "Described Fixture Game");
    // The info memo shows the caption, then the path on the next line, joined by CRLF.
    EXPECT_EQ(WindowText(form.mmAppInfo), "Described Fixture Game\r\n" + game);
}

TEST_F(AddWizardWin, EnterOnTheAppsPageAddsATypedFileNameByItsFullPathOrRefusesItThenFinishes)
{
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    TfrmAppSiteAddWizard form(nullptr, Options(), Options().MonitoredList(), result);
    std::vector<std::string> rowsAfterAdd;
    std::string fieldAfterAdd = "(not read)", fieldAfterRefusal = "(not read)";
    std::vector<std::wstring> notice;
    TModalScript script({
        [&] {
            form.ShowPage(*form.tsApps);
            PostChars(form.edApp, L" notepad.exe ");
        },
        [&] { PressKey(form.edApp, VK_RETURN); },
        [&] {
            rowsAfterAdd = RowTexts(form.lbxApps);
            fieldAfterAdd = WindowText(form.edApp);
            // A name that cannot be found, so the next Enter shows a notice and adds nothing.
            PostChars(form.edApp, L"keldrami-nowhere.exe");
        },
        [&] { PressKey(form.edApp, VK_RETURN); },
        [&] {
            const HWND box = FindWindowW(L"KeldramiSkinnedWindow", L"Please note");
            notice = AccessibleNames(box);
            PressKey(box, VK_RETURN);
        },
        [&] {
            fieldAfterRefusal = WindowText(form.edApp);
            // A field holding only blanks counts as nothing typed, so this Enter finishes the
            // wizard with Ok.
            SetWindowTextW(form.edApp, L"  ");
            PressKey(form.edApp, VK_RETURN);
        },
    });
    EXPECT_EQ(form.ShowModal(), TModalResult::Ok) << "Enter with nothing typed finishes";
    ASSERT_FALSE(script.TimedOut());
    EXPECT_EQ(rowsAfterAdd, (std::vector<std::string>{"notepad.exe"}));
    EXPECT_EQ(fieldAfterAdd, "");
    EXPECT_TRUE(std::find(notice.begin(), notice.end(),
                          L"\"keldrami-nowhere.exe\" could not be found on this computer. Please choose the "
                          L"program's file with \"Browse\".") != notice.end());
    EXPECT_EQ(fieldAfterRefusal, "keldrami-nowhere.exe") << "the refused name stays to be corrected";
    // Listed by the full path that the running program's image has.
    ASSERT_EQ(result.Count(), 2);
    const int notepad = result.IndexOfName(Narrow(system) + "\\notepad.exe");
    // On failure the two stored names are printed, to show which path notepad was stored under.
    ASSERT_GE(notepad, 0) << result.Items(0).Name << " | " << result.Items(1).Name;
    EXPECT_EQ(result.Items(notepad).Caption, "notepad.exe");
    EXPECT_EQ(result.IndexOfName("keldrami-nowhere.exe"), -1);
}

TEST_F(AddWizardWin, EnterAndEscActPerPageAndCtrlDelDeletesTheSelectedSite)
{
    TfrmAppSiteAddWizard form(nullptr, Options(), Options().MonitoredList(), result);
    TWin32ListBox sites(form.lbxSites);
    std::vector<std::string> rowsAdded, rowsDeleted;
    bool newsTickedAfterDelete = true;
    std::vector<TTabSheet*> pages;
    TModalScript script({
        [&] { PostChars(form.edURL, L"games.example"); },
        [&] { TypeKeys({}, VK_RETURN); },
        [&] {
            rowsAdded = RowTexts(form.lbxSites);
            SetFocus(form.lbxSites);
            sites.SetItemIndex(0);
            // Ctrl+Del on row 0, the site added in this run.
            TypeKeys({VK_CONTROL}, VK_DELETE);
        },
        [&] {
            // Added in this run: gone at once. Then the listed one, only unticked.
            rowsDeleted = RowTexts(form.lbxSites);
            sites.SetItemIndex(0);
            TypeKeys({VK_CONTROL}, VK_DELETE);
        },
        [&] {
            // After the second Ctrl+Del, News is still listed but no longer ticked.
            newsTickedAfterDelete = sites.Item(0)->Checked;
            ClickControl(form, *form.btnSitesNext);
        },
        [&] {
            // Each step records the page before its key: Enter on the scan page goes to Apps, each
            // Esc goes back one page, and the last Esc, on the sites page, closes the form with
            // Cancel.
            pages.push_back(form.ActivePage());
            TypeKeys({}, VK_RETURN);
        },
        [&] {
            pages.push_back(form.ActivePage());
            TypeKeys({}, VK_ESCAPE);
        },
        [&] {
            pages.push_back(form.ActivePage());
            TypeKeys({}, VK_ESCAPE);
        },
        [&] {
            pages.push_back(form.ActivePage());
            TypeKeys({}, VK_ESCAPE);
        },
    });
    EXPECT_EQ(form.ShowModal(), TModalResult::Cancel);
    ASSERT_FALSE(script.TimedOut());
    EXPECT_EQ(rowsAdded, (std::vector<std::string>{"games.example", "News"}));
    EXPECT_EQ(rowsDeleted, (std::vector<std::string>{"News"}));
    EXPECT_FALSE(newsTickedAfterDelete);
    EXPECT_EQ(pages, (std::vector<TTabSheet*>{form.tsAppProcesses, form.tsApps, form.tsAppProcesses,
                                              form.tsMonitoredSites}));
}

TEST_F(AddWizardWin, TabWalksEachPageInItsLayoutAndSpaceOnNextAndFinishGoesThrough)
{
    TfrmAppSiteAddWizard form(nullptr, Options(), Options().MonitoredList(), result);
    // Maps the windowed controls to the names used in the expected cycles; the other entries in
    // the cycles below are button captions.
    const TWindowNames names = {{form.lbxSites, "lbxSites"},       {form.edURL, "edURL"},
                                {form.edTag, "edTag"},             {form.cbxScanType, "cbxScanType"},
                                {form.lbxScan, "lbxScan"},         {form.edFilter, "edFilter"},
                                {form.mmScanInfo, "mmScanInfo"},   {form.lbxApps, "lbxApps"},
                                {form.edApp, "edApp"},             {form.edAppTag, "edAppTag"},
                                {form.mmAppInfo, "mmAppInfo"}};
    struct Page {
        TTabSheet* sheet;
        std::vector<std::string> cycle;
        const char* spaceOn;
    };
    // Each page gives its expected focus cycle and the caption of the button that Space is pressed
    // on to leave it; Space on Finish ends the modal loop with Ok.
    const std::vector<Page> pages = {
        {form.tsMonitoredSites, {"lbxSites", "edURL", "edTag", "Add", "Cancel", "Next >"}, "Next >"},
        {form.tsAppProcesses,
         {"cbxScanType", "Scan", "lbxScan", "edFilter", "mmScanInfo", "< Back", "Next >"},
         "Next >"},
        {form.tsApps, {"lbxApps", "edApp", "Browse", "edAppTag", "Add", "mmAppInfo", "< Back", "Finish"}, "Finish"},
    };
    // One tab walk for each page, all made from the form's window and the same names.
    std::vector<TTabWalk> walks(pages.size(), TTabWalk(form.Handle(), names));
    std::vector<TTabSheet*> visited;
    std::vector<std::function<void()>> steps;
    // The step lists are joined in order: for each page, record the active page, run the walk's
    // two rounds, then press Space on the page's button.
    for (size_t i = 0; i < pages.size(); ++i) {
        steps = Steps({steps, {[&] { visited.push_back(form.ActivePage()); }}, walks[i].Round(false),
                       walks[i].Round(true), PressOn(walks[i], pages[i].spaceOn, VK_SPACE)});
    }
    TModalScript script(steps);
    EXPECT_EQ(form.ShowModal(), TModalResult::Ok);
    EXPECT_FALSE(script.TimedOut());
    // One visited entry per page shows that each page was reached before its walk ran.
    ASSERT_EQ(visited.size(), pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        EXPECT_EQ(visited[i], pages[i].sheet);
        ExpectTabCycle(walks[i], pages[i].cycle);
    }
}

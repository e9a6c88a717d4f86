// The skinned window's input controls with real windows and real messages: owner-drawn list and
// combo boxes with the list-box adapter, the masked time entry, the password edit and the memo.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "monitor/MonitoredObjects.h"
#include "platform/WinText.h"
#include "skin/BaseFRM.h"
#include "skin/ListBox_win.h"
#include "skin/MaskEdit_win.h"
#include "support/SkinWindows.h"

using namespace skintest;

namespace {

// Selected colours any selected row, and Padding colours rows with no item behind them.
constexpr COLORREF Selected = RGB(0, 0, 160);
constexpr COLORREF Padding = RGB(250, 250, 250);

void Fill(HDC dc, const RECT& area, COLORREF color)
{
    // The brush is deleted after each fill, so repeated row drawing does not pile up GDI objects.
    const HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

std::wstring Text(HWND window)
{
    // The buffer has one more character for the terminator; it is then cut to the count
    // GetWindowTextW reports, which leaves the terminator out.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The same, handled at once outside a modal loop.
void TypeChars(HWND window, const std::wstring& chars)
{
    PostChars(window, chars);
    PumpMessages();
}

void SetClipboardText(HWND owner, const std::wstring& text)
{
    // ASSERT_TRUE can only be used in a void function; on failure it returns at once. The
    // clipboard then stays untouched.
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    // The size counts the terminator: "12:30" takes 6 wide characters, 12 bytes. Clipboard data
    // must be movable memory, and once SetClipboardData takes it the clipboard owns it.
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

// A row's pixel: inside the list box, column 5, middle of the row.
COLORREF RowPixel(HWND list, int row, int itemHeight)
{
    // For row 2 at height 21, this reads y = 42 + 10 = 52.
    return ClientPixel(list, 5, row * itemHeight + itemHeight / 2);
}

}  // namespace

TEST(InputControls, OwnerDrawnListMeasuresItsRowsDrawsThemAndIsFilledThroughTheAdapter)
{
    ResetAppearance(0);
    // The items' addresses key the colour map, so the draw callback can find a row's colour from
    // the item the adapter attached to it.
    TMonitoredItem red, green, blue;
    const std::map<const TMonitoredItem*, COLORREF> colors = {
        {&red, RGB(200, 0, 0)}, {&green, RGB(0, 200, 0)}, {&blue, RGB(0, 0, 200)}};
    std::vector<UINT> drawn;
    int selectionChanges = 0;
    constexpr int itemHeight = 21;

    TfrmBase window(nullptr, "Lists", 300, 240);
    const HWND list = window.AddListBox(
        10, 50, 200, 150,
        TOwnerDraw{itemHeight,
                   [&](const DRAWITEMSTRUCT& row) {
                       // An itemID of -1 comes when the list has no rows, so there is no item to
                       // draw.
                       if (row.itemID == static_cast<UINT>(-1))
                           return;
                       drawn.push_back(row.itemID);
                       // Padding rows have no item, so ItemOf gives nullptr and the row is drawn
                       // in Padding; selection outranks both.
                       const TMonitoredItem* item = TWin32ListBox::ItemOf(row);
                       Fill(row.hDC, row.rcItem,
                            row.itemState & ODS_SELECTED ? Selected : item ? colors.at(item) : Padding);
                   }},
        [&](WORD code) { selectionChanges += code == LBN_SELCHANGE; });
    // The height was asked for while the list was being made.
    EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), itemHeight);

    TWin32ListBox adapter(list);
    // Rows added between BeginUpdate and EndUpdate are not drawn until the bracket closes, as the
    // check after showing the window proves.
    adapter.BeginUpdate();
    adapter.Reserve(3);
    adapter.AddItem("Red", &red);
    adapter.AddItem("Green", &green);
    adapter.AddItem("Blue", &blue);
    window.Show();
    PumpMessages();
    EXPECT_TRUE(drawn.empty()) << "nothing is drawn inside the update bracket";
    adapter.EndUpdate();
    PumpMessages();
    ASSERT_EQ(adapter.Count(), 3);
    EXPECT_EQ(adapter.Text(1), "Green");
    EXPECT_EQ(adapter.Item(2), &blue);
    // Row 2 being drawn shows the list painted every row once the bracket closed.
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), 2u), drawn.end());
    EXPECT_EQ(RowPixel(list, 0, itemHeight), colors.at(&red));
    EXPECT_EQ(RowPixel(list, 1, itemHeight), colors.at(&green));
    EXPECT_EQ(RowPixel(list, 2, itemHeight), colors.at(&blue));

    // Selected in code, then by a click on a row.
    adapter.SetItemIndex(1);
    PumpMessages();
    EXPECT_EQ(adapter.ItemIndex(), 1);
    EXPECT_EQ(RowPixel(list, 1, itemHeight), Selected);
    // y = 2 × 21 + 5 = 47 falls in row 2.
    Click(list, 20, 2 * itemHeight + 5);
    PumpMessages();
    EXPECT_EQ(adapter.ItemIndex(), 2);
    EXPECT_EQ(selectionChanges, 1);
    EXPECT_EQ(RowPixel(list, 1, itemHeight), colors.at(&green));
    EXPECT_EQ(RowPixel(list, 2, itemHeight), Selected);

    // A removed row takes its item with it; padding rows have none.
    adapter.Delete(0);
    TfrmBase::PadListBox(list);
    PumpMessages();
    // Padding fills the list to whole visible rows: (150 − 2) / 21 = 7. That is the two remaining
    // items plus five padding rows.
    ASSERT_EQ(adapter.Count(), (150 - 2) / itemHeight);
    EXPECT_EQ(adapter.Item(0), &green);
    EXPECT_EQ(adapter.Item(2), nullptr);
    EXPECT_EQ(RowPixel(list, 0, itemHeight), colors.at(&green));
    EXPECT_EQ(RowPixel(list, 2, itemHeight), Padding);
    adapter.Clear();
    EXPECT_EQ(adapter.Count(), 0);
    // Clearing also drops the selection, so ItemIndex reads -1.
    EXPECT_EQ(adapter.ItemIndex(), -1);
}

TEST(InputControls, AdapterTakesTheRowsOfAMonitoredList)
{
    ResetAppearance(0);
    TMonitoredList items;
    for (const char* caption : {"Solitaire", "news.example.org", "Chess"}) {
        auto item = std::make_unique<TMonitoredItem>();
        item->Caption = caption;
        // Only the web-site caption starts with 'n'; the other two become applications.
        item->ItemType = caption[0] == 'n' ? ItemTypeWebSite : ItemTypeApplication;
        items.Add(caption, std::move(item));
    }
    TfrmBase window(nullptr, "Lists", 300, 200);
    TWin32ListBox adapter(window.AddListBox(10, 50, 200, 100, TOwnerDraw{16, {}}));
    // This row is gone afterwards, since only two rows remain, both taken from the application
    // items of the list.
    adapter.AddItem("left over", nullptr);
    FillListBox(adapter, &items, ItemTypeApplication);
    ASSERT_EQ(adapter.Count(), 2);
    for (int i = 0; i < adapter.Count(); ++i) {
        EXPECT_EQ(adapter.Text(i), adapter.Item(i)->Caption);
        EXPECT_EQ(adapter.Item(i)->ItemType, ItemTypeApplication);
    }
}

TEST(InputControls, OwnerDrawnComboBoxDrawsItsFieldAndTheRowsOfItsListOpenedByTheSkinArrow)
{
    ResetAppearance(0);
    const COLORREF rowColors[] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)};
    std::vector<UINT> fieldDrawn;
    constexpr int itemHeight = 14;
    TfrmBase window(nullptr, "Combo", 300, 300);
    const HWND combo = window.AddComboBox(
        20, 50, 150, 24, {"Morning", "Afternoon", "Evening"}, {}, nullptr,
        TOwnerDraw{itemHeight, [&](const DRAWITEMSTRUCT& row) {
                       // itemID is unsigned, so this also turns away -1, the no-row case, before
                       // rowColors is indexed with its three entries.
                       if (row.itemID >= 3)
                           return;
                       // ODS_COMBOBOXEDIT marks the closed box's field rather than a row of the
                       // open list.
                       if (row.itemState & ODS_COMBOBOXEDIT)
                           fieldDrawn.push_back(row.itemID);
                       Fill(row.hDC, row.rcItem, rowColors[row.itemID]);
                   }});
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0), itemHeight);
    RECT box{};
    GetWindowRect(combo, &box);
    EXPECT_EQ(box.bottom - box.top, 24) << "the closed box keeps its height";

    // Row 1 is selected before showing, so the field's first paint must use its colour.
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    window.Show();
    PumpMessages();
    ASSERT_FALSE(fieldDrawn.empty());
    EXPECT_EQ(fieldDrawn.back(), 1u);
    // 10, 12 is halfway down the 24-pixel field.
    EXPECT_EQ(ClientPixel(combo, 10, 12), rowColors[1]);

    // The skin's arrow button beside the clipped box opens the list.
    Click(window.Handle(), 20 + 150 - 13, 60);
    PumpMessages();
    ASSERT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    // The dropped list is painted at once so its pixels can be read.
    UpdateWindow(info.hwndList);
    PumpMessages();
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(ClientPixel(info.hwndList, 10, row * itemHeight + itemHeight / 2), rowColors[row]) << row;
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST(InputControls, MaskedTimeEntryTakesDigitsWhereTheMaskSaysAndKeepsTheColon)
{
    ResetAppearance(0);
    TfrmBase window(nullptr, "Entry", 300, 160);
    const HWND edit = window.AddMaskEdit("00:00;1;_", 20, 50, 100, 22);
    window.Show();
    PumpMessages();
    EXPECT_EQ(Text(edit), L"__:__");
    SetFocus(edit);

    struct Step {
        const char* name;
        std::function<void()> act;
        const wchar_t* shown;
        DWORD caret;
    };
    // EM_SETSEL with equal start and end just places the caret.
    const auto select = [edit](int start, int end) { SendMessageW(edit, EM_SETSEL, start, end); };
    // Steps run in order, each starting from the text and caret the step before left. The caret is
    // the selection's start. "\x16" is the character Ctrl+V produces, posted as typed input.
    const Step steps[] = {
        {"a digit", [&] { TypeChars(edit, L"1"); }, L"1_:__", 1},
        {"the second jumps the colon", [&] { TypeChars(edit, L"2"); }, L"12:__", 3},
        {"letters and signs are refused", [&] { TypeChars(edit, L"a-:\u00e9 "); }, L"12:__", 3},
        {"the last two, more is refused", [&] { TypeChars(edit, L"3456"); }, L"12:34", 5},
        {"typing overwrites", [&] { select(0, 0); TypeChars(edit, L"0"); }, L"02:34", 1},
        {"Backspace blanks the digit before the colon",
         [&] { select(3, 3); PressKey(edit, VK_BACK); PumpMessages(); }, L"0_:34", 1},
        {"Delete blanks the digit at the caret",
         [&] { select(3, 3); PressKey(edit, VK_DELETE); PumpMessages(); }, L"0_:_4", 3},
        {"a selection is blanked", [&] { select(0, 5); PressKey(edit, VK_DELETE); PumpMessages(); }, L"__:__", 0},
        {"Ctrl+V pastes only the digits",
         [&] { SetClipboardText(window.Handle(), L"at 745 pm"); select(0, 0); TypeChars(edit, L"\x16"); },
         L"74:5_", 4},
        {"a pasted time goes in place",
         [&] { SetClipboardText(window.Handle(), L"12:30"); select(1, 1); TypeChars(edit, L"\x16"); },
         L"12:30", 5},
        {"a pasted time the field cannot hold is refused",
         [&] { SetClipboardText(window.Handle(), L"7:45"); select(0, 0); TypeChars(edit, L"\x16"); },
         L"12:30", 0},
        {"text set in code goes through the mask", [&] { SetWindowTextW(edit, L"08:00"); }, L"08:00", 0},
        {"undo brings nothing back", [&] { SendMessageW(edit, WM_UNDO, 0, 0); }, L"08:00", 0},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(Text(edit), step.shown) << step.name;
        DWORD start = 0, end = 0;
        // EM_GETSEL writes the selection's start and end through the two pointers.
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, step.caret) << step.name;
    }
    EXPECT_EQ(FieldValue(edit), "08:00");
}

TEST(InputControls, OptionalDigitsEntryReadsAsATimeLimitWithoutItsLeadingBlank)
{
    ResetAppearance(0);
    TfrmBase window(nullptr, "Entry", 300, 160);
    const HWND edit = window.AddMaskEdit("!90:90;1;_", 20, 50, 100, 22);
    const HWND plain = window.AddChildWindow(L"EDIT", WS_VISIBLE, 20, 80, 100, 22);
    SetWindowTextW(edit, L"8:30");
    SetWindowTextW(plain, L"_8:30");
    // The text set in code fills the optional first digit with the blank.
    EXPECT_EQ(Text(edit), L"_8:30");
    EXPECT_EQ(FieldValue(edit), "8:30");
    // The plain edit keeps the leading blank, so the dropping comes from the mask field, not from
    // FieldValue in general.
    EXPECT_EQ(FieldValue(plain), "_8:30");
    // A blank typed into an optional digit.
    SendMessageW(edit, EM_SETSEL, 3, 3);
    TypeChars(edit, L" ");
    EXPECT_EQ(Text(edit), L"_8:_0");
    // A passing value raises no message; a failing one would open the skinned message box, which
    // the script's watchdog would close.
    TModalScript watchdog({});
    // The blank in the minutes reads as a space in the value.
    EXPECT_EQ(FieldValue(edit), "8: 0");
    EXPECT_TRUE(window.CheckTimeLimit(edit));
    EXPECT_FALSE(watchdog.TimedOut());
}

namespace {

class TPasswordWindow : public TfrmBase {
public:
    TPasswordWindow() : TfrmBase(nullptr, "Password", 300, 160)
    {
        edPassword = AddPasswordEdit(20, 50, 150, 22);
        // As the tests below show, Enter then closes the window with Ok and Esc closes it with
        // Cancel.
        SetDialogKeys(TModalResult::Ok, TModalResult::Cancel);
    }
    HWND edPassword;
};

}  // namespace

TEST(InputControls, PasswordEditShowsAStarForEachTypedCharacterAndEnterStillConfirms)
{
    ResetAppearance(0);
    TPasswordWindow dialog;
    std::wstring typed;
    LRESULT shownAs = 0;
    LONG_PTR style = 0;
    // The second step runs after the posted characters have been handled, reads the field, then
    // confirms with Enter.
    TModalScript script({[&] {
                             SetFocus(dialog.edPassword);
                             PostChars(dialog.edPassword, L"s3cret");
                         },
                         [&] {
                             typed = Text(dialog.edPassword);
                             shownAs = SendMessageW(dialog.edPassword, EM_GETPASSWORDCHAR, 0, 0);
                             style = GetWindowLongPtrW(dialog.edPassword, GWL_STYLE);
                             PressKey(dialog.edPassword, VK_RETURN);
                         }});
    EXPECT_EQ(dialog.ShowModal(), TModalResult::Ok);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(typed, L"s3cret");
    // EM_GETPASSWORDCHAR gives the character shown in place of each typed one.
    EXPECT_EQ(shownAs, L'*');
    EXPECT_TRUE(style & ES_PASSWORD);
}

namespace {

class TFieldsWindow : public TfrmBase {
public:
    TFieldsWindow() : TfrmBase(nullptr, "Fields", 300, 220)
    {
        edName = AddEdit(20, 40, 200, 30);
        edPassword = AddPasswordEdit(20, 90, 200, 30);
        edTime = AddMaskEdit("00:00;1;_", 20, 140, 80, 30);
    }
    HWND edName, edPassword, edTime;
};

// The rows of the edit's window that hold its text: the first and the last row with a dark pixel.
std::pair<int, int> InkRows(HWND edit)
{
    RECT window{};
    GetWindowRect(edit, &window);
    int first = -1, last = -1;
    // Each row is scanned from column 2 to 59, and its first pixel with red, green and blue
    // summing below 300 counts as ink. A row with none is skipped, and first stays -1 if no row
    // has ink.
    for (int y = 0; y < window.bottom - window.top; ++y) {
        for (int x = 2; x < 60; ++x) {
            const COLORREF pixel = ScreenPixel(window.left + x, window.top + y);
            if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 3 * 100) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

// A real press and release of the left button at the screen point.
void MouseClickAt(int x, int y)
{
    SetCursorPos(x, y);
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // The input goes to whatever window is under the cursor, so the test window must already be in
    // front.
    SendInput(2, inputs, sizeof(INPUT));
}

}  // namespace

TEST(InputControls, OneLineFieldsShowTheirTextInTheMiddleOfTheBoxAndTakeAClickAboveIt)
{
    ResetAppearance(0);
    TFieldsWindow window;
    ShowWindow(window.Handle(), SW_SHOW);
    ASSERT_TRUE(BringToFront(window.Handle()));
    SetWindowTextW(window.edName, L"Hgj");
    SetWindowTextW(window.edPassword, L"secret");
    // The time field takes the digits through its mask, placing them around the colon.
    SetWindowTextW(window.edTime, L"1234");
    SetFocus(window.edTime);
    PumpMessages();
    for (HWND field : {window.edName, window.edPassword, window.edTime}) {
        SCOPED_TRACE(Narrow(Text(field)));
        RECT box{};
        GetWindowRect(field, &box);
        const auto [first, last] = InkRows(field);
        ASSERT_GE(first, 0) << "the text shows";
        // Rows of padding above the first ink and below the last ink.
        const int above = first, below = box.bottom - box.top - 1 - last;
        // Stars stand high in their line: there the line itself is what stands in the middle.
        if (field == window.edPassword) {
            RECT line{};
            GetClientRect(field, &line);
            MapWindowPoints(field, nullptr, reinterpret_cast<POINT*>(&line), 2);
            // The client area sits in the middle of the window within one pixel, and no ink lies
            // above its top.
            EXPECT_LE(std::abs((line.top - box.top) - (box.bottom - line.bottom)), 1);
            EXPECT_GE(first, line.top - box.top);
        } else {
            // Four pixels of slack leave room for the tall H and the low g and j of the name's
            // text.
            EXPECT_LE(std::abs(above - below), 4) << "above " << above << ", below " << below;
        }
        EXPECT_EQ(ScreenPixel(box.left + 1, box.top + 1), ScreenPixel(box.right - 2, (box.top + box.bottom) / 2))
            << "the padding has the field's own background";
    }
    // A click in the padding above the name's text puts the caret into it.
    RECT name{};
    GetWindowRect(window.edName, &name);
    // Two pixels below the top edge and 100 pixels in, above the text and right of its end.
    MouseClickAt(name.left + 100, name.top + 2);
    PumpUntil([&] { return GetFocus() == window.edName; }, 2000);
    EXPECT_EQ(GetFocus(), window.edName);
    DWORD start = 0, end = 0;
    SendMessageW(window.edName, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 3u) << "after the last character, left of the click";
    EXPECT_EQ(end, 3u);
}

namespace {

class TMemoWindow : public TfrmBase {
public:
    TMemoWindow() : TfrmBase(nullptr, "Memo", 300, 200)
    {
        mmNote = AddMemo(20, 50, 200, 60);
        edtName = AddChildWindow(L"EDIT", WS_VISIBLE | WS_TABSTOP, 20, 120, 200, 22);
        mmReadOnly = AddMemo(20, 150, 200, 40);
        SendMessageW(mmReadOnly, EM_SETREADONLY, TRUE, 0);
        SetDialogKeys(TModalResult::Ok, TModalResult::Cancel);
    }
    HWND mmNote, edtName, mmReadOnly;
};

}  // namespace

TEST(InputControls, EnterTypesANewLineInTheMemoWhileEscAndEnterElsewhereStillCloseTheWindow)
{
    ResetAppearance(0);
    struct Case {
        const char* name;
        // A pointer to member picks which field each case focuses; each case builds its own
        // window, so the pointer is applied to that one.
        HWND TMemoWindow::*field;
        WPARAM key;
        TModalResult result;
        const wchar_t* memoText;
    };
    // Enter in a writable memo types a new line and leaves the window open, so the third step's
    // Esc closes it and the result is Cancel. Enter in the one-line edit or the read-only memo
    // closes with Ok.
    const Case cases[] = {
        {"Enter in the memo", &TMemoWindow::mmNote, VK_RETURN, TModalResult::Cancel, L"one\r\ntwo"},
        {"Esc in the memo", &TMemoWindow::mmNote, VK_ESCAPE, TModalResult::Cancel, L"one"},
        {"Enter in a one-line edit", &TMemoWindow::edtName, VK_RETURN, TModalResult::Ok, L""},
        {"Enter in a read-only memo", &TMemoWindow::mmReadOnly, VK_RETURN, TModalResult::Ok, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ShowModal ends the window, so every case needs a new one.
        TMemoWindow dialog;
        const HWND field = dialog.*c.field;
        const HWND memo = dialog.mmNote;
        std::wstring memoText;
        bool openAfterKey = false;
        TModalScript script({[&] {
                                 SetFocus(field);
                                 if (field == memo)
                                     PostChars(memo, L"one");
                                 PressKey(field, c.key);
                             },
                             [&] {
                                 // "two" only reaches a memo that is still open after the first
                                 // step's key.
                                 if (field == memo)
                                     PostChars(memo, L"two");
                             },
                             [&] {
                                 // The test reads a memo that no longer exists as the window
                                 // having closed on the first key.
                                 openAfterKey = IsWindow(memo) != FALSE;
                                 if (openAfterKey) {
                                     memoText = Text(memo);
                                     PressKey(memo, VK_ESCAPE);
                                 }
                             }});
        EXPECT_EQ(dialog.ShowModal(), c.result);
        EXPECT_FALSE(script.TimedOut());
        // Ok results here always come from Enter closing the window, and Esc always closes it.
        const bool closedByKey = c.result == TModalResult::Ok || c.key == VK_ESCAPE;
        EXPECT_EQ(openAfterKey, !closedByKey);
        if (openAfterKey) {
            EXPECT_EQ(memoText, c.memoText);
        }
    }
}

/*
 * Wraps a list box handle: each row's text lives in the control and its item pointer in the row's
 * data, which Item reads back, and ItemOf reads for an owner-drawn row. Each index-taking method
 * checks the index against Count with Require first. The only state kept here is the nesting depth
 * of the update brackets.
 */
#include "skin/ListBox_win.h"

#include "core/Errors.h"
#include "platform/WinText.h"

namespace {

constexpr char Module[] = "ListBox";

}  // namespace

void TWin32ListBox::BeginUpdate()
{
    // Only the first of nested brackets turns redrawing off: Begin, Begin, End, End redraws once,
    // at the second End.
    if (FUpdateDepth++ == 0)
        SendMessageW(FListBox, WM_SETREDRAW, FALSE, 0);
}

void TWin32ListBox::EndUpdate()
{
    // An End without a matching Begin, at depth zero, does nothing.
    if (FUpdateDepth == 0 || --FUpdateDepth > 0)
        return;
    SendMessageW(FListBox, WM_SETREDRAW, TRUE, 0);
    // The control did not paint while redrawing was off, so all of it is invalidated.
    InvalidateRect(FListBox, nullptr, TRUE);
}

void TWin32ListBox::Clear()
{
    SendMessageW(FListBox, LB_RESETCONTENT, 0, 0);
}

void TWin32ListBox::Reserve(int count)
{
    // Only a hint to the control: rows are added one by one whatever it answers.
    SendMessageW(FListBox, LB_INITSTORAGE, static_cast<WPARAM>(count), static_cast<LPARAM>(count) * 64);
}

void TWin32ListBox::AddItem(const std::string& text, TMonitoredItem* item)
{
    const LRESULT index = SendMessageW(FListBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(text).c_str()));
    if (index == LB_ERR || index == LB_ERRSPACE)
        throw Exception("The list box could not take the row '" + text + "'");
    // The item is attached at the index the control reports, which need not be the last row when
    // the list keeps its rows sorted.
    SendMessageW(FListBox, LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item));
}

int TWin32ListBox::Count() const
{
    return static_cast<int>(SendMessageW(FListBox, LB_GETCOUNT, 0, 0));
}

std::string TWin32ListBox::Text(int index) const
{
    Require(index >= 0 && index < Count(), Module, "row index out of range");
    const LRESULT length = SendMessageW(FListBox, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    // One character more than the length, for the terminator LB_GETTEXT writes.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied =
        SendMessageW(FListBox, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    return Narrow(text.data(), static_cast<int>(copied));
}

TMonitoredItem* TWin32ListBox::Item(int index) const
{
    Require(index >= 0 && index < Count(), Module, "row index out of range");
    return reinterpret_cast<TMonitoredItem*>(SendMessageW(FListBox, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

void TWin32ListBox::Delete(int index)
{
    Require(index >= 0 && index < Count(), Module, "row index out of range");
    SendMessageW(FListBox, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

int TWin32ListBox::ItemIndex() const
{
    return static_cast<int>(SendMessageW(FListBox, LB_GETCURSEL, 0, 0));
}

TMonitoredItem* TWin32ListBox::SelectedItem() const
{
    const int index = ItemIndex();
    // ItemIndex gives -1 when nothing is selected, an index Item would refuse.
    return index >= 0 ? Item(index) : nullptr;
}

void TWin32ListBox::SetItemIndex(int index)
{
    // -1 is allowed here and clears the selection.
    Require(index >= -1 && index < Count(), Module, "row index out of range");
    SendMessageW(FListBox, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

TMonitoredItem* TWin32ListBox::ItemOf(const DRAWITEMSTRUCT& row)
{
    return reinterpret_cast<TMonitoredItem*>(row.itemData);
}

/*
 * Keeps a map from control id to drawing and answers the owner's measure and draw messages from
 * it, for list and combo boxes only. Registrations add map entries and, unless kept, remove them
 * again. Rescale pushes new row heights to controls that already exist, found by walking every
 * descendant and matching both style and class.
 */
#include "skin/OwnerDraw_win.h"

#include <cwchar>
#include <vector>

namespace {

bool WindowClassIs(HWND window, const wchar_t* name)
{
    // A longer class name is cut to 31 characters, which can never equal either short name
    // compared here; the comparison ignores case.
    wchar_t found[32] = {};
    GetClassNameW(window, found, 32);
    return _wcsicmp(found, name) == 0;
}

}  // namespace

TOwnerDrawRouter::TRegistration::TRegistration(TOwnerDrawRouter& router, int id, TOwnerDraw drawing)
    : FRouter(router), FId(id)
{
    // A later registration under the same id replaces the earlier drawing.
    FRouter.FDrawings[id] = std::move(drawing);
}

TOwnerDrawRouter::TRegistration::~TRegistration()
{
    if (!FKept)
        FRouter.FDrawings.erase(FId);
}

const TOwnerDraw* TOwnerDrawRouter::Find(UINT type, UINT id) const
{
    // Menus measure and draw through the same messages; their ids are command ids.
    if (type != ODT_LISTBOX && type != ODT_COMBOBOX)
        return nullptr;
    const auto found = FDrawings.find(static_cast<int>(id));
    return found == FDrawings.end() ? nullptr : &found->second;
}

bool TOwnerDrawRouter::Measure(MEASUREITEMSTRUCT& item, const TDpiScale& scale) const
{
    const TOwnerDraw* drawing = Find(item.CtlType, item.CtlID);
    if (!drawing)
        return false;
    item.itemHeight = static_cast<UINT>(scale.ToDevice(drawing->ItemHeight));
    return true;
}

void TOwnerDrawRouter::Rescale(HWND window, const TDpiScale& scale) const
{
    // Combo boxes sit in clip windows, so every descendant is looked at, not only the children.
    std::vector<HWND> descendants;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM found) {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&descendants));
    for (const HWND child : descendants) {
        // The owner-draw bit alone is not enough: each style bit is read together with the
        // window's class, and other classes may set the same bit.
        const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
        const bool list = (style & LBS_OWNERDRAWFIXED) != 0 && WindowClassIs(child, L"ListBox");
        const bool combo = (style & CBS_OWNERDRAWFIXED) != 0 && WindowClassIs(child, L"ComboBox");
        if (!list && !combo)
            continue;
        const TOwnerDraw* drawing = Find(list ? ODT_LISTBOX : ODT_COMBOBOX, GetDlgCtrlID(child));
        if (drawing)
            SendMessageW(child, list ? LB_SETITEMHEIGHT : CB_SETITEMHEIGHT, 0, scale.ToDevice(drawing->ItemHeight));
    }
}

bool TOwnerDrawRouter::Draw(const DRAWITEMSTRUCT& item) const
{
    const TOwnerDraw* drawing = Find(item.CtlType, item.CtlID);
    if (!drawing)
        return false;
    // A drawing without OnDrawItem still claims the message, so true is returned and nothing is
    // painted.
    if (drawing->OnDrawItem)
        drawing->OnDrawItem(item);
    return true;
}

#include "skin/OwnerDraw_win.h"

TOwnerDrawRouter::TRegistration::TRegistration(TOwnerDrawRouter& router, int id, TOwnerDraw drawing)
    : FRouter(router), FId(id)
{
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

bool TOwnerDrawRouter::Measure(MEASUREITEMSTRUCT& item) const
{
    const TOwnerDraw* drawing = Find(item.CtlType, item.CtlID);
    if (!drawing)
        return false;
    item.itemHeight = static_cast<UINT>(drawing->ItemHeight);
    return true;
}

bool TOwnerDrawRouter::Draw(const DRAWITEMSTRUCT& item) const
{
    const TOwnerDraw* drawing = Find(item.CtlType, item.CtlID);
    if (!drawing)
        return false;
    if (drawing->OnDrawItem)
        drawing->OnDrawItem(item);
    return true;
}

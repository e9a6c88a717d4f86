#pragma once
// Rows of list boxes and combo boxes drawn by the window that holds them. The control asks its
// parent for the row height (WM_MEASUREITEM) and for each row's picture (WM_DRAWITEM); the window
// hands both to the drawing registered under the control's id.
#include <windows.h>

#include <functional>
#include <map>

#include "skin/DpiScale.h"

struct TOwnerDraw {
    // Every row's height, in designed pixels.
    int ItemHeight = 16;
    // Paints one row (or, for a combo box, its closed field) inside item.rcItem of item.hDC.
    std::function<void(const DRAWITEMSTRUCT& item)> OnDrawItem;
};

class TOwnerDrawRouter {
public:
    // A fixed-height control measures its rows while it is being created, before its handle is
    // known: its drawing is registered under its id first, and this registration is dropped again
    // unless Keep is called once the control exists.
    class TRegistration {
    public:
        TRegistration(TOwnerDrawRouter& router, int id, TOwnerDraw drawing);
        ~TRegistration();
        TRegistration(const TRegistration&) = delete;
        TRegistration& operator=(const TRegistration&) = delete;
        void Keep() { FKept = true; }

    private:
        TOwnerDrawRouter& FRouter;
        int FId;
        bool FKept = false;
    };

    // WM_MEASUREITEM and WM_DRAWITEM of the window; false for controls drawn by nobody here. The
    // row height is given for the window's scale.
    bool Measure(MEASUREITEMSTRUCT& item, const TDpiScale& scale) const;
    bool Draw(const DRAWITEMSTRUCT& item) const;
    // Gives the owner-drawn list and combo boxes among window's children the row height of the
    // new scale; they measure only once, when they are made.
    void Rescale(HWND window, const TDpiScale& scale) const;
    // The drawings may belong to a window object that is already gone.
    void Clear() { FDrawings.clear(); }

private:
    const TOwnerDraw* Find(UINT type, UINT id) const;

    std::map<int, TOwnerDraw> FDrawings;
};

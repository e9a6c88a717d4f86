#pragma once
// The windowless controls of a skinned window. Each is owned by its window, covers a rectangle in
// the window's client coordinates, paints into the window's off-screen bitmap and receives the
// mouse over it. The window keeps them in the order they were added: later ones paint on top and
// are hit first.
#include <windows.h>

#include <functional>
#include <string>

#include "platform/ScopedHandle_win.h"
#include "skin/Picture_win.h"
#include "skin/SkinDrawing_win.h"

class TfrmBase;
class TTabSheet;

// Top controls stack down from the top edge; a client control fills what is left.
enum class TAlign { None, Top, Client };

class TGraphicControl {
public:
    explicit TGraphicControl(TfrmBase& owner) : FOwner(owner) {}
    virtual ~TGraphicControl() = default;
    TGraphicControl(const TGraphicControl&) = delete;
    TGraphicControl& operator=(const TGraphicControl&) = delete;

    TfrmBase& Owner() const { return FOwner; }
    // Designed pixels, as everything the windows' logic places.
    const RECT& BoundsRect() const { return FBounds; }
    // Where the control is drawn: its bounds in the device pixels of the window's DPI.
    RECT DeviceRect() const;
    const TDpiScale& Scale() const;
    int Left() const { return FBounds.left; }
    int Top() const { return FBounds.top; }
    int Width() const { return FBounds.right - FBounds.left; }
    int Height() const { return FBounds.bottom - FBounds.top; }
    void SetBounds(int left, int top, int width, int height);
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign align);
    // The wizard page the control belongs to; null for a control of the window itself.
    TTabSheet* Sheet() const { return FSheet; }
    // Shown and reachable: visible and on the window or on the page the window shows.
    bool Showing() const;
    // The text shown when the mouse rests on the control; empty for none.
    const std::string& Hint() const { return FHint; }
    void SetHint(std::string hint);

    // Points are in the window's client coordinates.
    std::function<void()> OnClick;
    std::function<void(POINT point)> OnMouseDown;
    std::function<void(POINT point, WPARAM keys)> OnMouseMove;
    std::function<void(POINT point)> OnMouseUp;

    // Called by the window. Paint draws inside DeviceRect onto dc, the window's off-screen bitmap.
    virtual void Paint(HDC dc) = 0;
    // Repaints the control alone over what it saved of the picture beneath; false when it cannot,
    // and the whole window is repainted instead.
    virtual bool PaintAlone(HDC) { return false; }
    // Null for the arrow.
    virtual HCURSOR Cursor() const { return nullptr; }
    virtual void MouseDown(POINT point);
    virtual void MouseMove(POINT point, WPARAM keys);
    virtual void MouseUp(POINT point);
    virtual void MouseLeave() {}
    virtual void Click();
    // Whether Tab stops at the control; a focused control is pressed with Space or Enter.
    virtual bool TabStop() const { return false; }
    // Any other key pressed while the control has the focus; true when the control used it.
    virtual bool KeyDown(WPARAM) { return false; }
    // What assistive technology is told; a control without a name is not listed. The state leaves
    // out the focus, which the window knows.
    virtual std::wstring AccessibleName() const { return {}; }
    virtual long AccessibleRole() const;
    virtual long AccessibleState() const;
    // The skin's text colour has changed; controls that show it take it.
    virtual void ApplyTextColor(COLORREF) {}

protected:
    // Asks the window to show the control's new look.
    void Repaint();

private:
    friend class TTabSheet;

    TfrmBase& FOwner;
    RECT FBounds{};
    bool FVisible = true;
    bool FEnabled = true;
    TAlign FAlign = TAlign::None;
    TTabSheet* FSheet = nullptr;
    std::string FHint;
};

// A frame drawn from a picture by nine-slice scaling; other controls stand on it.
class TImagePanel : public TGraphicControl {
public:
    explicit TImagePanel(TfrmBase& owner, TPictureRef background = nullptr);

    const TPictureRef& Background() const { return FBackground; }
    int SideWidth() const { return FSideWidth; }
    int SideHeight() const { return FSideHeight; }
    void SetSides(int width, int height);
    // A transparent panel shows the window beneath its picture; an opaque one fills with Color.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool transparent);
    void SetColor(COLORREF color);

    void Paint(HDC dc) override;

private:
    TPictureRef FBackground;
    int FSideWidth = 20, FSideHeight = 20;
    bool FTransparent = true;
    COLORREF FColor = RGB(0, 0, 0);
};

// A button drawn from three pictures, one per state, with an optional picture and a caption.
class TImageButton : public TGraphicControl {
public:
    enum TState { Normal = 0, Hover = 1, Pressed = 2 };

    explicit TImageButton(TfrmBase& owner, std::string caption = {});

    const std::string& Caption() const { return FCaption; }
    void SetCaption(std::string caption);
    const TFont& Font() const { return FFont; }
    void SetFont(TFont font);
    void SetWordWrap(bool wordWrap);
    // Backgrounds for normal, hover and pressed.
    void SetBackgrounds(TPictureRef normal, TPictureRef hover, TPictureRef pressed);
    void SetPicture(TPictureRef picture);
    void SetSides(int width, int height);
    TState State() const { return FState; }
    // Buttons are tab stops unless they only stand in for another control (a combo box's arrow).
    void SetTabStop(bool tabStop) { FTabStop = tabStop; }
    bool TabStop() const override { return FTabStop; }

    void Paint(HDC dc) override;
    bool PaintAlone(HDC dc) override;
    void MouseDown(POINT point) override;
    void MouseMove(POINT point, WPARAM keys) override;
    void MouseLeave() override;
    // The caption, or for a button showing only its picture, its hint.
    std::wstring AccessibleName() const override;
    long AccessibleRole() const override;
    long AccessibleState() const override;

private:
    void SetState(TState state);
    void DrawFace(HDC dc) const;

    std::string FCaption;
    TFont FFont;
    bool FWordWrap = false;
    TPictureRef FBackgrounds[3];
    TPictureRef FPicture;
    int FSideWidth = 20, FSideHeight = 20;
    TState FState = Normal;
    bool FTabStop = true;
    // What lies beneath the button, saved at each paint of the whole window.
    TScopedBitmap FSnapshot;
    SIZE FSnapshotSize{};
};

enum class TTextAlign { Left, Center, Right };

// Text on the window: its own font and colour, optionally word-wrapped, optionally a link.
class TLabel : public TGraphicControl {
public:
    TLabel(TfrmBase& owner, std::string caption);

    const std::string& Caption() const { return FCaption; }
    void SetCaption(std::string caption);
    const TFont& Font() const { return FFont; }
    void SetFont(TFont font);
    COLORREF Color() const { return FColor; }
    // A colour of the window's own choosing.
    void SetColor(COLORREF color);
    // Shows the skin's text colour: from creation, and again once the text colour is applied,
    // until SetColor gives it a colour of its own.
    void SetTextColor(COLORREF color);
    // Taken by a label showing the text colour, and by one of the window's own colour unless that
    // is the window's font colour.
    void ApplyTextColor(COLORREF color) override;
    void SetWordWrap(bool wordWrap);
    void SetAlignment(TTextAlign alignment);
    // Centred between top and bottom.
    void SetVerticalCenter(bool center);
    // Underlined, with the hand cursor; clicks go to OnClick.
    void SetLink(bool link);
    // A link is reached by Tab and followed with Space or Enter, as a button is pressed.
    bool TabStop() const override { return FLink; }

    void Paint(HDC dc) override;
    HCURSOR Cursor() const override;
    std::wstring AccessibleName() const override;
    long AccessibleRole() const override;
    long AccessibleState() const override;

private:
    RECT FocusMark(HDC dc, const std::wstring& caption, UINT format, const RECT& area) const;

    std::string FCaption;
    TFont FFont;
    COLORREF FColor;
    bool FShowsTextColor = true;
    bool FWordWrap = false;
    TTextAlign FAlignment = TTextAlign::Left;
    bool FVerticalCenter = false;
    bool FLink = false;
};

// A picture at the control's top-left corner.
class TImage : public TGraphicControl {
public:
    TImage(TfrmBase& owner, TPictureRef picture);
    void SetPicture(TPictureRef picture);
    void Paint(HDC dc) override;

private:
    TPictureRef FPicture;
};

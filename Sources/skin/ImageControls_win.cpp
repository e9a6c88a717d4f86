/*
 * Implements the windowless controls. A shared base keeps each control's bounds, visibility,
 * enablement, alignment and hint, passes mouse events on to optional handlers, and asks the owning
 * window to invalidate or repaint. On top of it sit a nine-slice panel, a three-state picture
 * button, a text label that can act as a link, and a plain picture. Bounds are kept in designed
 * pixels and converted to device pixels through the window's scale at each paint. The button saves
 * what lies beneath it at each whole-window paint, so that a later change of state can redraw it
 * alone.
 */
#include "skin/ImageControls_win.h"

#include <oleacc.h>

#include <algorithm>

#include "platform/WinText.h"
#include "skin/BaseFRM.h"
#include "skin/DpiScale_win.h"
#include "skin/ProgramAppearance.h"

namespace {

// In designed pixels; it is scaled to device pixels when the focus mark is drawn.
constexpr int FocusMarkInset = 3;
// An unavailable button shows its face and picture faded into what lies beneath, as its caption
// is greyed.
constexpr BYTE DisabledOpacity = 100;
// Captions stand on the skin's coloured button faces.
constexpr COLORREF ButtonFontColor = RGB(255, 255, 255);

// DT_CALCRECT makes DrawTextW measure without drawing. With DT_WORDBREAK the text wraps at
// wrapWidth and grows in height, so the result is the wrapped extent.
SIZE TextExtent(HDC dc, const std::wstring& text, UINT format, int wrapWidth)
{
    // Empty text measures as nothing without calling DrawTextW.
    if (text.empty())
        return {0, 0};
    RECT measured{0, 0, wrapWidth, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, format | DT_CALCRECT);
    return {measured.right - measured.left, measured.bottom - measured.top};
}

}  // namespace

void TGraphicControl::SetBounds(int left, int top, int width, int height)
{
    const RECT bounds{left, top, left + width, top + height};
    // Equal bounds return before invalidating, so a layout pass that moves nothing repaints
    // nothing.
    if (EqualRect(&bounds, &FBounds))
        return;
    FBounds = bounds;
    // The whole window is invalidated rather than this control repainted, because the area the
    // control has just left must be redrawn as well.
    FOwner.Invalidate();
}

RECT TGraphicControl::DeviceRect() const
{
    return ToDevice(Scale(), FBounds);
}

const TDpiScale& TGraphicControl::Scale() const
{
    return FOwner.Scale();
}

void TGraphicControl::SetVisible(bool visible)
{
    FVisible = visible;
    FOwner.Invalidate();
}

void TGraphicControl::SetEnabled(bool enabled)
{
    FEnabled = enabled;
    FOwner.Invalidate();
}

void TGraphicControl::SetHint(std::string hint)
{
    // Set again each second by the header's clock: the same text repaints nothing.
    if (hint == FHint)
        return;
    FHint = std::move(hint);
    // The window's hints follow its controls at its next paint.
    FOwner.Invalidate();
}

void TGraphicControl::SetAlign(TAlign align)
{
    FAlign = align;
    FOwner.Invalidate();
}

bool TGraphicControl::Showing() const
{
    // A null sheet means the control belongs to the window itself, so only its own visibility and
    // the owner's client-area check decide.
    return FVisible && (FSheet == nullptr || FSheet->Shown()) && FOwner.InClientArea(FBounds);
}

void TGraphicControl::MouseDown(POINT point)
{
    // Each handler is optional; an empty std::function is simply skipped.
    if (OnMouseDown)
        OnMouseDown(point);
}

void TGraphicControl::MouseMove(POINT point, WPARAM keys)
{
    if (OnMouseMove)
        OnMouseMove(point, keys);
}

void TGraphicControl::MouseUp(POINT point)
{
    if (OnMouseUp)
        OnMouseUp(point);
}

void TGraphicControl::Click()
{
    if (OnClick)
        OnClick();
}

long TGraphicControl::AccessibleRole() const
{
    return ROLE_SYSTEM_GRAPHIC;
}

long TGraphicControl::AccessibleState() const
{
    // A disabled control reports only unavailable, never focusable, even when it is a tab stop.
    if (!Enabled())
        return STATE_SYSTEM_UNAVAILABLE;
    return TabStop() ? STATE_SYSTEM_FOCUSABLE : 0;
}

void TGraphicControl::Repaint()
{
    // The owner decides how to redraw; a control whose PaintAlone returns false gets a
    // whole-window repaint.
    FOwner.RepaintControl(*this);
}

TImagePanel::TImagePanel(TfrmBase& owner, TPictureRef background)
    : TGraphicControl(owner), FBackground(std::move(background))
{
}

void TImagePanel::SetSides(int width, int height)
{
    FSideWidth = width;
    FSideHeight = height;
    Repaint();
}

void TImagePanel::SetTransparent(bool transparent)
{
    FTransparent = transparent;
    Repaint();
}

void TImagePanel::SetColor(COLORREF color)
{
    FColor = color;
    Repaint();
}

void TImagePanel::Paint(HDC dc)
{
    // Transparent: the window's drawing beneath is already in dc.
    if (!FTransparent)
        FillSolid(dc, DeviceRect(), FColor);
    if (FBackground)
        DrawNineSlice(dc, FBackground->PreparedBackground(), FBackground->Width(), FBackground->Height(), BoundsRect(),
                      FSideWidth, FSideHeight, Scale());
}

TImageButton::TImageButton(TfrmBase& owner, std::string caption) : TGraphicControl(owner), FCaption(std::move(caption))
{
}

void TImageButton::SetCaption(std::string caption)
{
    FCaption = std::move(caption);
    Repaint();
}

void TImageButton::SetFont(TFont font)
{
    FFont = std::move(font);
    Repaint();
}

void TImageButton::SetWordWrap(bool wordWrap)
{
    FWordWrap = wordWrap;
    Repaint();
}

void TImageButton::SetBackgrounds(TPictureRef normal, TPictureRef hover, TPictureRef pressed)
{
    FBackgrounds[Normal] = std::move(normal);
    FBackgrounds[Hover] = std::move(hover);
    FBackgrounds[Pressed] = std::move(pressed);
    Repaint();
}

void TImageButton::SetPicture(TPictureRef picture)
{
    FPicture = std::move(picture);
    Repaint();
}

void TImageButton::SetSides(int width, int height)
{
    FSideWidth = width;
    FSideHeight = height;
    Repaint();
}

void TImageButton::SetState(TState state)
{
    // Mouse moves call this repeatedly with the same state; returning early keeps them from
    // repainting.
    if (state == FState)
        return;
    FState = state;
    Repaint();
}

void TImageButton::MouseDown(POINT point)
{
    // The state changes before the handler runs, so the handler already sees the button as
    // pressed.
    SetState(Pressed);
    TGraphicControl::MouseDown(point);
}

void TImageButton::MouseMove(POINT point, WPARAM keys)
{
    // While a mouse button is held the state is left alone, so a pressed button stays pressed as
    // the mouse is dragged over it.
    if (!(keys & (MK_LBUTTON | MK_RBUTTON)))
        SetState(Hover);
    TGraphicControl::MouseMove(point, keys);
}

void TImageButton::MouseLeave()
{
    SetState(Normal);
}

void TImageButton::Paint(HDC dc)
{
    // The whole window is being drawn: what lies beneath the button is in dc now, so keep it for
    // the state changes that redraw the button alone.
    const RECT device = DeviceRect();
    const SIZE size{device.right - device.left, device.bottom - device.top};
    // An empty or inverted rectangle has nothing to save or draw.
    if (size.cx <= 0 || size.cy <= 0)
        return;
    // The snapshot is recreated only when the device size changes, for example after SetBounds or
    // a change of DPI.
    if (!FSnapshot || FSnapshotSize.cx != size.cx || FSnapshotSize.cy != size.cy) {
        FSnapshot = CreateDibSection(size.cx, size.cy);
        FSnapshotSize = size;
    }
    // If the bitmap could not be created, nothing is saved; PaintAlone then finds no snapshot and
    // the whole window is repainted.
    if (FSnapshot) {
        TBitmapDc snapshot(FSnapshot.Get());
        // The copy is taken before DrawFace, so it holds what lies beneath the button and not the
        // button itself.
        BitBlt(snapshot.Dc(), 0, 0, size.cx, size.cy, dc, device.left, device.top, SRCCOPY);
    }
    DrawFace(dc);
}

bool TImageButton::PaintAlone(HDC dc)
{
    const RECT device = DeviceRect();
    // A size mismatch means the saved picture no longer fits the bounds, so this returns false.
    if (!FSnapshot || FSnapshotSize.cx != device.right - device.left || FSnapshotSize.cy != device.bottom - device.top)
        return false;
    {
        TBitmapDc snapshot(FSnapshot.Get());
        // Restoring the background first keeps faded or partly transparent faces from layering
        // over the previous state's face.
        BitBlt(dc, device.left, device.top, FSnapshotSize.cx, FSnapshotSize.cy, snapshot.Dc(), 0, 0, SRCCOPY);
    }
    DrawFace(dc);
    return true;
}

void TImageButton::DrawFace(HDC dc) const
{
    const TDpiScale& scale = Scale();
    // 255 is fully opaque; a disabled button draws its face and picture at DisabledOpacity out of
    // 255.
    const BYTE opacity = Enabled() ? 255 : DisabledOpacity;
    if (const TPictureRef& background = FBackgrounds[FState])
        DrawNineSlice(dc, background->PreparedBackground(), background->Width(), background->Height(), BoundsRect(),
                      FSideWidth, FSideHeight, scale, opacity);
    // The focus mark: a dotted rectangle inside the face, as on the system's buttons.
    if (Owner().FocusedControl() == this) {
        RECT mark = DeviceRect();
        const int inset = scale.ToDevice(FocusMarkInset);
        InflateRect(&mark, -inset, -inset);
        DrawFocusRect(dc, &mark);
    }

    // Laid out in device pixels, where the caption is measured.
    const RECT bounds = DeviceRect();
    const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    const std::wstring caption = Widen(FCaption);
    const UINT format = DT_NOPREFIX | DT_CENTER | DT_NOCLIP | (FWordWrap ? DT_WORDBREAK : DT_SINGLELINE);
    // A disabled caption is drawn grey instead of ButtonFontColor.
    TTextScope text(dc, SharedFont(FFont, scale), Enabled() ? ButtonFontColor : RGB(160, 160, 160));
    const SIZE pictureSize =
        FPicture ? SIZE{scale.ToDevice(FPicture->Width()), scale.ToDevice(FPicture->Height())} : SIZE{0, 0};
    const SIZE captionSize = TextExtent(dc, caption, format, width);
    // Picture first, then caption, the pair centred across; each centred on its own vertically.
    const int pictureLeft = bounds.left + (width - pictureSize.cx - captionSize.cx) / 2;
    if (FPicture) {
        const int pictureTop = bounds.top + (height - pictureSize.cy) / 2;
        DrawPicture(dc, *FPicture,
                    RECT{pictureLeft, pictureTop, pictureLeft + pictureSize.cx, pictureTop + pictureSize.cy},
                    opacity);
    }
    // A button with only a picture ends here, after centring the picture alone (the caption width
    // is 0).
    if (caption.empty())
        return;
    const int captionLeft = pictureLeft + pictureSize.cx;
    // A pressed button's caption drops by one scaled pixel.
    const int captionTop = bounds.top + (height - captionSize.cy) / 2 + (FState == Pressed ? scale.ToDevice(1) : 0);
    RECT area{captionLeft, captionTop, captionLeft + captionSize.cx, captionTop + captionSize.cy};
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &area, format);
}

std::wstring TImageButton::AccessibleName() const
{
    // The hint is used only when the caption is empty, so a picture-only button still has a name
    // for assistive technology.
    return Widen(FCaption.empty() ? Hint() : FCaption);
}

long TImageButton::AccessibleRole() const
{
    return ROLE_SYSTEM_PUSHBUTTON;
}

long TImageButton::AccessibleState() const
{
    // The pressed state is added to the base state, including when the button is disabled.
    return TGraphicControl::AccessibleState() | (FState == Pressed ? STATE_SYSTEM_PRESSED : 0);
}

TLabel::TLabel(TfrmBase& owner, std::string caption)
    : TGraphicControl(owner),
      FCaption(std::move(caption)),
      FFont{L"Arial", 13, true, false},
      FColor(static_cast<COLORREF>(Appearance().TextColor()))
{
}

void TLabel::SetCaption(std::string caption)
{
    FCaption = std::move(caption);
    Repaint();
}

void TLabel::SetFont(TFont font)
{
    FFont = std::move(font);
    Repaint();
}

void TLabel::SetColor(COLORREF color)
{
    FColor = color;
    // From now on ApplyTextColor replaces this colour only if it differs from TfrmBase::FontColor.
    FShowsTextColor = false;
    Repaint();
}

void TLabel::SetTextColor(COLORREF color)
{
    FColor = color;
    FShowsTextColor = true;
    Repaint();
}

void TLabel::ApplyTextColor(COLORREF color)
{
    // Once taken, SetTextColor marks the label as showing the text colour, so later changes of the
    // skin's text colour reach it as well.
    if (FShowsTextColor || FColor != TfrmBase::FontColor)
        SetTextColor(color);
}

void TLabel::SetWordWrap(bool wordWrap)
{
    FWordWrap = wordWrap;
    Repaint();
}

void TLabel::SetAlignment(TTextAlign alignment)
{
    FAlignment = alignment;
    Repaint();
}

void TLabel::SetVerticalCenter(bool center)
{
    FVerticalCenter = center;
    Repaint();
}

void TLabel::SetLink(bool link)
{
    FLink = link;
    // The underline is stored in the label's font, so a later SetFont replaces it.
    FFont.Underline = link;
    Repaint();
}

void TLabel::Paint(HDC dc)
{
    const std::wstring caption = Widen(FCaption);
    UINT format = DT_NOPREFIX;
    format |= FAlignment == TTextAlign::Center ? DT_CENTER : FAlignment == TTextAlign::Right ? DT_RIGHT : DT_LEFT;
    format |= FWordWrap ? DT_WORDBREAK : 0;
    // DT_VCENTER works only together with DT_SINGLELINE, so wrapped text is centred by measuring
    // it below instead.
    if (FVerticalCenter && !FWordWrap)
        format |= DT_SINGLELINE | DT_VCENTER;
    TTextScope text(dc, SharedFont(FFont, Scale()), Enabled() ? FColor : RGB(160, 160, 160));
    RECT area = DeviceRect();
    if (FVerticalCenter && FWordWrap) {
        const int height = area.bottom - area.top, width = area.right - area.left;
        // Example: a label 40 high with text measured at 16 gets top += 12. Text taller than the
        // label starts at the top, not above it.
        area.top += std::max<LONG>(0, (height - TextExtent(dc, caption, format, width).cy) / 2);
    }
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &area, format);
    if (Owner().FocusedControl() == this) {
        const RECT mark = FocusMark(dc, caption, format, area);
        DrawFocusRect(dc, &mark);
    }
}

// A dotted rectangle just around the text, which may be narrower than the label.
RECT TLabel::FocusMark(HDC dc, const std::wstring& caption, UINT format, const RECT& area) const
{
    const int width = area.right - area.left, height = area.bottom - area.top;
    const SIZE text = TextExtent(dc, caption, format, width);
    // The text may be larger than the area, so the mark is limited to the area's size.
    const int cx = std::min<int>(text.cx, width), cy = std::min<int>(text.cy, height);
    const int left = FAlignment == TTextAlign::Center  ? area.left + (width - cx) / 2
                     : FAlignment == TTextAlign::Right ? area.right - cx
                                                       : area.left;
    // Wrapped text that was centred already has its shift in area.top, so only single-line
    // centring is computed here.
    const int top = FVerticalCenter && !FWordWrap ? area.top + (height - cy) / 2 : area.top;
    // One pixel of margin on each side keeps the dotted line off the glyphs.
    RECT mark{left - 1, top, left + cx + 1, top + cy};
    const RECT bounds = DeviceRect();
    // Clipping to the bounds keeps the margin and any overflow inside the label.
    IntersectRect(&mark, &mark, &bounds);
    return mark;
}

HCURSOR TLabel::Cursor() const
{
    // A non-link label returns null, which gives the arrow.
    return FLink ? LoadCursorW(nullptr, IDC_HAND) : nullptr;
}

std::wstring TLabel::AccessibleName() const
{
    return Widen(FCaption);
}

long TLabel::AccessibleRole() const
{
    return FLink ? ROLE_SYSTEM_LINK : ROLE_SYSTEM_STATICTEXT;
}

long TLabel::AccessibleState() const
{
    return TGraphicControl::AccessibleState() | (FLink ? STATE_SYSTEM_LINKED : 0);
}

TImage::TImage(TfrmBase& owner, TPictureRef picture) : TGraphicControl(owner), FPicture(std::move(picture)) {}

void TImage::SetPicture(TPictureRef picture)
{
    FPicture = std::move(picture);
    Repaint();
}

void TImage::Paint(HDC dc)
{
    // The picture is drawn at its own size from the top-left of the bounds; the control's width
    // and height are not used.
    if (FPicture)
        DrawPicture(dc, *FPicture,
                    ToDevice(Scale(), RECT{Left(), Top(), Left() + FPicture->Width(), Top() + FPicture->Height()}));
}

#pragma once
// The skinned base window of every window of the program: a frameless popup with a rounded
// outline, a header to drag it by, a body panel, the user's colours, background picture and
// opacity, and flicker-free painting of its windowless controls through one off-screen bitmap.
//
// A window derives from TfrmBase, adds its controls in its constructor and gives Enter and Esc
// their meaning with SetDialogKeys or a default button (AddOkCancelButtons makes the usual pair),
// or by overriding OnEnter and OnEscape when they do more than that:
//
//   class TfrmHello : public TfrmBase {
//   public:
//       explicit TfrmHello(HWND owner) : TfrmBase(owner, "Hello", 300, 120)
//       {
//           lblHello = &AddLabel("Hello!", 10, 50, 280, 16);
//           AddButton("OK", 108, 80, 85, 32, [this] { Close(TModalResult::Ok); });
//           SetDialogKeys(TModalResult::Ok, TModalResult::Cancel);
//       }
//   private:
//       TLabel* lblHello;
//   };
//   ...
//   if (TfrmHello(owner).ShowModal() == TModalResult::Ok) ...
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ScopedHandle_win.h"
#include "skin/ControlHost_win.h"
#include "skin/ImageControls_win.h"
#include "skin/KeyboardFocus_win.h"
#include "skin/ModalLoop_win.h"
#include "skin/OwnerDraw_win.h"
#include "skin/TabSheet_win.h"
#include "skin/WindowBinding_win.h"

class TPopupMenu;
class TSkinAccessible;

// Composes the window's jobs: the binding of the window to this object, the host of its windowless
// controls, the modal loop, the pages, the combo-box clipping and the shared services.
class TfrmBase : private TWindowMessageTarget {
public:
    // Creates the window hidden, centred on the work area, with a client area of the given size.
    // owner (may be null) stays below it and is disabled while it is shown modally. Sizes and
    // places are designed pixels here and in every other operation of the window and its
    // controls; the window shows them scaled to its DPI.
    TfrmBase(HWND owner, const std::string& caption, int clientWidth, int clientHeight);
    virtual ~TfrmBase();
    TfrmBase(const TfrmBase&) = delete;
    TfrmBase& operator=(const TfrmBase&) = delete;

    // The object of a skinned window of this process, or null for any other window.
    static TfrmBase* FromHandle(HWND window);

    HWND Handle() const { return FWindow.Handle(); }
    // The DPI the window is drawn at, that of its monitor.
    const TDpiScale& Scale() const { return FWindow.Scale(); }
    std::string Caption() const;
    // The window's title and its header caption.
    void SetCaption(const std::string& caption);
    int ClientWidth() const;
    int ClientHeight() const;
    // Whether any of the rectangle (designed pixels) lies within the client area: a control cut off
    // by a window made shorter than its page is not there for the user.
    bool InClientArea(const RECT& designed) const;
    void SetClientSize(int width, int height);
    void SetMinimumSize(int width, int height);

    // Windowless controls: constructed as TControl(*this, args...), owned by the window.
    template <class TControl, class... TArgs>
    TControl& Add(TArgs&&... args)
    {
        TControl& added = FControlHost.Add(std::make_unique<TControl>(*this, std::forward<TArgs>(args)...));
        FKeyboard.Append(added);
        return added;
    }
    // A label in the skin's text colour and font.
    TLabel& AddLabel(const std::string& caption, int left, int top, int width, int height);
    // A push button drawn with the skin's button pictures.
    TImageButton& AddButton(const std::string& caption, int left, int top, int width, int height,
                            std::function<void()> onClick);
    // A real child window (edit, list box, ...) in the window's font; onCommand receives its
    // WM_COMMAND notification codes.
    HWND AddChildWindow(const wchar_t* className, DWORD style, int left, int top, int width, int height,
                        std::function<void(WORD notifyCode)> onCommand = {});
    // A drop-down list whose own arrow is clipped away and replaced by the skin's arrow button in
    // its 26 rightmost pixels; onChange follows every change of the selection. height is that of
    // the closed box; up to 20 items show when it is open. With a drawing, the window draws its
    // rows and its closed field.
    HWND AddComboBox(int left, int top, int width, int height, const std::vector<std::string>& items,
                     std::function<void()> onChange = {}, TTabSheet* sheet = nullptr,
                     std::optional<TOwnerDraw> drawing = std::nullopt);
    // The drop-down list and its skin arrow together, so a locked list cannot be opened by its arrow.
    void EnableComboBox(HWND combo, bool enabled);
    // A list box whose rows the window draws (TWin32ListBox fills it).
    HWND AddListBox(int left, int top, int width, int height, TOwnerDraw drawing,
                    std::function<void(WORD notifyCode)> onCommand = {});
    // A one-line edit whose text stands in the middle of its box, as in the two below.
    HWND AddEdit(int left, int top, int width, int height, std::function<void(WORD notifyCode)> onCommand = {});
    // A one-line edit held to an edit mask such as "00:00;1;_" (MaskEdit_win.h).
    HWND AddMaskEdit(const std::string& mask, int left, int top, int width, int height,
                     std::function<void(WORD notifyCode)> onCommand = {});
    // A one-line edit showing "*" for each character.
    HWND AddPasswordEdit(int left, int top, int width, int height, std::function<void(WORD notifyCode)> onCommand = {});
    // A multi-line edit in which Enter types a new line.
    HWND AddMemo(int left, int top, int width, int height, std::function<void(WORD notifyCode)> onCommand = {});
    TTabSheet& AddSheet();
    // A pop-up menu of the window; the short cuts of its items work while the window has the keys.
    TPopupMenu& AddPopupMenu();

    void Show();
    // Shows the window and runs its messages until Close, WM_CLOSE, WM_QUIT or the window's
    // destruction; every other window of the thread is disabled meanwhile. The window is destroyed
    // when the loop ends.
    TModalResult ShowModal();
    // Ends the modal loop with the result, or destroys a window that is not modal.
    void Close(TModalResult result = TModalResult::Cancel);
    TModalResult ModalResult() const { return FModalLoop.Result(); }

    COLORREF Color() const { return FControlHost.Color(); }
    void SetColor(COLORREF color);
    // The window's own font colour; labels given that colour keep it when the text colour changes.
    static constexpr COLORREF FontColor = RGB(0, 0, 0);
    // Every control that shows the text colour takes it: labels that show it or any colour but
    // FontColor.
    void ApplyTextColor(COLORREF color);
    void ApplyOpacity(int transparencyPercent);
    // The rounded outline and the clipping of the combo boxes; done at every show and resize, and
    // again by windows that change them.
    void ApplyWindowShape();

    // The whole window is drawn again at its next paint.
    void Invalidate();
    // Shows a control's new look, alone when it can be drawn alone.
    void RepaintControl(TGraphicControl& control);

    // The skinned message box.
    static void ShowMessage(HWND owner, const std::string& text, const std::string& caption);
    static void OpenWebPage(const std::string& url);
    // Appends empty rows to a filled list box until its rows reach the bottom of the box.
    static void PadListBox(HWND listBox);
    // Checks the time-limit field; tells the user what is wrong and puts the focus back in it.
    bool CheckTimeLimit(HWND field);
    // Shows the page's controls in its tab order and focuses the first that takes the focus.
    void EnterPage(TTabSheet& sheet);
    void LeavePage(TTabSheet& sheet);

    // Gives a key to the skinned window the message is for: a short cut of its menus' items, else
    // Enter and Esc; true when it took the key. The modal loop calls it for every message; other
    // message loops should too.
    static bool IsShortCut(const MSG& message);

    // The windowless control holding the keyboard focus, drawn with a focus mark; null when none does.
    TGraphicControl* FocusedControl() const { return FKeyboard.Focused(); }

    // The controls in painting order.
    const std::vector<std::unique_ptr<TGraphicControl>>& Controls() const { return FControlHost.Controls(); }
    TGraphicControl* ControlAt(POINT point) const;

    TImagePanel* pnlHeader = nullptr;
    TImage* imgIcon = nullptr;
    TLabel* lblCaption = nullptr;
    TImagePanel* pnlBody = nullptr;

protected:
    // Every message of the window; overrides pass what they do not take on to this one.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Whether a drag by the header may move the window there; before the work-area clamp.
    virtual bool CanMoveTo(int left, int top);
    // Enter and Esc; true when the window gave them a meaning.
    virtual bool OnEnter();
    virtual bool OnEscape();
    // The results Enter and Esc close the window with; None leaves a key without meaning.
    void SetDialogKeys(TModalResult enter, TModalResult escape);
    // Enter clicks the button, as a dialog's default button does, when the control with the focus
    // does not take it.
    void SetDefaultButton(TGraphicControl& button) { FDefaultButton = &button; }
    struct TOkCancelButtons {
        TImageButton* Ok;
        TImageButton* Cancel;
    };
    // A dialog's OK and Cancel buttons, side by side in the middle of the foot of its designed
    // client area: OK, the default button, runs onOk; Cancel, and Esc, close the window with Cancel.
    TOkCancelButtons AddOkCancelButtons(int formWidth, int formHeight, std::function<void()> onOk);
    // Puts a control last in the tab order, behind a control added later that stands before it.
    void MoveToTabEnd(TGraphicControl& control) { FKeyboard.MoveToEnd(control); }

private:
    struct TChildWindow {
        HWND Window;
        std::function<void(WORD)> OnCommand;
    };

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void WindowDestroyed() override;
    bool DroppedComboBox() const;
    void ChangeDpi(const TDpiScale& scale, const RECT& suggested);
    bool CloseWithKey(TModalResult result);

    // First: the window goes last, after everything that its last messages may reach.
    TWindowBinding FWindow;
    HWND FOwner;
    TControlHost FControlHost;
    TOwnerDrawRouter FOwnerDraw;
    TKeyboardFocus FKeyboard{*this};
    std::vector<TChildWindow> FChildren;
    std::vector<std::pair<HWND, TImageButton*>> FComboArrows;
    std::vector<std::unique_ptr<TTabSheet>> FSheets;
    // The page entered while the window was not active, whose first field takes the focus then.
    TTabSheet* FFocusOnActivation = nullptr;
    std::vector<std::unique_ptr<TPopupMenu>> FPopupMenus;
    int FNextChildId = 100;
    SIZE FMinimumSize{0, 0};
    TModalLoop FModalLoop;
    TModalResult FEnterResult = TModalResult::None;
    TModalResult FEscapeResult = TModalResult::None;
    TGraphicControl* FDefaultButton = nullptr;
    TComPtr<TSkinAccessible> FAccessible;
};

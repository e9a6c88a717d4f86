/*
 * Exposes a skinned window's windowless controls through IAccessible. Children have no objects of
 * their own. Each shown control with a non-empty accessible name gets as its child id its 1-based
 * place in the form's control list, and Elements rebuilds that list on every call. Resolve turns
 * an id back into a control, or into null for the window itself. Every method that reads the
 * window first checks FForm, which Disconnect clears, so a client still holding the object gets
 * RPC_E_DISCONNECTED. AnnounceFocus and AnnounceNameChange raise WinEvents carrying the same ids.
 */
#include "skin/SkinAccessible_win.h"

#include <algorithm>
#include <vector>

#include "core/CallbackGuard.h"
#include "platform/ComFunctions_win.h"
#include "platform/SystemLibrary_win.h"
#include "skin/BaseFRM.h"
#include "skin/DpiScale_win.h"

namespace {

// The controls listed as children, in painting order: shown ones that have a name.
std::vector<TGraphicControl*> Elements(const TfrmBase& form)
{
    std::vector<TGraphicControl*> elements;
    // The order follows form.Controls(), so showing or hiding a control between calls shifts the
    // ids of those after it.
    for (const auto& control : form.Controls()) {
        if (control->Showing() && !control->AccessibleName().empty())
            elements.push_back(control.get());
    }
    return elements;
}

// The control's child id; CHILDID_SELF when it is not listed.
LONG ChildId(const TfrmBase& form, const TGraphicControl* control)
{
    const std::vector<TGraphicControl*> elements = Elements(form);
    const auto found = std::find(elements.begin(), elements.end(), control);
    // Ids start at 1 because 0 is CHILDID_SELF; the third listed control gets id 3. A null
    // control, or one that is not listed, gives CHILDID_SELF, which points at the window.
    return found == elements.end() ? CHILDID_SELF : static_cast<LONG>(found - elements.begin()) + 1;
}

// Empty text gives a null BSTR and S_FALSE, which reports that there is no text. S_FALSE also
// comes back when AllocateBstr returns null.
HRESULT Text(const std::wstring& text, BSTR* result)
{
    *result = text.empty() ? nullptr : AllocateBstr(text.data(), static_cast<UINT>(text.size()));
    return *result ? S_OK : S_FALSE;
}

void SetInteger(VARIANT* variant, LONG value)
{
    InitVariant(variant);
    variant->vt = VT_I4;
    variant->lVal = value;
}

}  // namespace

// The object starts with one reference, owned by its creator; FForm stays set until Disconnect.
TSkinAccessible::TSkinAccessible(TfrmBase& form) : FForm(&form) {}

// After this, each method that reads the window returns RPC_E_DISCONNECTED. Clients may still hold
// references, so the object can outlive the form.
void TSkinAccessible::Disconnect()
{
    FForm = nullptr;
}

// IUnknown, IDispatch and IAccessible all get the same IAccessible pointer, and the reference is
// counted; any other interface sets the out pointer to null.
HRESULT TSkinAccessible::QueryInterface(REFIID id, void** object)
{
    if (!object)
        return E_POINTER;
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) || IsEqualIID(id, __uuidof(IAccessible))) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG TSkinAccessible::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&FReferences));
}

// The object is deleted when the count reaches zero. The value returned comes from the decrement,
// not from the member, since the object may already be gone.
ULONG TSkinAccessible::Release()
{
    const LONG references = InterlockedDecrement(&FReferences);
    if (references == 0)
        delete this;
    return static_cast<ULONG>(references);
}

// No type information is offered, and the three IDispatch calls below answer E_NOTIMPL.
HRESULT TSkinAccessible::GetTypeInfoCount(UINT* count)
{
    *count = 0;
    return S_OK;
}

HRESULT TSkinAccessible::GetTypeInfo(UINT, LCID, ITypeInfo**)
{
    return E_NOTIMPL;
}

HRESULT TSkinAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT TSkinAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

// Only VT_I4 ids are accepted. Example: with three listed controls, id 2 gives the second control,
// id 0 (CHILDID_SELF) gives null and true, and id 4 or -1 gives false.
bool TSkinAccessible::Resolve(const VARIANT& child, TGraphicControl*& control) const
{
    control = nullptr;
    if (child.vt != VT_I4)
        return false;
    if (child.lVal == CHILDID_SELF)
        return true;
    const std::vector<TGraphicControl*> elements = Elements(*FForm);
    if (child.lVal < 1 || child.lVal > static_cast<LONG>(elements.size()))
        return false;
    control = elements[static_cast<size_t>(child.lVal - 1)];
    return true;
}

// Only push buttons and links have a default action; labels and other roles report none.
bool TSkinAccessible::Pressable(const TGraphicControl& control)
{
    return control.AccessibleRole() == ROLE_SYSTEM_PUSHBUTTON || control.AccessibleRole() == ROLE_SYSTEM_LINK;
}

// The parent is the standard accessible object of the form's window. AccessibleObjectFromWindow is
// looked up in oleacc.dll on the first call and kept in a static.
HRESULT TSkinAccessible::get_accParent(IDispatch** parent)
{
    if (!FForm)
        return RPC_E_DISCONNECTED;
    static const auto objectFromWindow =
        SystemFunction<decltype(AccessibleObjectFromWindow)>(L"oleacc.dll", "AccessibleObjectFromWindow");
    return objectFromWindow(FForm->Handle(), static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                      reinterpret_cast<void**>(parent));
}

HRESULT TSkinAccessible::get_accChildCount(LONG* count)
{
    if (!FForm)
        return RPC_E_DISCONNECTED;
    *count = static_cast<LONG>(Elements(*FForm).size());
    return S_OK;
}

// A valid id answers S_FALSE with a null dispatch, meaning the child has no object of its own; an
// unknown id answers E_INVALIDARG.
HRESULT TSkinAccessible::get_accChild(VARIANT child, IDispatch** dispatch)
{
    *dispatch = nullptr;
    TGraphicControl* control = nullptr;
    if (!FForm)
        return RPC_E_DISCONNECTED;
    // Children are simple elements, reached through this object by their ids.
    return Resolve(child, control) ? S_FALSE : E_INVALIDARG;
}

HRESULT TSkinAccessible::get_accName(VARIANT child, BSTR* name)
{
    *name = nullptr;
    TGraphicControl* control = nullptr;
    if (!FForm)
        return RPC_E_DISCONNECTED;
    if (!Resolve(child, control))
        return E_INVALIDARG;
    if (control)
        return Text(control->AccessibleName(), name);
    // For the window itself the name is its title. The buffer holds the length plus one for the
    // terminator GetWindowTextW writes, then shrinks to the count actually copied.
    std::wstring title(static_cast<size_t>(GetWindowTextLengthW(FForm->Handle())) + 1, L'\0');
    title.resize(static_cast<size_t>(GetWindowTextW(FForm->Handle(), title.data(), static_cast<int>(title.size()))));
    return Text(title, name);
}

// Controls carry no value; DISP_E_MEMBERNOTFOUND says the property is not supported.
HRESULT TSkinAccessible::get_accValue(VARIANT, BSTR* value)
{
    *value = nullptr;
    return FForm ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT TSkinAccessible::get_accDescription(VARIANT, BSTR* description)
{
    *description = nullptr;
    return FForm ? S_FALSE : RPC_E_DISCONNECTED;
}

HRESULT TSkinAccessible::get_accRole(VARIANT child, VARIANT* role)
{
    TGraphicControl* control = nullptr;
    if (!FForm)
        return RPC_E_DISCONNECTED;
    if (!Resolve(child, control))
        return E_INVALIDARG;
    // The window itself reports ROLE_SYSTEM_CLIENT, and each control supplies its own role.
    SetInteger(role, control ? control->AccessibleRole() : ROLE_SYSTEM_CLIENT);
    return S_OK;
}

HRESULT TSkinAccessible::get_accState(VARIANT child, VARIANT* state)
{
    TGraphicControl* control = nullptr;
    if (!FForm)
        return RPC_E_DISCONNECTED;
    if (!Resolve(child, control))
        return E_INVALIDARG;
    // The focused control is the one the window's keyboard focus stands on; without one, the
    // window itself has it.
    const TGraphicControl* focused = FForm->FocusedControl();
    // The window itself only reports being focusable, while controls give their own state flags.
    LONG flags = control ? control->AccessibleState() : STATE_SYSTEM_FOCUSABLE;
    // Example: when the window has the keyboard focus and a button is the focused control, the
    // button is marked focused and the window is not.
    if (control ? control == focused : GetFocus() == FForm->Handle() && !focused)
        flags |= STATE_SYSTEM_FOCUSED;
    SetInteger(state, flags);
    return S_OK;
}

HRESULT TSkinAccessible::get_accHelp(VARIANT, BSTR* help)
{
    *help = nullptr;
    return FForm ? S_FALSE : RPC_E_DISCONNECTED;
}

HRESULT TSkinAccessible::get_accHelpTopic(BSTR* file, VARIANT, LONG* topic)
{
    *file = nullptr;
    *topic = 0;
    return FForm ? S_FALSE : RPC_E_DISCONNECTED;
}

HRESULT TSkinAccessible::get_accKeyboardShortcut(VARIANT, BSTR* shortcut)
{
    *shortcut = nullptr;
    return FForm ? S_FALSE : RPC_E_DISCONNECTED;
}

// S_FALSE with an empty variant means the keyboard focus is outside this window. Inside it, the
// focused control's id is returned, or CHILDID_SELF when no listed control holds the focus.
HRESULT TSkinAccessible::get_accFocus(VARIANT* child)
{
    InitVariant(child);
    if (!FForm)
        return RPC_E_DISCONNECTED;
    if (GetFocus() != FForm->Handle())
        return S_FALSE;
    SetInteger(child, ChildId(*FForm, FForm->FocusedControl()));
    return S_OK;
}

HRESULT TSkinAccessible::get_accSelection(VARIANT* children)
{
    InitVariant(children);
    return FForm ? S_FALSE : RPC_E_DISCONNECTED;
}

HRESULT TSkinAccessible::get_accDefaultAction(VARIANT child, BSTR* action)
{
    *action = nullptr;
    TGraphicControl* control = nullptr;
    if (!FForm)
        return RPC_E_DISCONNECTED;
    if (!Resolve(child, control))
        return E_INVALIDARG;
    if (!control || !Pressable(*control))
        return S_FALSE;
    // Links report "Jump" and push buttons "Press"; the window and other controls answer S_FALSE
    // with no action.
    return Text(control->AccessibleRole() == ROLE_SYSTEM_LINK ? L"Jump" : L"Press", action);
}

HRESULT TSkinAccessible::accSelect(LONG, VARIANT)
{
    return FForm ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT TSkinAccessible::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child)
{
    TGraphicControl* control = nullptr;
    if (!FForm)
        return RPC_E_DISCONNECTED;
    if (!Resolve(child, control))
        return E_INVALIDARG;
    // A control's rectangle comes from DeviceRect and the window's from its client area. Both are
    // then mapped from the form window's coordinates to the screen.
    RECT area{};
    if (control)
        area = control->DeviceRect();
    else
        GetClientRect(FForm->Handle(), &area);
    // Two points are the RECT's top-left and bottom-right corners.
    MapWindowPoints(FForm->Handle(), nullptr, reinterpret_cast<POINT*>(&area), 2);
    *left = area.left;
    *top = area.top;
    *width = area.right - area.left;
    *height = area.bottom - area.top;
    return S_OK;
}

HRESULT TSkinAccessible::accNavigate(LONG, VARIANT, VARIANT* end)
{
    InitVariant(end);
    return FForm ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

// The screen point is turned into client coordinates, and a point outside the client area gives
// S_FALSE. It is then converted to designed pixels, so it can be compared with BoundsRect.
HRESULT TSkinAccessible::accHitTest(LONG x, LONG y, VARIANT* child)
{
    InitVariant(child);
    if (!FForm)
        return RPC_E_DISCONNECTED;
    POINT point{x, y};
    ScreenToClient(FForm->Handle(), &point);
    RECT client{};
    GetClientRect(FForm->Handle(), &client);
    if (!PtInRect(&client, point))
        return S_FALSE;
    const std::vector<TGraphicControl*> elements = Elements(*FForm);
    point = ToDesigned(FForm->Scale(), point);
    // The search runs from the last listed control back to the first, so where controls overlap
    // the one painted on top wins. A point on no control gives the window itself.
    for (size_t i = elements.size(); i-- > 0;) {
        if (PtInRect(&elements[i]->BoundsRect(), point)) {
            SetInteger(child, static_cast<LONG>(i + 1));
            return S_OK;
        }
    }
    SetInteger(child, CHILDID_SELF);
    return S_OK;
}

HRESULT TSkinAccessible::accDoDefaultAction(VARIANT child)
{
    TGraphicControl* control = nullptr;
    if (!FForm)
        return RPC_E_DISCONNECTED;
    if (!Resolve(child, control))
        return E_INVALIDARG;
    // The window, controls that are neither buttons nor links, and disabled controls have no
    // action to do.
    if (!control || !Pressable(*control) || !control->Enabled())
        return DISP_E_MEMBERNOTFOUND;
    // The press calls the control's Click inside GuardWindowEvent; S_OK is returned once that call
    // comes back.
    GuardWindowEvent([control] { control->Click(); });
    return S_OK;
}

// Names and values cannot be set from outside.
HRESULT TSkinAccessible::put_accName(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

HRESULT TSkinAccessible::put_accValue(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

// The events use OBJID_CLIENT and the numbering that ChildId and Resolve share, so a client can
// ask this window's object about the id it receives. A control that is not listed is announced as
// the window itself.
void AnnounceFocus(const TfrmBase& form, const TGraphicControl& control)
{
    NotifyWinEvent(EVENT_OBJECT_FOCUS, form.Handle(), OBJID_CLIENT, ChildId(form, &control));
}

void AnnounceNameChange(const TfrmBase& form, const TGraphicControl& control)
{
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, form.Handle(), OBJID_CLIENT, ChildId(form, &control));
}

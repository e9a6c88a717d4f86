#include "platform/Accessible_win.h"

#include <windows.h>
#include <oleacc.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/ComFunctions_win.h"
#include "platform/ScopedHandle_win.h"
#include "platform/SystemLibrary_win.h"
#include "platform/WinText.h"

namespace {

// A VARIANT cleared when it goes.
class TVariant {
public:
    TVariant() { InitVariant(&FValue); }
    explicit TVariant(long childId) : TVariant()
    {
        FValue.vt = VT_I4;
        FValue.lVal = childId;
    }
    ~TVariant() { ClearVariant(&FValue); }
    TVariant(const TVariant&) = delete;
    TVariant& operator=(const TVariant&) = delete;

    VARIANT& Get() { return FValue; }
    VARIANT* Ptr() { return &FValue; }

private:
    VARIANT FValue;
};

class TWin32AccessibleNode;

std::shared_ptr<IAccessibleNode> Wrap(TComPtr<IAccessible> object);

// The child value that a VARIANT from the system stands for.
TAccessibleChild ChildOf(const VARIANT& value)
{
    switch (value.vt) {
    case VT_EMPTY:
        return {};
    case VT_I4:
        return TAccessibleChild::OfId(value.lVal);
    case VT_DISPATCH: {
        if (TComPtr<IAccessible> object = value.pdispVal ? As<IAccessible>(value.pdispVal) : TComPtr<IAccessible>())
            return TAccessibleChild::OfObject(Wrap(std::move(object)));
        return TAccessibleChild::OfObject(nullptr);
    }
    case VT_ERROR:
        if (value.scode == DISP_E_PARAMNOTFOUND)
            return {TAccessibleChild::TKind::NotFound, 0, nullptr};
        break;
    default:
        break;
    }
    return {TAccessibleChild::TKind::Other, 0, nullptr};
}

class TWin32Enumerator : public IAccessibleEnumerator {
public:
    explicit TWin32Enumerator(TComPtr<IEnumVARIANT> enumerator) : FEnumerator(std::move(enumerator)) {}

    std::optional<TAccessibleChild> Next() override
    {
        TVariant child;
        ULONG fetched = 0;
        const HRESULT result = FEnumerator->Next(1, child.Ptr(), &fetched);
        if (FAILED(result))
            throw EOleSysError(SystemErrorText(static_cast<unsigned long>(result)), result);
        if (result == S_FALSE || fetched == 0)
            return std::nullopt;
        return ChildOf(child.Get());
    }

private:
    TComPtr<IEnumVARIANT> FEnumerator;
};

class TWin32AccessibleNode : public IAccessibleNode {
public:
    explicit TWin32AccessibleNode(TComPtr<IAccessible> object) : FObject(std::move(object)) {}

    IAccessible* Object() const { return FObject.Get(); }

    std::optional<long> Role() override { return NumberOrNothing(&IAccessible::get_accRole); }
    std::optional<long> State() override { return NumberOrNothing(&IAccessible::get_accState); }
    std::u16string Value() override { return Text(&IAccessible::get_accValue); }
    std::u16string Name() override { return Text(&IAccessible::get_accName); }

    std::optional<long> ChildCount() override
    {
        long count = 0;
        if (FAILED(FObject->get_accChildCount(&count)))
            return std::nullopt;
        return count;
    }

    std::optional<std::vector<TAccessibleChild>> Children(long count) override
    {
        std::vector<VARIANT> values(static_cast<std::size_t>(count));
        long obtained = 0;
        static const auto accessibleChildren =
            SystemFunction<decltype(AccessibleChildren)>(L"oleacc.dll", "AccessibleChildren");
        const HRESULT result = accessibleChildren(FObject.Get(), 0, count, values.data(), &obtained);
        std::optional<std::vector<TAccessibleChild>> children;
        if (SUCCEEDED(result)) {
            children.emplace();
            for (long i = 0; i < obtained && i < count; ++i)
                children->push_back(ChildOf(values[static_cast<std::size_t>(i)]));
        }
        for (VARIANT& value : values)
            ClearVariant(&value);
        return children;
    }

    std::unique_ptr<IAccessibleEnumerator> Enumerator() override
    {
        TComPtr<IEnumVARIANT> enumerator = As<IEnumVARIANT>(FObject.Get(), IID_IEnumVARIANT);
        if (!enumerator)
            return nullptr;
        // Objects that are their own enumerator keep its position from one walk to the next.
        enumerator->Reset();
        return std::make_unique<TWin32Enumerator>(std::move(enumerator));
    }

    std::optional<TAccessibleChild> Navigate(TNavigation direction, const TAccessibleChild& start) override
    {
        TVariant from;
        switch (start.Kind) {
        case TAccessibleChild::TKind::Empty:
            break;
        case TAccessibleChild::TKind::ChildId:
            from.Get().vt = VT_I4;
            from.Get().lVal = start.Id;
            break;
        case TAccessibleChild::TKind::NotFound:
            from.Get().vt = VT_ERROR;
            from.Get().scode = DISP_E_PARAMNOTFOUND;
            break;
        case TAccessibleChild::TKind::Object: {
            const auto* node = dynamic_cast<const TWin32AccessibleNode*>(start.Node.get());
            if (!node)
                return std::nullopt;
            from.Get().vt = VT_DISPATCH;
            from.Get().pdispVal = node->Object();
            from.Get().pdispVal->AddRef();
            break;
        }
        case TAccessibleChild::TKind::Other:
            return std::nullopt;
        }
        TVariant end;
        if (FAILED(FObject->accNavigate(static_cast<long>(direction), from.Get(), end.Ptr())))
            return std::nullopt;
        return ChildOf(end.Get());
    }

    TAccessibleChildObject ChildObject(long childId) override
    {
        TComPtr<IDispatch> child;
        if (FAILED(FObject->get_accChild(TVariant(childId).Get(), child.Receive())) || !child)
            return {};
        TComPtr<IAccessible> object = As<IAccessible>(child.Get());
        if (!object)
            return {TAccessibleChildObject::TKind::NotAccessible, nullptr};
        return {TAccessibleChildObject::TKind::Accessible, Wrap(std::move(object))};
    }

    bool SameObject(const IAccessibleNode& other) const override
    {
        const auto* node = dynamic_cast<const TWin32AccessibleNode*>(&other);
        return node && Identity(FObject.Get()) == Identity(node->Object());
    }

private:
    using TNumberGetter = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, VARIANT*);
    using TTextGetter = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);

    std::optional<long> NumberOrNothing(TNumberGetter getter)
    {
        TVariant result;
        if (FAILED((FObject.Get()->*getter)(TVariant(CHILDID_SELF).Get(), result.Ptr())))
            return 0;
        if (result.Get().vt != VT_I4)
            return std::nullopt;
        return result.Get().lVal;
    }

    std::u16string Text(TTextGetter getter)
    {
        TScopedBstr text;
        if (FAILED((FObject.Get()->*getter)(TVariant(CHILDID_SELF).Get(), text.Receive())) || !text)
            return {};
        return std::u16string(reinterpret_cast<const char16_t*>(text.Get()), BstrLength(text.Get()));
    }

    // COM's identity of an object: the pointer its IUnknown has.
    static IUnknown* Identity(IAccessible* object)
    {
        return As<IUnknown>(object, IID_IUnknown).Get();
    }

    TComPtr<IAccessible> FObject;
};

std::shared_ptr<IAccessibleNode> Wrap(TComPtr<IAccessible> object)
{
    return std::make_shared<TWin32AccessibleNode>(std::move(object));
}

}  // namespace

bool TWin32Accessibility::WindowAnswers(TWindowHandle window)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(reinterpret_cast<HWND>(window), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &result) != 0;
}

std::shared_ptr<IAccessibleNode> TWin32Accessibility::WindowObject(TWindowHandle window, long objectId)
{
    JoinThreadApartment();
    TComPtr<IAccessible> object;
    static const auto objectFromWindow =
        SystemFunction<decltype(AccessibleObjectFromWindow)>(L"oleacc.dll", "AccessibleObjectFromWindow");
    // mingw's oleacc library defines IID_IAccessible wrongly; the interface's own id is right.
    if (FAILED(objectFromWindow(reinterpret_cast<HWND>(window), static_cast<DWORD>(objectId),
                                          __uuidof(IAccessible), ReceiveObject(object))) ||
        !object)
        return nullptr;
    return Wrap(std::move(object));
}

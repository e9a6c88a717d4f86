#pragma once
// What the browser reader needs from Active Accessibility: the accessible object of a window and,
// of each object, its role, state, value, name and children. Children come the three ways the
// system offers them: all at once, through the object's own enumerator, or by navigation.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "platform/Desktop.h"

// The values of the accessibility interface that the reader uses, as oleacc.h defines them.
namespace Accessibility {
inline constexpr long ObjIdWindow = 0;
inline constexpr long ObjIdClient = -4;
inline constexpr long ChildIdSelf = 0;

inline constexpr long RoleClient = 10;
inline constexpr long RoleDocument = 15;
inline constexpr long RoleGrouping = 20;
inline constexpr long RoleToolbar = 22;
inline constexpr long RoleApplication = 14;
inline constexpr long RoleWindow = 9;
inline constexpr long RoleStaticText = 41;
inline constexpr long RoleText = 42;
inline constexpr long RolePushButton = 43;
inline constexpr long RoleComboBox = 46;
inline constexpr long RolePageTab = 37;
inline constexpr long RolePageTabList = 60;

inline constexpr long StateFocused = 0x4;
inline constexpr long StateReadOnly = 0x40;
inline constexpr long StateHotTracked = 0x80;
inline constexpr long StateInvisible = 0x8000;
inline constexpr long StateFocusable = 0x100000;
}  // namespace Accessibility

// Where navigation goes from its start (NAVDIR_NEXT, NAVDIR_FIRSTCHILD).
enum class TNavigation { Next = 5, FirstChild = 7 };

// A failed accessibility call that ends the examination: a failing fetch from an enumerator.
class EOleSysError : public Exception {
public:
    EOleSysError(const std::string& message, long code) : Exception(message), FCode(code) {}
    const char* ClassName() const override { return "EOleSysError"; }
    long Code() const { return FCode; }

private:
    long FCode;
};

// An object handed out as a child that does not offer the accessibility interface.
class EIntfCastError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EIntfCastError"; }
};

class IAccessibleNode;

// One child value as the system hands it over.
struct TAccessibleChild {
    enum class TKind {
        Empty,
        // A child known to its parent only by number: a simple element, or one whose object the
        // parent gives out on request.
        ChildId,
        // An object of its own.
        Object,
        // The "parameter not found" error value, which stands for no child.
        NotFound,
        // Any other kind of value.
        Other,
    };
    TKind Kind = TKind::Empty;
    long Id = 0;
    // For Object: the child's accessible object; null when the object offers no accessibility.
    std::shared_ptr<IAccessibleNode> Node;

    static TAccessibleChild OfId(long id) { return {TKind::ChildId, id, nullptr}; }
    static TAccessibleChild OfObject(std::shared_ptr<IAccessibleNode> node) { return {TKind::Object, 0, std::move(node)}; }
};

// What asking a parent for the object of a numbered child gives.
struct TAccessibleChildObject {
    enum class TKind {
        // The call did not succeed, or gave no object: a simple element.
        None,
        Accessible,
        // An object that does not offer the accessibility interface.
        NotAccessible,
    };
    TKind Kind = TKind::None;
    std::shared_ptr<IAccessibleNode> Node;
};

class IAccessibleEnumerator {
public:
    virtual ~IAccessibleEnumerator() = default;
    // The next child, or nothing at the end. Raises EOleSysError when the fetch fails.
    virtual std::optional<TAccessibleChild> Next() = 0;
};

// One accessible object (its own element, CHILDID_SELF). No call raises: a failed call gives the
// value said, as the reader treats a failure like an answer that leads nowhere.
class IAccessibleNode {
public:
    virtual ~IAccessibleNode() = default;
    // The role when it is a number; nothing when the object gives its role as text; 0 when the
    // call fails.
    virtual std::optional<long> Role() = 0;
    // Like Role.
    virtual std::optional<long> State() = 0;
    // Empty when the call fails.
    virtual std::u16string Value() = 0;
    virtual std::u16string Name() = 0;
    // Nothing when the call fails.
    virtual std::optional<long> ChildCount() = 0;
    // The first count children in one call; nothing when the call fails.
    virtual std::optional<std::vector<TAccessibleChild>> Children(long count) = 0;
    // The object's own enumerator of its children; null when it has none.
    virtual std::unique_ptr<IAccessibleEnumerator> Enumerator() = 0;
    // Navigation from a start value (ChildIdSelf for the first child); nothing when the call fails
    // or the start cannot be handed back to the object.
    virtual std::optional<TAccessibleChild> Navigate(TNavigation direction, const TAccessibleChild& start) = 0;
    virtual TAccessibleChildObject ChildObject(long childId) = 0;
    // Whether both stand for one and the same object.
    virtual bool SameObject(const IAccessibleNode& other) const = 0;
};

class IAccessibility {
public:
    virtual ~IAccessibility() = default;
    // Whether the window's thread takes a message within one second. Accessibility calls into a
    // window that has stopped answering would wait for ever, so none is made before this holds.
    virtual bool WindowAnswers(TWindowHandle window) = 0;
    // The window's accessible object of the given id (ObjIdWindow, ObjIdClient); null when there
    // is none.
    virtual std::shared_ptr<IAccessibleNode> WindowObject(TWindowHandle window, long objectId) = 0;
};

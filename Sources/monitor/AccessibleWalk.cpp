#include "monitor/AccessibleWalk.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/Errors.h"

namespace {

using namespace Accessibility;

bool SameChildValue(const TAccessibleChild& a, const TAccessibleChild& b)
{
    if (a.Kind != b.Kind)
        return false;
    switch (a.Kind) {
    case TAccessibleChild::TKind::Empty:
    case TAccessibleChild::TKind::NotFound:
        return true;
    case TAccessibleChild::TKind::ChildId:
        return a.Id == b.Id;
    case TAccessibleChild::TKind::Object:
        return a.Node == b.Node || (a.Node && b.Node && a.Node->SameObject(*b.Node));
    case TAccessibleChild::TKind::Other:
        break;
    }
    return false;
}

// One depth-first walk below a root object, bounded by depth and by a number of elements.
class TTreeWalk {
public:
    TTreeWalk(const TWalkVisitor& visit, int maxDepth, int elementBudget)
        : FVisit(visit), FMaxDepth(maxDepth), FBudget(elementBudget)
    {
    }

    void Run(const std::shared_ptr<IAccessibleNode>& root)
    {
        if (Spend())
            WalkNode(root, 0);
    }

private:
    bool Spend() { return FBudget-- > 0; }

    // False when the whole walk is to stop.
    bool WalkNode(const std::shared_ptr<IAccessibleNode>& node, int depth)
    {
        if (!node || depth > FMaxDepth)
            return true;
        const TWalkStep step = FVisit(node, depth);
        if (step == TWalkStep::Stop)
            return false;
        // Children of the deepest level would be passed over one by one: they are not fetched.
        if (step == TWalkStep::SkipChildren || depth >= FMaxDepth)
            return true;
        const std::optional<long> count = node->ChildCount();
        if (!count || *count <= 0)
            return true;
        // More children than the walk may still look at would be fetched for nothing.
        if (const auto children = node->Children(std::min<long>(*count, std::max(FBudget, 1)))) {
            for (const TAccessibleChild& child : *children)
                if (!VisitChild(*node, depth, child))
                    return false;
            return true;
        }
        if (const std::unique_ptr<IAccessibleEnumerator> enumerator = node->Enumerator()) {
            while (const std::optional<TAccessibleChild> child = enumerator->Next())
                if (!VisitChild(*node, depth, *child))
                    return false;
            return true;
        }
        std::optional<TAccessibleChild> current =
            node->Navigate(TNavigation::FirstChild, TAccessibleChild::OfId(ChildIdSelf));
        if (!current)
            return true;
        while (current->Kind != TAccessibleChild::TKind::Empty) {
            if (!VisitChild(*node, depth, *current))
                return false;
            std::optional<TAccessibleChild> next = node->Navigate(TNavigation::Next, *current);
            if (!next)
                break;
            // An object that names the same child again has no next one.
            if (SameChildValue(*next, *current))
                current = TAccessibleChild{TAccessibleChild::TKind::NotFound, 0, nullptr};
            else
                current = std::move(next);
        }
        return true;
    }

    bool VisitChild(IAccessibleNode& parent, int parentDepth, const TAccessibleChild& child)
    {
        // Every value handed out counts, empty ones too: an enumerator may never stop giving them.
        if (!Spend())
            return false;
        if (parentDepth >= FMaxDepth || child.Kind == TAccessibleChild::TKind::Empty)
            return true;
        switch (child.Kind) {
        case TAccessibleChild::TKind::ChildId: {
            const TAccessibleChildObject object = parent.ChildObject(child.Id);
            if (object.Kind == TAccessibleChildObject::TKind::NotAccessible)
                throw EIntfCastError("Interface not supported");
            // A simple element has no object of its own and never reaches the visitor.
            if (object.Kind == TAccessibleChildObject::TKind::None)
                return true;
            return WalkNode(object.Node, parentDepth + 1);
        }
        case TAccessibleChild::TKind::Object:
            return WalkNode(child.Node, parentDepth + 1);
        default:
            return true;
        }
    }

    const TWalkVisitor& FVisit;
    const int FMaxDepth;
    int FBudget;
};

}  // namespace

void WalkAccessibleNodes(const std::shared_ptr<IAccessibleNode>& root, const TWalkVisitor& visit, int maxDepth,
                         int elementBudget)
{
    TTreeWalk(visit, maxDepth, elementBudget).Run(root);
}

void WalkAccessibleTree(IAccessibility& accessibility, TWindowHandle window, const TAccessibleVisitor& callback,
                        int maxDepth, int elementBudget)
{
    Require(static_cast<bool>(callback), "AccessibilityDefs", "a callback for the accessibility walk");
    if (!accessibility.WindowAnswers(window))
        return;
    const std::shared_ptr<IAccessibleNode> root = accessibility.WindowObject(window, ObjIdWindow);
    if (!root)
        return;
    const TWalkVisitor visit = [&](const std::shared_ptr<IAccessibleNode>& node, int depth) {
        return callback(node, depth) ? TWalkStep::Continue : TWalkStep::Stop;
    };
    WalkAccessibleNodes(root, visit, maxDepth, elementBudget);
}

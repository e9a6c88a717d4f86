#pragma once
// Walks of an accessible object tree: depth-first, bounded by depth and by a number of elements,
// so that a tree whose navigation runs in a circle still ends.
#include <functional>
#include <memory>

#include "platform/Accessible.h"

// The walk of an older browser's tree may be long; this many elements at most, so that a tree
// whose navigation runs in a circle still ends.
inline constexpr int ClassicWalkElementBudget = 2000;

enum class TWalkStep { Continue, SkipChildren, Stop };
using TWalkVisitor = std::function<TWalkStep(const std::shared_ptr<IAccessibleNode>& node, int depth)>;

// Walks the objects below root (at depth 0) down to maxDepth, calling the visitor for each. Every
// child handed out spends one of the budget, empty ones too. Children come all at once, else from
// the object's enumerator, else by navigation; simple elements (children without an object of their
// own) are passed over. Raises what a failing enumerator or a child object without the
// accessibility interface raises.
void WalkAccessibleNodes(const std::shared_ptr<IAccessibleNode>& root, const TWalkVisitor& visit, int maxDepth,
                         int elementBudget);

// Called for each accessible object with its depth (the window's object is at 0); false ends the
// whole walk.
using TAccessibleVisitor = std::function<bool(const std::shared_ptr<IAccessibleNode>& node, int depth)>;

// Walks the accessible objects of the window, from its window object, as WalkAccessibleNodes does
// until the visitor says stop; nothing when the window does not answer.
void WalkAccessibleTree(IAccessibility& accessibility, TWindowHandle window, const TAccessibleVisitor& callback,
                        int maxDepth, int elementBudget = ClassicWalkElementBudget);

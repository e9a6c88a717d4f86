#pragma once
// Accessible objects held in memory: trees built by the tests, handing out their children the way
// each test asks (all at once, through an enumerator, by navigation), with the calls counted.
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Accessible.h"

class TFakeAccessibleNode;
using TFakeNode = std::shared_ptr<TFakeAccessibleNode>;

class TFakeAccessibleNode : public IAccessibleNode {
public:
    enum class TChildren { AllAtOnce, Enumerator, Navigation };

    std::string Label;
    std::optional<long> RoleValue = 0;
    std::optional<long> StateValue = 0;
    std::u16string ValueText;
    std::u16string NameText;
    // The child values as the object hands them out, in order.
    std::vector<TAccessibleChild> Kids;
    // What asking for the object of a numbered child gives; a number missing here is simple.
    std::map<long, TAccessibleChildObject> Numbered;
    TChildren Way = TChildren::AllAtOnce;
    bool ChildCountFails = false;
    // The enumerator's fetch of this index fails.
    int EnumeratorFailsAt = -1;
    // After the children the enumerator hands out empty values for ever instead of ending.
    bool EnumeratorEndsNever = false;
    bool FirstChildFails = false;
    bool NextFails = false;
    // Navigation from the last child names the last child again instead of giving nothing.
    bool LastNamesItself = false;
    bool ValueThrows = false;
    // Every call fails, as on an object whose browser has gone.
    bool Gone = false;

    int RoleCalls = 0;
    int ValueCalls = 0;
    int ChildrenCalls = 0;
    std::vector<long> RequestedCounts;

    std::optional<long> Role() override
    {
        ++RoleCalls;
        return Gone ? std::optional<long>(0) : RoleValue;
    }
    std::optional<long> State() override { return Gone ? std::optional<long>(0) : StateValue; }
    std::u16string Value() override
    {
        ++ValueCalls;
        if (ValueThrows)
            throw Exception("object went away");
        return Gone ? std::u16string() : ValueText;
    }
    std::u16string Name() override { return Gone ? std::u16string() : NameText; }
    std::optional<long> ChildCount() override
    {
        if (Gone || ChildCountFails)
            return std::nullopt;
        return static_cast<long>(Kids.size());
    }
    std::optional<std::vector<TAccessibleChild>> Children(long count) override
    {
        ++ChildrenCalls;
        RequestedCounts.push_back(count);
        if (Gone || Way != TChildren::AllAtOnce)
            return std::nullopt;
        return std::vector<TAccessibleChild>(Kids.begin(), Kids.begin() + std::min<long>(count, Kids.size()));
    }
    std::unique_ptr<IAccessibleEnumerator> Enumerator() override
    {
        if (Gone || Way != TChildren::Enumerator)
            return nullptr;
        return std::make_unique<TEnumerator>(*this);
    }
    std::optional<TAccessibleChild> Navigate(TNavigation direction, const TAccessibleChild& start) override
    {
        if (Gone || Way != TChildren::Navigation)
            return std::nullopt;
        if (direction == TNavigation::FirstChild) {
            if (FirstChildFails)
                return std::nullopt;
            return Kids.empty() ? TAccessibleChild{} : Kids.front();
        }
        if (NextFails)
            return std::nullopt;
        for (std::size_t i = 0; i < Kids.size(); ++i)
            if (Same(Kids[i], start)) {
                if (i + 1 < Kids.size())
                    return Kids[i + 1];
                return LastNamesItself ? Kids[i] : TAccessibleChild{};
            }
        // A start that is no child of this object.
        return std::nullopt;
    }
    TAccessibleChildObject ChildObject(long childId) override
    {
        const auto found = Numbered.find(childId);
        if (Gone || found == Numbered.end())
            return {};
        return found->second;
    }
    bool SameObject(const IAccessibleNode& other) const override { return &other == this; }

private:
    static bool Same(const TAccessibleChild& a, const TAccessibleChild& b)
    {
        return a.Kind == b.Kind && a.Id == b.Id && a.Node == b.Node;
    }

    class TEnumerator : public IAccessibleEnumerator {
    public:
        explicit TEnumerator(TFakeAccessibleNode& node) : FNode(node) {}
        std::optional<TAccessibleChild> Next() override
        {
            if (FIndex == FNode.EnumeratorFailsAt)
                throw EOleSysError("Unspecified error", static_cast<long>(0x80004005L));
            if (FIndex >= static_cast<int>(FNode.Kids.size()))
                return FNode.EnumeratorEndsNever ? std::optional<TAccessibleChild>(TAccessibleChild{}) : std::nullopt;
            return FNode.Kids[FIndex++];
        }

    private:
        TFakeAccessibleNode& FNode;
        int FIndex = 0;
    };
};

// An object with a role, a label for the tests, a value and a state, and its children as objects.
inline TFakeNode Node(long role, std::string label, std::u16string value = u"", long state = 0,
                      std::vector<TFakeNode> children = {})
{
    auto node = std::make_shared<TFakeAccessibleNode>();
    node->RoleValue = role;
    node->Label = std::move(label);
    node->ValueText = std::move(value);
    node->StateValue = state;
    for (TFakeNode& child : children)
        node->Kids.push_back(TAccessibleChild::OfObject(std::move(child)));
    return node;
}

// The window objects of a desktop, by window and object id.
class TFakeAccessibility : public IAccessibility {
public:
    std::map<std::pair<TWindowHandle, long>, TFakeNode> Objects;
    std::vector<TWindowHandle> Hung;

    std::vector<std::pair<TWindowHandle, long>> Requests;
    std::vector<TWindowHandle> AnswerChecks;

    bool WindowAnswers(TWindowHandle window) override
    {
        AnswerChecks.push_back(window);
        return std::find(Hung.begin(), Hung.end(), window) == Hung.end();
    }
    std::shared_ptr<IAccessibleNode> WindowObject(TWindowHandle window, long objectId) override
    {
        Requests.emplace_back(window, objectId);
        const auto found = Objects.find({window, objectId});
        return found == Objects.end() ? nullptr : found->second;
    }
};

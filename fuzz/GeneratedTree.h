#pragma once
// Accessible trees generated from the fuzz input, made of the tests' fake objects: shared and
// circular children, children handed out in all three ways, failing calls, and (when asked for)
// enumerators that never run out of empty children.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/Accessible.h"
#include "support/FakeAccessible.h"

namespace GeneratedTree {

using namespace Accessibility;

inline const long Roles[] = {0, RoleText, RoleComboBox, RoleToolbar, RoleDocument, RolePageTabList, RoleClient, RoleGrouping};
inline const char16_t* const Values[] = {u"", u"http://example.com/", u"example.com/page", u"search words",
                                         u"ftp://x.y", u"localhost:8080", u"a.b\u00e4"};

// How many children an enumerator that never runs out hands out before the run calls it endless.
constexpr int EndlessAfter = 100000;

// An object whose enumerator keeps handing out empty children, as some do once their list is
// exhausted.
class TEndlessEmptyNode : public TFakeAccessibleNode {
public:
    int Fetches = 0;
    std::unique_ptr<IAccessibleEnumerator> Enumerator() override { return std::make_unique<TEmpties>(*this); }

private:
    class TEmpties : public IAccessibleEnumerator {
    public:
        explicit TEmpties(TEndlessEmptyNode& node) : FNode(node) {}
        std::optional<TAccessibleChild> Next() override
        {
            if (++FNode.Fetches > EndlessAfter)
                return std::nullopt;
            return TAccessibleChild{};
        }

    private:
        TEndlessEmptyNode& FNode;
    };
};

struct TTree {
    std::vector<TFakeNode> Nodes;
    std::vector<std::shared_ptr<TEndlessEmptyNode>> Endless;
    bool MayFailEnumeration = false;
    bool MayLackAccessibility = false;

    // Children point at one another in circles: cut them so that the objects go.
    ~TTree()
    {
        for (const TFakeNode& node : Nodes) {
            node->Kids.clear();
            node->Numbered.clear();
        }
    }
};

inline TAccessibleChild ArbitraryChild(FuzzedDataProvider& input, TTree& tree, TFakeAccessibleNode& parent)
{
    const auto other = [&] { return tree.Nodes[input.ConsumeIntegralInRange<size_t>(0, tree.Nodes.size() - 1)]; };
    switch (input.ConsumeIntegralInRange(0, 7)) {
    case 0:
        return {};
    case 1:
        return {TAccessibleChild::TKind::NotFound, 0, nullptr};
    case 2:
        return {TAccessibleChild::TKind::Other, input.ConsumeIntegral<long>(), nullptr};
    case 3: {
        const long id = input.ConsumeIntegralInRange<long>(1, 4);
        const int kind = input.ConsumeIntegralInRange(0, 5);
        if (kind == 0) {
            parent.Numbered[id] = {TAccessibleChildObject::TKind::NotAccessible, nullptr};
            tree.MayLackAccessibility = true;
        } else if (kind > 1) {
            parent.Numbered[id] = {TAccessibleChildObject::TKind::Accessible, other()};
        }
        return TAccessibleChild::OfId(id);
    }
    default:
        return TAccessibleChild::OfObject(other());
    }
}

inline void BuildTree(FuzzedDataProvider& input, TTree& tree, bool withEndless)
{
    const int count = input.ConsumeIntegralInRange(1, 24);
    for (int i = 0; i < count; ++i) {
        TFakeNode node;
        if (withEndless && input.ConsumeIntegralInRange(0, 9) == 0) {
            tree.Endless.push_back(std::make_shared<TEndlessEmptyNode>());
            node = tree.Endless.back();
            node->Way = TFakeAccessibleNode::TChildren::Enumerator;
        } else {
            node = std::make_shared<TFakeAccessibleNode>();
            node->Way = static_cast<TFakeAccessibleNode::TChildren>(input.ConsumeIntegralInRange(0, 2));
        }
        node->Label = std::to_string(i);
        node->RoleValue = input.ConsumeBool() ? std::optional<long>(Roles[input.ConsumeIntegralInRange(0, 7)])
                                              : std::optional<long>();
        node->StateValue = input.ConsumeIntegral<long>() & (StateReadOnly | StateInvisible | StateFocusable);
        node->ValueText = Values[input.ConsumeIntegralInRange(0, 6)];
        const std::uint8_t flags = input.ConsumeIntegral<std::uint8_t>();
        node->ChildCountFails = (flags & 0x07) == 0x01;
        node->FirstChildFails = (flags & 0x07) == 0x02;
        node->NextFails = (flags & 0x07) == 0x03;
        node->LastNamesItself = (flags & 0x18) == 0x08;
        node->Gone = (flags & 0xE0) == 0x20;
        if ((flags & 0xE0) == 0x40) {
            node->EnumeratorFailsAt = input.ConsumeIntegralInRange(0, 3);
            tree.MayFailEnumeration = true;
        }
        tree.Nodes.push_back(node);
    }
    for (const TFakeNode& node : tree.Nodes)
        for (int i = input.ConsumeIntegralInRange(0, 6); i > 0; --i)
            node->Kids.push_back(ArbitraryChild(input, tree, *node));
}

}  // namespace GeneratedTree

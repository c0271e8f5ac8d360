// Hierarchy and transform: reparenting with and without keeping world placement, sibling order,
// component lookups, and reparenting that changes activation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::World;

// Builds small object trees in a fresh world and checks placement, order, lookups and activation
// after each change. Marker carries an id that tells which component a lookup returned, and counts
// its enable and disable calls so that a test can see activation changes caused by reparenting.
// World values are derived through the parents' position and scale, so most expected numbers
// follow from one parent's offset and scale.
struct Marker : engine::Component {
    int id = 0;
    int enables = 0;
    int disables = 0;
    explicit Marker(int i = 0) : id(i) {}
    void onEnable() override { ++enables; }
    void onDisable() override { ++disables; }
};
// A search for Marker finds a Special too, but a search for Special must pass over a plain Marker.
struct Special : Marker {
    using Marker::Marker;
};

TEST(Hierarchy, WorldPositionAndScaleComposeThroughParents) {
    World world;
    GameObject& a = world.createObject("a");
    a.setPosition({10.f, 0.f});
    a.setLocalScale({2.f, 3.f});
    GameObject& b = world.createObject("b", &a);
    b.setLocalPosition({1.f, 1.f});
    b.setLocalScale({0.5f, 2.f});
    // The parent's scale applies to the child's offset before the parent's position is added: (10
    // + 2*1, 0 + 3*1) = (12, 3). Scales multiply per axis: (2*0.5, 3*2) = (1, 6).
    EXPECT_EQ(b.position(), (Vec2{12.f, 3.f}));
    EXPECT_EQ(b.lossyScale(), (Vec2{1.f, 6.f}));
    b.setPosition({10.f, 6.f});
    // Setting a world position solves the same formula backwards: ((10 - 10) / 2, (6 - 0) / 3) =
    // (0, 2).
    EXPECT_EQ(b.localPosition(), (Vec2{0.f, 2.f}));
}

TEST(Hierarchy, SetParentKeepsWorldPlacementOrLocalValues) {
    World world;
    GameObject& parent = world.createObject("parent");
    parent.setPosition({4.f, 4.f});
    parent.setLocalScale({2.f, 2.f});
    GameObject& kept = world.createObject("kept");
    kept.setPosition({6.f, 8.f});
    kept.setParent(&parent);
    EXPECT_EQ(kept.position(), (Vec2{6.f, 8.f}));
    // Keeping the world placement rewrites the local values: ((6 - 4) / 2, (8 - 4) / 2) = (1, 2).
    // The local scale has to become 0.5 for the world scale to stay 1 under a parent scaled by 2.
    EXPECT_EQ(kept.localPosition(), (Vec2{1.f, 2.f}));
    EXPECT_EQ(kept.lossyScale(), (Vec2{1.f, 1.f}));

    GameObject& local = world.createObject("local");
    local.setPosition({1.f, 1.f});
    // With false the local values stay and the object moves in the world instead: 4 + 2*1 = 6 on
    // both axes.
    local.setParent(&parent, false);
    EXPECT_EQ(local.localPosition(), (Vec2{1.f, 1.f}));
    EXPECT_EQ(local.position(), (Vec2{6.f, 6.f}));

    // Detaching keeps the world placement by default, so the scale of 2 taken from the parent
    // remains. The object joins the roots at the end.
    local.setParent(nullptr);
    EXPECT_EQ(local.position(), (Vec2{6.f, 6.f}));
    EXPECT_EQ(local.lossyScale(), (Vec2{2.f, 2.f}));
    EXPECT_EQ(world.roots().back(), &local);
}

TEST(Hierarchy, CyclesAreRefused) {
    World world;
    std::vector<std::string> lines;
    world.log().setSink([&](std::string_view l) { lines.emplace_back(l); });
    GameObject& a = world.createObject("a");
    GameObject& b = world.createObject("b", &a);
    // Making an object a child of its own child, or of itself, would close a loop that walks up
    // the parents never leave. Each attempt is refused with one log line and the tree stays as it
    // was.
    a.setParent(&b);
    a.setParent(&a);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(lines.size(), 2u);
}

TEST(Hierarchy, SiblingOrderAndFindChild) {
    World world;
    GameObject& root = world.createObject("root");
    GameObject& x = world.createObject("x", &root);
    GameObject& y = world.createObject("y", &root);
    GameObject& z = world.createObject("z", &root);
    z.setSiblingIndex(0);
    EXPECT_EQ(root.children(), (std::vector<GameObject*>{&z, &x, &y}));
    // An index past the end is clamped, so 99 puts x last, at index 2.
    x.setSiblingIndex(99);
    EXPECT_EQ(root.children(), (std::vector<GameObject*>{&z, &y, &x}));
    EXPECT_EQ(x.siblingIndex(), 2u);
    EXPECT_EQ(root.findChild("y"), &y);
    EXPECT_EQ(root.findChild("nope"), nullptr);
    EXPECT_EQ(world.find("x"), &x);
}

TEST(Hierarchy, ComponentLookupsAreDepthFirstAndIncludeInactive) {
    World world;
    GameObject& root = world.createObject("root");
    GameObject& first = world.createObject("first", &root);
    GameObject& deep = world.createObject("deep", &first);
    GameObject& second = world.createObject("second", &root);
    deep.addComponent<Special>(1);
    second.addComponent<Marker>(2);
    first.setActive(false);
    // Added last although root comes first in the expected order, so the result has to follow the
    // tree and not the order in which components were added.
    root.addComponent<Marker>(0);

    EXPECT_EQ(root.getComponent<Marker>()->id, 0);
    EXPECT_EQ(root.getComponent<Special>(), nullptr);
    ASSERT_NE(root.getComponentInChildren<Special>(), nullptr);
    EXPECT_EQ(root.getComponentInChildren<Special>()->id, 1);  // under an inactive child
    std::vector<Marker*> all;
    root.getComponentsInChildren(all);
    // Depth first visits root, first, deep, second, giving the ids 0, 1, 2. A breadth-first walk
    // would give 0, 2, 1.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->id, 0);
    EXPECT_EQ(all[1]->id, 1);
    EXPECT_EQ(all[2]->id, 2);
    // The world search only sees active objects.
    EXPECT_EQ(world.findObjectOfType<Special>(), nullptr);
}

TEST(Hierarchy, ReparentingUnderAnInactiveObjectDisablesAndBackEnables) {
    World world;
    GameObject& hidden = world.createObject("hidden");
    hidden.setActive(false);
    GameObject& item = world.createObject("item");
    auto& marker = item.addComponent<Marker>();
    item.setParent(&hidden);
    EXPECT_FALSE(item.activeInHierarchy());
    EXPECT_EQ(marker.disables, 1);
    item.setParent(nullptr);
    EXPECT_TRUE(item.activeInHierarchy());
    // The first enable came when the component was added to an active object, the second when the
    // item left the inactive parent.
    EXPECT_EQ(marker.enables, 2);
}

}  // namespace

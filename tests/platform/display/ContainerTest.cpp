/*
 * Checks the child list of a container: adding, removing, reordering, bounds and sorting. Most
 * children are small named quads, and order() joins the names from index 0 upwards, so a whole
 * arrangement is compared as one string. The container owns its children; the pointers kept by the
 * tests are borrowed and stay usable only while the container, or whoever took the child back,
 * holds it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Log.h"

namespace platform::display {
namespace {

std::unique_ptr<Quad> named(const std::string& name, float y = 0) {
    auto q = std::make_unique<Quad>(1, 1);
    q->setName(name);
    q->setY(y);
    return q;
}

std::string order(const DisplayObjectContainer& c) {
    std::string s;
    for (int i = 0; i < c.numChildren(); ++i) {
        s += c.getChildAt(i)->name();
    }
    return s;
}

TEST(Container, AddRemoveIndexSwapAndRaise) {
    Sprite s;
    Quad* a = s.addChild(named("a"));
    Quad* b = s.addChild(named("b"));
    s.addChildAt(named("c"), 0);
    EXPECT_EQ(order(s), "cab");
    EXPECT_EQ(s.getChildIndex(b), 2);
    EXPECT_EQ(s.getChildByName("a"), a);
    EXPECT_EQ(a->parent(), &s);

    // Moving a child shifts those it passes: b leaves index 2 for 0, and c and a each go up by
    // one.
    s.setChildIndex(b, 0);
    EXPECT_EQ(order(s), "bca");
    s.swapChildren(b, a);
    EXPECT_EQ(order(s), "acb");
    s.swapChildrenAt(0, 1);
    EXPECT_EQ(order(s), "cab");
    s.getChildAt(0)->raiseToTop();
    EXPECT_EQ(order(s), "abc");

    // Removal without disposal hands ownership back, and holding the result keeps a alive for the
    // checks below. With disposal, as in removeChildAt(0, true), nothing is returned.
    std::unique_ptr<DisplayObject> back = s.removeChild(a);
    EXPECT_EQ(back.get(), a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(order(s), "bc");
    EXPECT_EQ(s.removeChildAt(0, true), nullptr);
    EXPECT_EQ(order(s), "c");
    s.addChild(std::unique_ptr<DisplayObject>(std::move(back)));
    s.removeChildren();
    EXPECT_EQ(s.numChildren(), 0);
}

TEST(Container, BadIndicesAreLoggedAndLoseNothing) {
    LogCapture log;
    Sprite s;
    s.addChild(named("a"));
    // An index past the end still adds the child, at the end, so it is not lost.
    s.addChildAt(named("b"), 7);
    EXPECT_EQ(order(s), "ab");
    EXPECT_EQ(s.removeChildAt(5), nullptr);
    EXPECT_EQ(s.getChildAt(-1), nullptr);
    EXPECT_EQ(order(s), "ab");
    EXPECT_EQ(log.countStartingWith("Display list:"), 2);
}

TEST(Container, ContainsAndBoundsOfChildren) {
    Sprite outer;
    auto* inner = outer.addChild(std::make_unique<Sprite>());
    auto* q = inner->addChild(std::make_unique<Quad>(10, 20));
    q->setPosition(5, 5);
    inner->setScale(2);
    EXPECT_TRUE(outer.contains(q));
    EXPECT_FALSE(inner->contains(&outer));
    // The quad's 5, 5, 10 by 20 is doubled by the inner sprite's scale.
    Rectangle b = outer.getBounds(&outer);
    EXPECT_FLOAT_EQ(b.x, 10);
    EXPECT_FLOAT_EQ(b.y, 10);
    EXPECT_FLOAT_EQ(b.width, 20);
    EXPECT_FLOAT_EQ(b.height, 40);
}

// By y, except that a child named "F" (a flying character) equals every other.
int depthOrder(const DisplayObject& a, const DisplayObject& b) {
    if (a.name() == "F" || b.name() == "F") {
        return 0;
    }
    return a.y() < b.y() ? -1 : (a.y() > b.y() ? 1 : 0);
}

TEST(Container, SortIsStableAndSafeWithANonStrictComparison) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, float>> children;
        std::string expected;
    };
    // Take the fourth case: c 20 and a 30 are in order already and both equal F, so they stay.
    // Behind F, d 40 and b 10 change places, although b is less than c and a. F's own y is never
    // looked at.
    const Case cases[] = {
        {"plain sort by y", {{"a", 30}, {"b", 10}, {"c", 20}}, "bca"},
        {"equal y keep their order", {{"a", 5}, {"b", 1}, {"c", 5}, {"d", 1}}, "bdac"},
        {"the flyer on top stays on top, the rest is sorted",
         {{"a", 30}, {"b", 10}, {"c", 20}, {"F", 0}},
         "bcaF"},
        {"nothing passes the flyer; each side is sorted",
         {{"c", 20}, {"a", 30}, {"F", 0}, {"d", 40}, {"b", 10}},
         "caFbd"},
        {"flyer first", {{"F", 99}, {"b", 2}, {"a", 1}}, "Fab"},
    };
    for (const Case& c : cases) {
        Sprite layer;
        for (const auto& [name, y] : c.children) {
            layer.addChild(named(name, y));
        }
        layer.sortChildren(depthOrder);
        EXPECT_EQ(order(layer), c.expected) << c.what;
        // Every child is in order with its neighbours.
        for (int i = 0; i + 1 < layer.numChildren(); ++i) {
            EXPECT_LE(depthOrder(*layer.getChildAt(i), *layer.getChildAt(i + 1)), 0) << c.what;
        }
    }
}

TEST(Container, SortSurvivesAnInconsistentComparison) {
    Sprite layer;
    for (int i = 0; i < 40; ++i) {
        layer.addChild(named(std::to_string(i % 10), float((i * 7919) % 13)));
    }
    // Not even antisymmetric: must still end, keeping every child once.
    int calls = 0;
    // Every third call claims that the first child belongs after the second, whatever they are. A
    // sort that repeats until no neighbours are out of order might never finish on such answers.
    layer.sortChildren([&](const DisplayObject& a, const DisplayObject& b) {
        ++calls;
        return (calls % 3 == 0) ? 1 : depthOrder(a, b);
    });
    // No order is right for such a comparison, so only the number of children is checked.
    EXPECT_EQ(layer.numChildren(), 40);
}

}  // namespace
}  // namespace platform::display

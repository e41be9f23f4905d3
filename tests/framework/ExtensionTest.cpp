/*
 * Checks the Extension helpers, first the plain ones for lists, enums, times, strings and angles,
 * then those that change transforms, child objects and UI rectangles, with one component test
 * between. Where a result depends on random draws the seed is fixed, so a failure repeats. Tests
 * that create objects share one global world and clear it at both ends, so none of them finds what
 * another built.
 */
#include <gtest/gtest.h>

#include <set>

#include "framework/Extension.h"

namespace {
BM_ENUM(Fruit, Apple, Pear, Plum);
}

// The set keeps one copy of each order, so its size counts the different permutations, at most 3!
// = 6. A fair shuffle misses a given order in all 600 tries with chance (5/6)^600, practically
// nil. The seed is set once, outside the loop, because seeding every round would repeat one order.
TEST(ExtensionTest, ShuffleReachesEveryPermutationOfThree) {
    Random::InitState(7);
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 600; ++i) {
        std::vector<int> items{1, 2, 3};
        Extension::Shuffle(items);
        seen.insert(items);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST(ExtensionTest, ShuffleLeavesShortListsAndDrawsOnlyTheSeed) {
    for (std::size_t n : {0u, 1u}) {
        Random::InitState(3);
        std::vector<int> items(n, 42);
        Extension::Shuffle(items);
        EXPECT_EQ(items, std::vector<int>(n, 42));
        // Shows where the generator stands after Shuffle. The same seed followed by a single draw
        // must lead to the same number, so Shuffle has to draw exactly once even with nothing to
        // swap.
        const int next = Random::Range(0, 1000000);
        Random::InitState(3);
        Random::Range(-10000, 10000);
        EXPECT_EQ(Random::Range(0, 1000000), next) << "a list of " << n << " drew more than the seed";
    }
}

TEST(ExtensionTest, RandomPickOfEmptyOrMissingListIsZero) {
    std::vector<int> empty;
    EXPECT_EQ(Extension::GetRandomFromList(empty), 0);
    EXPECT_EQ(Extension::GetRandomFromList<int*>(nullptr), nullptr);
    std::vector<int> one{5};
    EXPECT_EQ(Extension::GetRandomFromList(one), 5);
}

TEST(ExtensionTest, ParseEnumIgnoresCaseAndRejectsStrangers) {
    EXPECT_EQ(Extension::ParseEnum<Fruit>("pear"), Fruit::Pear);
    EXPECT_EQ(Extension::ParseEnum<Fruit>("PLUM"), Fruit::Plum);
    EXPECT_THROW(Extension::ParseEnum<Fruit>("Cherry"), EnumParseError);
    EXPECT_THROW(Extension::ParseEnum<Fruit>(""), EnumParseError);
    EXPECT_EQ(EnumName(Fruit::Plum), "Plum");
}

TEST(ExtensionTest, TimeStrings) {
    // Rounding to hundredths comes before the split into minutes: 59.996 becomes 60.00 and carries
    // to 01:00.00, not 00:60.00. Minutes stop at 99, so 6000 seconds, which is 100 minutes, reads
    // 99:00.00.
    const std::pair<float, const char*> cases[] = {
        {59.996f, "01:00.00"}, {6000.0f, "99:00.00"}, {0.0f, "00:00.00"},
        {61.25f, "01:01.25"},  {9.5f, "00:09.50"},    {125.004f, "02:05.00"},
    };
    for (auto [seconds, text] : cases) EXPECT_EQ(Extension::ToTimeString(seconds), text) << seconds;
}

TEST(ExtensionTest, StringsAndAngles) {
    EXPECT_EQ(Extension::SubString("brindle", 4), "brin");
    EXPECT_EQ(Extension::SubString("moor", 10), "moor");
    EXPECT_EQ(Extension::SplitLines("a\n\nb\n"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Extension::ToInt("42"), 42);
    // The whole text has to be a number: the leading 4 is not kept, and failure gives 0.
    EXPECT_EQ(Extension::ToInt("4x2"), 0);
    EXPECT_FLOAT_EQ(Extension::ToFloat("1.5"), 1.5f);
    // The bytes C3 A9 are one UTF-8 character, so they give one question mark, not two.
    EXPECT_EQ(Extension::ToASCII("caf\xC3\xA9!"), "caf?!");
    EXPECT_EQ(Extension::ToString({}), "{ }");
    EXPECT_EQ(Extension::ToString({{"a", "1"}, {"b", "2"}}), "{ a = 1, b = 2 }");
    EXPECT_FLOAT_EQ(Extension::ClampAngle(-30), 330);
    EXPECT_FLOAT_EQ(Extension::ClampAngle(720), 0);
    EXPECT_TRUE(Extension::IsEqual(-90, 270));
    EXPECT_FALSE(Extension::IsEqual(10, 20));
}

#include "framework/Rotator.h"
#include "framework/TransformExtension.h"
#include "platform/engine/World.h"

TEST(TransformExtensionTest, OneComponentChangesAndSafeTranslations) {
    World::Reset();
    GameObject* parent = GameObject::Create("p");
    parent->transform().localPosition = {1, 1, 0};
    GameObject* o = GameObject::Create("o", parent);
    // World x 5 under a parent at x 1 means local x 5 - 1 = 4.
    Extension::SetPositionX(o->transform(), 5);
    EXPECT_EQ(o->transform().position(), Vector3(5, 1, 0));
    EXPECT_EQ(o->transform().localPosition, Vector3(4, 0, 0));
    // NaN has to be stopped before the addition, since a position that became NaN would stay NaN
    // through later translations.
    Extension::TranslateX(o->transform(), std::nanf(""));
    Extension::TranslateY(o->transform(), 0);
    EXPECT_EQ(o->transform().position(), Vector3(5, 1, 0)) << "NaN or zero deltas move nothing";
    Extension::Translate2D(o->transform(), 1, 2);
    EXPECT_EQ(o->transform().position(), Vector3(6, 3, 0));
    o->transform().localScale = {2, 3, 1};
    // The factor multiplies the current scale, (2, 3, 1) times 2, and does not replace it.
    Extension::SetScale(o->transform(), 2);
    EXPECT_EQ(o->transform().localScale, Vector3(4, 6, 2));
    Extension::HorizontalFlip(o->transform());
    EXPECT_EQ(o->transform().localScale.x, -4);
    Extension::Reset(o->transform());
    EXPECT_EQ(o->transform().localScale, Vector3::one());
    World::Reset();
}

TEST(TransformExtensionTest, ChildSearchesGoBreadthFirstAtTheTopThenDepthFirst) {
    World::Reset();
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* deep = GameObject::Create("target", a);
    GameObject* b = GameObject::Create("target", root);
    GameObject::Create("c", b);
    // The deeper target was created first and lies under the first child, so a plain depth-first
    // search would return it instead of b.
    EXPECT_EQ(Extension::FindInChildren(*root, "target"), b) << "a direct child wins over a deeper match";
    EXPECT_EQ(Extension::FindInChildren(*a, "target"), deep);
    EXPECT_EQ(Extension::FindInChildren(*root, "none"), nullptr);
    std::vector<std::string> order;
    for (GameObject* g : Extension::GetAllChildren(*root)) order.push_back(g->name);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "target", "target", "c"}));
    Extension::SetLayerAllChildren(*root, "Tiles");
    EXPECT_EQ(deep->layer, "Tiles");
    Extension::DestroyChildren(*root);
    World::Current().Step(1 / 60.0f);
    EXPECT_EQ(root->transform().childCount(), 0);
    World::Reset();
}

TEST(RotatorTest, SpinsAtItsSpeedInItsDirection) {
    World::Reset();
    Random::InitState(11);
    GameObject* o = GameObject::Create("o");
    auto* r = o->AddComponent<Rotator>();
    const float start = r->currentRotatingAngle;
    EXPECT_GE(start, 0);
    EXPECT_LT(start, 360);
    // Sixty steps of 1/60 make one second, so the turn equals the speed, 40 degrees, signed by
    // toTheRight.
    for (int i = 0; i < 60; ++i) World::Current().Step(1 / 60.0f);
    EXPECT_NEAR(o->transform().localRotationZ, start + (r->toTheRight ? 40 : -40), 1e-2);
    World::Reset();
}

#include "framework/UIExtension.h"
#include "platform/device/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

TEST(UIExtensionTest, RectanglesGroupsAndScreenRatios) {
    World::Reset();
    GameObject* o = GameObject::Create("panel");
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = {10, 20};
    rt->sizeDelta = {100, 50};
    Extension::TranslateAnchoredX(*rt, 5);
    Extension::SetAnchoredY(*rt, -3);
    EXPECT_EQ(rt->anchoredPosition, Vector2(15, -3));
    Extension::SetWidth(*rt, 80);
    EXPECT_EQ(Extension::GetWidth(*rt), 80);
    EXPECT_EQ(Extension::GetHeight(*rt), 50);

    auto* group = o->AddComponent<CanvasGroup>();
    Extension::SetActive(*group, false, false);
    EXPECT_EQ(group->alpha, 1) << "alpha kept unless asked";
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    Extension::SetActive(*group, false, true);
    EXPECT_EQ(group->alpha, 0);
    Extension::SetActiveOnlyAlpha(*group, true, true);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_FALSE(group->interactable) << "only the alpha changes";

    Screen::width = 1080;
    Screen::height = 1920;
    // The ratios are corners, not a position and a size: x runs from 0.25 * 1080 = 270 to 0.75 *
    // 1080 = 810.
    const Rect r = Extension::RatioWithScreen(Rect::MinMax(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(r, Rect::MinMax(270, 960, 810, 1920));
    EXPECT_EQ(Extension::Multi(Rect::MinMax(1, 2, 3, 4), Rect::MinMax(2, 2, 2, 2)), Rect::MinMax(2, 4, 6, 8));
    World::Reset();
}

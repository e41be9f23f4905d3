#include <gtest/gtest.h>

#include <set>

#include "framework/Extension.h"

namespace {
BM_ENUM(Fruit, Apple, Pear, Plum);
}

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
    EXPECT_EQ(Extension::ToInt("4x2"), 0);
    EXPECT_FLOAT_EQ(Extension::ToFloat("1.5"), 1.5f);
    EXPECT_EQ(Extension::ToASCII("caf\xC3\xA9!"), "caf?!");
    EXPECT_EQ(Extension::ToString({}), "{ }");
    EXPECT_EQ(Extension::ToString({{"a", "1"}, {"b", "2"}}), "{ a = 1, b = 2 }");
    EXPECT_FLOAT_EQ(Extension::ClampAngle(-30), 330);
    EXPECT_FLOAT_EQ(Extension::ClampAngle(720), 0);
    EXPECT_TRUE(Extension::IsEqual(-90, 270));
    EXPECT_FALSE(Extension::IsEqual(10, 20));
}

/*
 * Checks that the booster table and the events raised for each booster agree. One test raises at
 * run time and records event names through a hook on the bus; the other reads the compile-time
 * constants and compares them with the table's rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/BoosterEvents.h"
#include "platform/engine/World.h"

namespace {

class BoosterEventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Reset();
        EventManager::onRaised = [this](EnumKey key) { raised.push_back(EventName(key)); };
    }
    void TearDown() override {
        // The hook captures this fixture, so it must be cleared before the fixture is destroyed.
        EventManager::onRaised = nullptr;
        World::Reset();
    }
    std::vector<std::string> raised;
};

TEST_F(BoosterEventsTest, UsingABoosterRaisesItsOwnUseEventAndNothingElse) {
    for (const BoosterRow& row : BoosterTable) {
        raised.clear();
        BoosterEvents::RaiseUse(row.booster);
        EXPECT_EQ(raised, std::vector<std::string>{std::string(row.useEvent)}) << EnumName(row.booster);
    }
}

TEST_F(BoosterEventsTest, EachBoostersEventsAreTheDeclaredOnesOfItsRow) {
    std::vector<std::string> uses, successes;
    ForEachBooster([&]<Booster B> {
        uses.emplace_back(EnumName(BoosterEvents::UseOf<B>));
        successes.emplace_back(EnumName(BoosterEvents::SuccessOf<B>));
    });
    ASSERT_EQ(uses.size(), BoosterCount);
    for (const BoosterRow& row : BoosterTable) {
        // Uses the booster's enum value as an index, which relies on ForEachBooster visiting them
        // in that order.
        const auto i = static_cast<std::size_t>(row.booster);
        EXPECT_EQ(uses[i], row.useEvent);
        EXPECT_EQ(successes[i], row.successEvent);
    }
}

}  // namespace

/*
 * Covers the life of singleton components and the object pools that PoolManager keeps by type.
 * Instance finds the living component or creates one on a new object, and a scene load decides
 * which kind survives. Pools are filled by InitPool or by a set-up component, hand objects out and
 * take them back, and the tests follow the idle, used and total counts through these steps.
 * Destruction and delays are checked after stepping the world.
 */
#include <gtest/gtest.h>

#include "framework/EventManager.h"
#include "framework/ObjectPool.h"
#include "framework/PoolManager.h"
#include "platform/engine/World.h"

namespace {
class Keeper : public PersistentSingleton<Keeper> {};

// Singletons live in the world, so it is reset at both ends; otherwise Instance could return a
// manager with pools from an earlier test.
class FrameworkTest : public ::testing::Test {
  protected:
    void SetUp() override { World::Reset(); }
    void TearDown() override { World::Reset(); }
    void Frame() { World::Current().Step(1 / 60.0f); }
    static Prefab Thing() {
        return Prefab{"Thing", [](GameObject&) {}};
    }
};
}  // namespace

TEST_F(FrameworkTest, ASecondInstanceDestroysItsOwnObject) {
    GameObject* first = GameObject::Create("first");
    auto* bus = first->AddComponent<EventManager>();
    GameObject* second = GameObject::Create("second");
    second->AddComponent<EventManager>();
    // The first component stays the instance at once, while the second object is looked up only
    // after a frame, when its destruction has gone through.
    EXPECT_EQ(EventManager::Instance(), bus);
    Frame();
    EXPECT_EQ(World::Current().Find("second"), nullptr);
    EXPECT_NE(World::Current().Find("first"), nullptr);
}

TEST_F(FrameworkTest, InstanceMakesAnObjectNamedAfterTheClass) {
    auto* bus = EventManager::Instance();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->gameObject()->name, "EventManager");
    EXPECT_EQ(EventManager::Instance(), bus);
    EXPECT_EQ(PoolManager::Instance()->gameObject()->name, "PoolManager");
}

TEST_F(FrameworkTest, PersistentSingletonsSurviveSceneLoadsAndSceneOnesDoNot) {
    World::Current().RegisterScene("S", [] {});
    Keeper* keeper = Keeper::Instance();
    // A Ref turns false when its component is destroyed. A raw pointer would dangle after the load
    // and could not be tested.
    Ref<EventManager> bus(EventManager::Instance());
    World::Current().LoadSceneImmediate("S");
    EXPECT_EQ(Keeper::Instance(), keeper);
    EXPECT_FALSE(bus);
    EXPECT_NE(EventManager::Instance(), nullptr);
}

TEST_F(FrameworkTest, PoolsGrowByTheirBatchWhenFewerThanTwoAreIdle) {
    auto* manager = PoolManager::Instance();
    manager->InitPool(Thing(), TilePoolType::Tile3, 10);
    PoolElement* pool = manager->Pool(TilePoolType::Tile3);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->AvailableCount(), 10);
    for (int i = 0; i < 8; ++i) PoolManager::GetObjectFromPool(TilePoolType::Tile3);
    EXPECT_EQ(pool->AvailableCount(), 2);
    // Two idle: hands one out without growing.
    PoolManager::GetObjectFromPool(TilePoolType::Tile3);
    EXPECT_EQ(pool->AvailableCount(), 1);
    EXPECT_EQ(pool->TotalObjectsCount(), 10);
    // One idle: makes ten more first.
    GameObject* taken = PoolManager::GetObjectFromPool(TilePoolType::Tile3);
    // One idle plus ten new minus the one handed out leaves ten. With 20 in total, ten are in use.
    EXPECT_EQ(pool->AvailableCount(), 10);
    EXPECT_EQ(pool->TotalObjectsCount(), 20);
    EXPECT_EQ(pool->UsingCount(), 10);
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(taken->activeSelf());
    EXPECT_EQ(taken->transform().position(), Vector3(0, 0, 0));

    PoolManager::ReturnObjectToPool(taken);
    EXPECT_FALSE(taken->activeSelf());
    EXPECT_EQ(pool->AvailableCount(), 11);
    EXPECT_EQ(pool->TotalObjectsCount(), 20) << "a returned object is not counted again";
}

TEST_F(FrameworkTest, CleanedPoolsRefillAndStrangersStayPut) {
    auto* manager = PoolManager::Instance();
    manager->InitPool(Thing(), PropPoolType::TilesHolder, 4);
    // Cleaning empties the pool but keeps it registered, so it can still be looked up and filled
    // again by type without passing the prefab.
    manager->OnCleanPool(PropPoolType::TilesHolder);
    EXPECT_EQ(manager->Pool(PropPoolType::TilesHolder)->TotalObjectsCount(), 0);
    manager->CreateObjectPools(PropPoolType::TilesHolder, 5);
    EXPECT_EQ(manager->Pool(PropPoolType::TilesHolder)->AvailableCount(), 5);
    manager->CreateObjectPools(PropPoolType::TilesHolder, 5);
    EXPECT_EQ(manager->Pool(PropPoolType::TilesHolder)->AvailableCount(), 5) << "only an empty pool refills";

    GameObject* stranger = GameObject::Create("stranger");
    stranger->transform().localPosition = {4, 4, 0};
    // This object came from no pool, so returning it must neither deactivate nor move it.
    PoolManager::ReturnObjectToPool(stranger);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_EQ(stranger->transform().position(), Vector3(4, 4, 0));
    PoolManager::ReturnObjectToPool(stranger, EnumKey(TilePoolType::Tile9));
    EXPECT_TRUE(stranger->activeSelf()) << "no pool of that type: left alone";
    EXPECT_EQ(PoolManager::GetObjectFromPool(TilePoolType::Tile9), nullptr);
    // The long form creates the missing pool.
    EXPECT_NE(PoolManager::GetObjectFromPool(Thing(), TilePoolType::Tile9, true, 3), nullptr);
}

TEST_F(FrameworkTest, PoolSetUpComponentsRegisterUnderTheManagerAndLeave) {
    // The template, type and count are set after AddComponent, yet must be in place before the
    // component registers its pool. The build therefore runs inside Deferred, and the result is
    // read after a frame.
    World::Current().Deferred([] {
        GameObject* root = GameObject::Create("Pools");
        root->AddComponent<PoolManager>();
        GameObject* holder = GameObject::Create("TileHolders", root);
        auto* setup = holder->AddComponent<ObjectPooProp>();
        setup->objectTemplate = Thing();
        setup->objectPoolType = PropPoolType::TilesHolder;
        setup->_initCount = 3;
    });
    Frame();
    PoolElement* pool = PoolManager::Instance()->Pool(PropPoolType::TilesHolder);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->TotalObjectsCount(), 3);
    GameObject* holder = World::Current().Find("TileHolders");
    ASSERT_NE(holder, nullptr);
    // The set-up component removes only itself. Its object stays, because the three pooled objects
    // are its children.
    EXPECT_EQ(holder->GetComponent<ObjectPooProp>(), nullptr);
    EXPECT_EQ(holder->transform().childCount(), 3);
}

TEST_F(FrameworkTest, AutoKillReturnsItsObjectAfterTheDelay) {
    Prefab spark{"Spark",
                 [](GameObject& o) { o.AddComponent<AutoKillObjectPool>()->_returnPoolDelayTime = 0.5f; }};
    PoolManager::Instance()->InitPool(spark, PropPoolType::TilesHolder, 2);
    GameObject* s = PoolManager::GetObjectFromPool(PropPoolType::TilesHolder);
    // At 1/60 a frame, 0.5 seconds takes 30 frames: the object is still active after 29 and back
    // in the pool after one more.
    for (int i = 0; i < 29; ++i) Frame();
    EXPECT_TRUE(s->activeSelf());
    Frame();
    EXPECT_FALSE(s->activeSelf());
}

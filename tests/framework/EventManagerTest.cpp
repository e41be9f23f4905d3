/*
 * Pins down how the event bus matches raises to listeners: by key, including its enumeration, and
 * by the exact number and types of arguments. Two listener components write what they hear into a
 * list, and each test adds, raises and removes, then compares the lists. It also covers changes
 * and exceptions during a raise, destroyed listeners and scene switches. The last test uses the
 * separate table class, which throws on a type mismatch where the bus stays silent.
 */
#include <gtest/gtest.h>

#include "framework/EventManager.h"
#include "platform/engine/World.h"

namespace {
// A payload type of the test's own: keys in the run-time form are not tied to one argument type,
// so any type can be used.
struct LevelArg {
    int id = 0;
};

struct Listener : Component {
    std::vector<std::string> heard;
    void OnNone() { heard.push_back("none"); }
    void OnLevel(LevelArg l) { heard.push_back("level " + std::to_string(l.id)); }
    void OnInt(int v) { heard.push_back("int " + std::to_string(v)); }
    void OnTwo(int a, int b) { heard.push_back("two " + std::to_string(a + b)); }
    // Removes itself while the raise is still running. The Callback built here is a new one and
    // matches the registered one by target and member function.
    void OnSelfRemoving() {
        heard.push_back("self");
        EventManager::RemoveListener(GameEventType::CheckGameStatus,
                                     Callback<>(this, &Listener::OnSelfRemoving));
    }
    void OnFailing() { throw std::runtime_error("listener failed"); }
};

class EventManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The reset comes first, since the listeners must be created in the fresh world.
        World::Reset();
        a = GameObject::Create("a")->AddComponent<Listener>();
        b = GameObject::Create("b")->AddComponent<Listener>();
    }
    void TearDown() override { World::Reset(); }
    // Owned by their objects in the world; once one is destroyed, its pointer must not be used.
    Listener* a = nullptr;
    Listener* b = nullptr;
};
}  // namespace

TEST_F(EventManagerTest, ArgumentCountAndTypeMustMatchExactly) {
    EventManager::AddListener(GameEventType::InitLevel, Callback<LevelArg>(a, &Listener::OnLevel));
    EventManager::Invoke(GameEventType::InitLevel);
    EXPECT_TRUE(a->heard.empty()) << "a raise without argument reached a Level listener";
    EventManager::Invoke(GameEventType::InitLevel, 5);
    EXPECT_TRUE(a->heard.empty()) << "an int raise reached a Level listener";
    EventManager::Invoke(GameEventType::InitLevel, LevelArg{3});
    EXPECT_EQ(a->heard, (std::vector<std::string>{"level 3"}));

    // Another callable type for the same key and table is turned away silently.
    EventManager::AddListener(GameEventType::InitLevel, Callback<int>(b, &Listener::OnInt));
    // The key's one-argument table already holds LevelArg listeners, so the int callback was never
    // stored and this raise reaches nobody.
    EventManager::Invoke(GameEventType::InitLevel, 7);
    EXPECT_TRUE(b->heard.empty());
    // Other tables of the same key are independent.
    EventManager::AddListener(GameEventType::InitLevel, Callback<>(b, &Listener::OnNone));
    // Listeners are kept apart by argument count, so a key can hold none-, one- and two-argument
    // listeners side by side.
    EventManager::AddListener(GameEventType::InitLevel, Callback<int, int>(b, &Listener::OnTwo));
    EventManager::Invoke(GameEventType::InitLevel);
    EventManager::Invoke(GameEventType::InitLevel, 1, 2);
    // The two-argument raise is heard as the sum, 1 + 2 = 3.
    EXPECT_EQ(b->heard, (std::vector<std::string>{"none", "two 3"}));
}

TEST_F(EventManagerTest, KeysCarryTheirEnumeration) {
    EventManager::AddListener(GameEventType::InitLevel, Callback<>(a, &Listener::OnNone));
    EventManager::Invoke(TutorialEventType::StartTutorial1);
    EXPECT_TRUE(a->heard.empty());
    // Keys from different enumerations differ even if their numbers were equal, because the
    // enumeration is part of the key.
    EXPECT_NE(EnumKey(GameEventType::InitLevel), EnumKey(TutorialEventType::StartTutorial1));
    // Fixes the numeric values, so inserting or reordering enumerators ahead of these breaks the
    // test.
    EXPECT_EQ(static_cast<int>(GameEventType::HasWifiTurnedOn), 22);
    EXPECT_EQ(static_cast<int>(TutorialEventType::EnableTilePickability), 11);
}

TEST_F(EventManagerTest, AddingTwiceRunsTwiceAndOneRemovalLeavesOne) {
    auto ev = GameEventType::PickATile;
    EventManager::AddListener(ev, Callback<>(a, &Listener::OnNone));
    EventManager::AddListener(ev, Callback<>(a, &Listener::OnNone));
    EventManager::Invoke(ev);
    EXPECT_EQ(a->heard.size(), 2u);
    // A freshly made callable for the same target and operation removes one.
    EventManager::RemoveListener(ev, Callback<>(a, &Listener::OnNone));
    EventManager::Invoke(ev);
    // Two calls from the first raise plus one from the second: a removal takes away a single
    // registration, not all equal ones.
    EXPECT_EQ(a->heard.size(), 3u);
    // Removing what was never added, or with another type, changes nothing.
    EventManager::RemoveListener(ev, Callback<>(b, &Listener::OnNone));
    EventManager::RemoveListener(ev, Callback<int>(a, &Listener::OnInt));
    EventManager::RemoveListener(GameEventType::LoseLevel, Callback<>(a, &Listener::OnNone));
    // Three removals that match nothing leave the remaining registration in place: wrong target,
    // wrong type, wrong key.
    EXPECT_EQ(EventManager::Instance()->ListenerCount(ev), 1u);
    EventManager::RemoveListener(ev, Callback<>(a, &Listener::OnNone));
    EXPECT_EQ(EventManager::Instance()->ListenerCount(ev), 0u);
    // An emptied key takes any type again.
    EventManager::AddListener(ev, Callback<int>(a, &Listener::OnInt));
    EventManager::Invoke(ev, 9);
    EXPECT_EQ(a->heard.back(), "int 9");
}

TEST_F(EventManagerTest, TheListenersAreFixedWhenTheRaiseBegins) {
    auto ev = GameEventType::CheckGameStatus;
    EventManager::AddListener(ev, Callback<>(a, &Listener::OnSelfRemoving));
    EventManager::AddListener(ev, Callback<>(b, &Listener::OnNone));
    EventManager::Invoke(ev);
    EXPECT_EQ(a->heard, (std::vector<std::string>{"self"}));
    // The first listener's removal of itself must not make the running raise skip the one behind
    // it.
    EXPECT_EQ(b->heard, (std::vector<std::string>{"none"}));
    EventManager::Invoke(ev);
    EXPECT_EQ(a->heard.size(), 1u) << "removed itself: not called again";
    EXPECT_EQ(b->heard.size(), 2u);
}

TEST_F(EventManagerTest, AFailingListenerStopsTheRaise) {
    auto ev = GameEventType::WinLevel;
    EventManager::AddListener(ev, Callback<>(a, &Listener::OnFailing));
    EventManager::AddListener(ev, Callback<>(b, &Listener::OnNone));
    // The exception passes out of Invoke to the raiser, and b, registered after the failing
    // listener, is not reached.
    EXPECT_THROW(EventManager::Invoke(ev), std::runtime_error);
    EXPECT_TRUE(b->heard.empty());
}

TEST_F(EventManagerTest, ANewSceneHasAnEmptyBus) {
    World::Current().RegisterScene("Next", [] {});
    EventManager::AddListener(GameEventType::LoseLevel, Callback<>(a, &Listener::OnNone));
    Listener* keeper = nullptr;
    {
        GameObject* o = GameObject::Create("keeper");
        // Keeps the listener alive across the switch, so its silence later can only come from the
        // lost registration and not from its destruction.
        o->DontDestroyOnLoad();
        keeper = o->AddComponent<Listener>();
        EventManager::AddListener(GameEventType::LoseLevel, Callback<>(keeper, &Listener::OnNone));
    }
    EventManager* old = EventManager::Instance();
    World::Current().LoadSceneImmediate("Next");
    EventManager::Invoke(GameEventType::LoseLevel);
    // The new scene has a bus of its own without any setup by the test. A persistent component has
    // to register again after a switch.
    EXPECT_NE(EventManager::Instance(), nullptr);
    EXPECT_TRUE(keeper->heard.empty()) << "the old scene's registrations reached the new bus";
    EXPECT_EQ(EventManager::Instance()->ListenerCount(GameEventType::LoseLevel), 0u);
    (void)old;
}

TEST_F(EventManagerTest, DestroyedListenersAreSkippedNotCalled) {
    EventManager::AddListener(GameEventType::LoseLevel, Callback<>(a, &Listener::OnNone));
    EventManager::AddListener(GameEventType::LoseLevel, Callback<>(b, &Listener::OnNone));
    GameObject::Destroy(a->gameObject());
    // Destroy waits for the end of the frame, so without this step the listener would still exist
    // when the event is raised.
    World::Current().Step(1 / 60.0f);
    EventManager::Invoke(GameEventType::LoseLevel);  // would touch freed memory if called
    EXPECT_EQ(b->heard.size(), 1u);
}

#include "framework/EventTable.h"

TEST_F(EventManagerTest, TheStandAloneTableComplainsAboutMismatchedTypes) {
    EventTablesDictionary<GameEventType> tables;
    // The table for a code is made on first request and returned by reference; later requests for
    // 7 give the same one.
    EventTable<GameEventType>& table = tables.GetEventTable(7);
    EXPECT_EQ(&tables.GetEventTable(7), &table) << "one table per code";
    EXPECT_NE(&tables.GetEventTable(8), &table);

    table.AddListener(GameEventType::WinLevel, Callback<int>(a, &Listener::OnInt));
    table.Invoke(GameEventType::WinLevel, 3);
    EXPECT_EQ(a->heard, (std::vector<std::string>{"int 3"}));
    // The first listener fixes the callback type for the key, and casting the stored value to
    // another type throws. The bus turns such a listener away silently.
    EXPECT_THROW(table.AddListener(GameEventType::WinLevel, Callback<>(a, &Listener::OnNone)),
                 std::bad_any_cast);
    EXPECT_THROW(table.Invoke(GameEventType::WinLevel), std::bad_any_cast);
    table.RemoveListener(GameEventType::WinLevel, Callback<int>(a, &Listener::OnInt));
    EXPECT_FALSE(table.HasKey(GameEventType::WinLevel)) << "an emptied key is dropped";
    // Raising a key the table does not hold does nothing, so the count below stays at 1.
    table.Invoke(GameEventType::WinLevel, 4);
    EXPECT_EQ(a->heard.size(), 1u);
    table.AddListener(GameEventType::LoseLevel, Callback<>(a, &Listener::OnNone));
    // Empties the table, including keys whose listeners were never removed.
    table.Destroy();
    EXPECT_FALSE(table.HasKey(GameEventType::LoseLevel));
}

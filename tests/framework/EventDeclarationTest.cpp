/*
 * Checks that events declared with their argument types reject mismatched raises and listeners at
 * compile time, yet share one bus with the forms that take the key as a run-time argument.
 * Concepts wrap each call so that static_assert can demand that a wrong one does not compile. The
 * run-time tests then mix both forms on one listener, and raise events through a table of their
 * names.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/Level.h"
#include "framework/EventManager.h"
#include "platform/engine/World.h"

namespace {
struct Hearer : Component {
    std::vector<std::string> heard;
    void OnStars(int stars) { heard.push_back("stars " + std::to_string(stars)); }
    void OnLevel(Level level) { heard.push_back("level " + std::to_string(level.levelID)); }
    void OnNothing() { heard.push_back("nothing"); }
};

// A raise or listener that the bus would silently drop does not compile.
template <auto Ev, class... A>
concept Raisable = requires(A... a) {
    // The requires expression only asks whether this call would compile; nothing is raised.
    EventManager::Invoke<Ev>(a...);
};
// Covers the form that takes an object and a member function; TakesHandler below covers the one
// that takes a ready-made Callback.
template <auto Ev, class Operation>
concept Listenable = requires(Hearer* h, Operation op) {
    EventManager::AddListener<Ev>(h, op);
};
template <auto Ev, class Handler>
concept TakesHandler = requires(Handler h) {
    EventManager::AddListener<Ev>(h);
};

// WinLevel carries exactly one int, so no argument, another type and a second argument are each
// refused.
static_assert(Raisable<GameEventType::WinLevel, int>);
static_assert(!Raisable<GameEventType::WinLevel>);
static_assert(!Raisable<GameEventType::WinLevel, Level>);
static_assert(!Raisable<GameEventType::WinLevel, int, int>);
static_assert(Raisable<GameEventType::InitLevel, Level>);
static_assert(!Raisable<GameEventType::InitLevel>);
// An event declared without arguments is raised with none, and an extra one is an error.
static_assert(Raisable<TutorialEventType::StartTutorial1>);
static_assert(!Raisable<TutorialEventType::StartTutorial1, int>);

static_assert(Listenable<GameEventType::WinLevel, decltype(&Hearer::OnStars)>);
// The member function's parameters must fit the declaration: a different type fails here, and a
// missing parameter fails on the next line.
static_assert(!Listenable<GameEventType::WinLevel, decltype(&Hearer::OnLevel)>);
static_assert(!Listenable<GameEventType::WinLevel, decltype(&Hearer::OnNothing)>);
static_assert(!Listenable<GameEventType::InitLevel, decltype(&Hearer::OnStars)>);
static_assert(TakesHandler<GameEventType::InitLevel, Callback<Level>>);
static_assert(!TakesHandler<GameEventType::InitLevel, Callback<int>>);
static_assert(!TakesHandler<GameEventType::InitLevel, Callback<>>);

class EventDeclarationTest : public ::testing::Test {
  protected:
    void SetUp() override { World::Reset(); }
    void TearDown() override { World::Reset(); }
};
}  // namespace

TEST_F(EventDeclarationTest, DeclaredFormsMeetTheBusAsTheKeyedFormsDo) {
    Hearer* h = GameObject::Create("h")->AddComponent<Hearer>();
    EventManager::AddListener<GameEventType::WinLevel>(h, &Hearer::OnStars);
    EventManager::AddListener<GameEventType::InitLevel>(Callback<Level>(h, &Hearer::OnLevel));
    // Code that still uses the keyed forms hears the declared raises and the other way round.
    EventManager::AddListener(GameEventType::OpenPopUp, Callback<>(h, &Hearer::OnNothing));
    EventManager::Invoke<GameEventType::WinLevel>(3);
    Level level;
    level.levelID = 7;
    // Here the key is an ordinary argument and the template argument gives the payload type, yet
    // it reaches the listener added through the declared form.
    EventManager::Invoke<int>(GameEventType::WinLevel, 2);
    EventManager::Invoke<GameEventType::InitLevel>(level);
    EventManager::Invoke<GameEventType::OpenPopUp>();
    EXPECT_EQ(h->heard, (std::vector<std::string>{"stars 3", "stars 2", "level 7", "nothing"}));

    EventManager::RemoveListener<GameEventType::WinLevel>(h, &Hearer::OnStars);
    EventManager::Invoke<GameEventType::WinLevel>(1);
    // Still the four entries from before: the raise after the removal added none.
    EXPECT_EQ(h->heard.size(), 4u);
    EXPECT_EQ(EventManager::Instance()->ListenerCount(GameEventType::WinLevel), 0u);
}

TEST_F(EventDeclarationTest, EveryDeclaredEventCanBeRaisedByNameAsItsArgumentsAllow) {
    const auto& game = RaisableEvents<GameEventType>();
    const auto& tutorial = RaisableEvents<TutorialEventType>();
    // The sizes are fixed here, so adding or removing an event in either enumeration means
    // updating these counts.
    ASSERT_EQ(game.size(), 24u);
    ASSERT_EQ(tutorial.size(), 12u);
    std::set<std::string_view> objects;
    for (std::size_t i = 0; i < game.size(); ++i) {
        // The tables follow the enumeration order, which is what allows the lookups below to index
        // them by enum value.
        EXPECT_EQ(game[i].name, EnumName(static_cast<GameEventType>(i)));
        if (game[i].takes == RaisableEvent::Takes::Object) objects.insert(game[i].name);
        // An event has no raise function exactly when it takes an object, so callers must test for
        // null before raising by name.
        EXPECT_EQ(game[i].raise == nullptr, game[i].takes == RaisableEvent::Takes::Object) << game[i].name;
    }
    EXPECT_EQ(objects,
              (std::set<std::string_view>{"InitLevel", "PickATile", "MoveHintTiles", "NativeAdLoaded"}));
    EXPECT_EQ(game[static_cast<int>(GameEventType::ClosePopUp)].takes, RaisableEvent::Takes::Number);
    EXPECT_EQ(game[static_cast<int>(GameEventType::OpenAdvertisedPlace)].takes, RaisableEvent::Takes::Number);
    for (const RaisableEvent& ev : tutorial) EXPECT_EQ(ev.takes, RaisableEvent::Takes::Nothing) << ev.name;

    Hearer* h = GameObject::Create("h")->AddComponent<Hearer>();
    EventManager::AddListener<GameEventType::WinLevel>(h, &Hearer::OnStars);
    EventManager::AddListener<TutorialEventType::FinishTutorial3>(h, &Hearer::OnNothing);
    // raise takes an int for every entry that has one: WinLevel passes it on as the stars.
    game[static_cast<int>(GameEventType::WinLevel)].raise(2);
    // This event takes nothing, so the 0 is dropped and the handler without parameters runs.
    tutorial[static_cast<int>(TutorialEventType::FinishTutorial3)].raise(0);
    EXPECT_EQ(h->heard, (std::vector<std::string>{"stars 2", "nothing"}));
}

// What a frame visits, and how long the loop may sleep before something is due.
#include <cmath>
#include <functional>
#include <limits>

#include "EngineTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"

namespace {

// Runs a hook in its Update (the order of Updates is written to the journal as well).
class Hooked : public Journal {
  public:
    std::function<void()> onUpdate;

  protected:
    void Update() override {
        Journal::Update();
        if (onUpdate) onUpdate();
    }
};

// A component with no frame step of its own.
class Still : public Component {};

// Waits in a routine, as a component's "wait 1.5 s, then ..." does.
class Waiter : public Component {
  public:
    float seconds = 1.5f;
    bool unscaled = false;
    bool done = false;

  protected:
    // One routine for each kind of wait: a single routine awaiting either one in two branches
    // crashes clang 14 when it builds for the browser.
    void Start() override { StartCoroutine(unscaled ? RunUnscaled() : RunScaled()); }

  private:
    Routine RunScaled() {
        co_await Wait(seconds);
        done = true;
    }
    Routine RunUnscaled() {
        co_await WaitUnscaled(seconds);
        done = true;
    }
};

constexpr float kNever = std::numeric_limits<float>::infinity();

}  // namespace

TEST_F(WorldTest, UpdatesFollowCreationOrderWhateverIsSwitchedOnAndOffDuringTheFrame) {
    auto make = [&](const std::string& label) {
        auto* c = GameObject::Create(label)->AddComponent<Hooked>();
        c->log = &log;
        c->label = label;
        return c;
    };
    Hooked* a = make("a");
    Hooked* b = make("b");
    Hooked* c = make("c");
    Hooked* d = make("d");
    Frames(1);
    // a switches c off and d's object back on in the same frame: c misses this frame, d runs in
    // its place.
    d->gameObject()->SetActive(false);
    a->onUpdate = [&] {
        c->SetEnabled(false);
        d->gameObject()->SetActive(true);
    };
    log.clear();
    Frames(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"a.Update", "c.OnDisable", "d.OnEnable", "b.Update", "d.Update"}))
        << ::testing::PrintToString(log);
    // Switched on again before its place comes, it runs in this frame.
    a->onUpdate = [&] { c->SetEnabled(true); };
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "c.OnEnable", "b.Update", "c.Update", "d.Update"}))
        << ::testing::PrintToString(log);
    // Destroyed now by an earlier one, it is not visited.
    a->onUpdate = [&] { GameObject::DestroyImmediate(b->gameObject()); };
    log.clear();
    Frames(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"a.Update", "b.OnDisable", "b.OnDestroy", "c.Update", "d.Update"}))
        << ::testing::PrintToString(log);
}

TEST_F(WorldTest, NothingScheduledMeansTheLoopMaySleepUntilInput) {
    for (int i = 0; i < 50; ++i) GameObject::Create("still")->AddComponent<Still>();
    Frames(2);
    EXPECT_EQ(World::Current().IdleTime(), kNever);
    // A scene switch asked for is due at once.
    World::Current().RegisterScene("Next", [] {});
    World::Current().LoadScene("Next");
    EXPECT_EQ(World::Current().IdleTime(), 0);
    Frames(1);
    EXPECT_EQ(World::Current().IdleTime(), kNever);
    // So is a component waiting for its first frame.
    GameObject::Create("new")->AddComponent<Still>();
    EXPECT_EQ(World::Current().IdleTime(), 0);
}

TEST_F(WorldTest, TheNearestTimerSetsHowLongTheLoopMaySleep) {
    struct Case {
        const char* what;
        std::function<void(GameObject*)> schedule;
        float timeScale;
        float idle;  // after two frames (a routine started in the first counts from the second)
    };
    const Case cases[] = {
        {"a running move",
         [](GameObject* o) {
             Tweens::Move(o, {5, 0, 0}, 1.0f);
         },
         1, 0},
        {"a move after a delay",
         [](GameObject* o) {
             Tweens::Move(o, {5, 0, 0}, 1.0f)->SetDelay(2);
         },
         1, 2 - 2 * kFrame},
        {"a delayed call",
         [](GameObject* o) {
             Tweens::DelayedCall(
                 3, [] {}, o);
         },
         1, 3 - 2 * kFrame},
        {"a delayed call at half speed",
         [](GameObject* o) {
             Tweens::DelayedCall(
                 3, [] {}, o);
         },
         0.5f, (3 - kFrame) * 2},
        {"a sequence waits for its next call",
         [](GameObject* o) {
             Tweens::NewSequence(o)->AppendInterval(1)->AppendCallback([] {})->AppendInterval(4);
         },
         1, 1 - 2 * kFrame},
        {"a routine's wait",
         [](GameObject* o) {
             auto* w = o->AddComponent<Waiter>();
             w->seconds = 1.5f;
         },
         1, 1.5f - kFrame},
        {"a routine's real-time wait ignores the time scale",
         [](GameObject* o) {
             auto* w = o->AddComponent<Waiter>();
             w->seconds = 1.5f;
             w->unscaled = true;
         },
         0.25f, 1.5f - kFrame},
        {"a component's own timer",
         [](GameObject* o) {
             o->AddComponent<Hooked>()->onUpdate = [] { World::Current().RequestFrameWithin(0.7f); };
         },
         1, 0.7f},
        {"the nearest of several",
         [](GameObject* o) {
             Tweens::DelayedCall(
                 3, [] {}, o);
             o->AddComponent<Hooked>()->onUpdate = [] { World::Current().RequestFrameWithin(0.4f, true); };
         },
         1, 0.4f},
    };
    for (const Case& c : cases) {
        World::Reset();
        Time::timeScale = c.timeScale;
        GameObject* o = GameObject::Create("timed");
        c.schedule(o);
        Frames(2);
        EXPECT_NEAR(World::Current().IdleTime(), c.idle, 1e-3f) << c.what;
    }
}

TEST_F(WorldTest, AWaitTheLoopSleptThroughEndsInOneLongFrame) {
    auto* w = GameObject::Create("waiter")->AddComponent<Waiter>();
    w->seconds = 2;
    Frames(2);
    const float idle = World::Current().IdleTime();
    ASSERT_GT(idle, 1.9f);
    World::Current().Step(idle);
    EXPECT_TRUE(w->done) << "the routine's time was up after the frame that covered the sleep";
    EXPECT_EQ(World::Current().IdleTime(), kNever);
}

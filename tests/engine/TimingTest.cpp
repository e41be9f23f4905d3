/*
 * Checks that tweens, sequences, delayed calls, routines and watchers act on the exact frame they
 * should, and stop when they are killed or their owner goes. Frames are fixed steps of a sixtieth
 * of a second, so a duration converts to a frame count by multiplying by 60. Callbacks and
 * routines record Time::frameCount or set flags, which the tests compare after stepping the world.
 */
#include "EngineTestSupport.h"
#include "platform/engine/Time.h"

namespace {
// Returns the number of the frame after which the condition first held, counting from 1, or -1 if
// it did not hold within the limit.
int FramesUntil(const std::function<bool()>& done, int limit = 1000) {
    for (int frame = 1; frame <= limit; ++frame) {
        World::Current().Step(1.0f / 60.0f);
        if (done()) return frame;
    }
    return -1;
}
}  // namespace

TEST_F(WorldTest, TweenDurationsEndOnTheRightFrame) {
    struct Case {
        float seconds;
        int frames;
    };
    // 0.35 s * 60 = 21 frames. A sixtieth has no exact binary form, so summed steps may land a
    // hair short of the duration; that must not cost an extra frame.
    for (Case c : {Case{0.3f, 18}, {0.35f, 21}, {0.45f, 27}, {1.0f, 60}, {0.15f, 9}, {1.1f, 66}}) {
        World::Reset();
        GameObject* o = GameObject::Create("o");
        bool done = false;
        Tweens::Move(o, {3, 0, 0}, c.seconds)->OnComplete([&] { done = true; });
        EXPECT_EQ(FramesUntil([&] { return done; }), c.frames) << c.seconds << " s";
        // Exact equality: the last step must land on the target itself, not on a rounded value
        // near it.
        EXPECT_EQ(o->transform().position(), Vector3(3, 0, 0));
    }
}

TEST_F(WorldTest, MovesFollowTheirEasing) {
    GameObject* linear = GameObject::Create("linear");
    GameObject* cubic = GameObject::Create("cubic");
    Tweens::Move(linear, {1, 0, 0}, 1.0f);
    Tweens::Move(cubic, {1, 0, 0}, 1.0f)->SetEase(Ease::OutCubic);
    Frames(30);
    EXPECT_NEAR(linear->transform().position().x, 0.5f, 1e-3);
    // Half way through, OutCubic gives 1 - (1 - 0.5)^3 = 0.875.
    EXPECT_NEAR(cubic->transform().position().x, 1 - 0.125f, 1e-3);
    Frames(30);
    EXPECT_EQ(cubic->transform().position().x, 1.0f);
}

TEST_F(WorldTest, KilledTweensStopWithoutCompleting) {
    GameObject* o = GameObject::Create("o");
    bool moved = false, scaled = false;
    Tweens::Move(o, {5, 0, 0}, 0.3f)->OnComplete([&] { moved = true; });
    Tweens::Scale(o, {0, 0, 0}, 0.3f)->OnComplete([&] { scaled = true; });
    Frames(5);
    // Kill returns how many tweens it stopped, here the move and the scale, and leaves the object
    // where it had got to.
    EXPECT_EQ(Tweens::Kill(o), 2);
    const Vector3 where = o->transform().position();
    Frames(30);
    EXPECT_FALSE(moved);
    EXPECT_FALSE(scaled);
    EXPECT_EQ(o->transform().position(), where);

    Tweens::Move(o, {5, 0, 0}, 0.3f)->OnComplete([&] { moved = true; });
    // With true the tween jumps to its end value and runs its completion inside this call, without
    // another frame.
    Tweens::Kill(o, true);
    EXPECT_TRUE(moved) << "a kill with completion runs the completion";
    EXPECT_EQ(o->transform().position(), Vector3(5, 0, 0));
}

TEST_F(WorldTest, TweensOfADestroyedObjectStop) {
    GameObject* o = GameObject::Create("o");
    bool called = false;
    Tweens::Move(o, {1, 1, 0}, 0.2f)->OnComplete([&] { called = true; });
    Tweens::DelayedCall(
        0.2f, [&] { called = true; }, o);
    // Takes effect at the end of the first frame, well before the 12 frames both timers need. The
    // delayed call stops too because it was given o as its owner.
    GameObject::Destroy(o);
    Frames(30);
    EXPECT_FALSE(called);
    EXPECT_EQ(World::Current().tweens().ActiveCount(), 0);
}

TEST_F(WorldTest, SequencesRunTheirStepsOnTime) {
    std::vector<int> at;
    Tweens::NewSequence()
        ->AppendInterval(0.35f)
        ->AppendCallback([&] { at.push_back(Time::frameCount); })
        ->AppendInterval(0.1f)
        ->AppendCallback([&] { at.push_back(Time::frameCount); });
    Tweens::DelayedCall(1.0f, [&] { at.push_back(Time::frameCount); });
    Frames(70);
    // The first callback falls at 0.35 * 60 = 21, the second 0.1 * 60 = 6 frames later at 27, and
    // the separate call at 60.
    EXPECT_EQ(at, (std::vector<int>{21, 27, 60}));
}

TEST_F(WorldTest, ColourTweenStartsFromThePresentColour) {
    GameObject* o = GameObject::Create("o");
    Color c{1, 1, 1, 1};
    Tweens::ColorTo(
        o, [&] { return c; }, [&](Color v) { c = v; }, Color{0.5f, 0.5f, 0.5f, 1}, 0.3f);
    c = {0, 0, 0, 1};  // changed before the tween's first step
    Frames(9);
    // The start colour is read at the first step, so it is black: 9 of 18 frames give half of 0.5.
    // Reading it at creation would give 0.75.
    EXPECT_NEAR(c.r, 0.25f, 1e-3);
    Frames(9);
    EXPECT_EQ(c, Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(WorldTest, TimeScaleStopsGameTimeButNotRealTime) {
    GameObject* o = GameObject::Create("o");
    bool game = false, real = false;
    Tweens::DelayedCall(
        0.5f, [&] { game = true; }, o);
    Tweens::DelayedCall(
        0.5f, [&] { real = true; }, o)
        ->SetUpdate(true);
    Time::timeScale = 0;
    Frames(40);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    Time::timeScale = 1;
    Frames(40);
    EXPECT_TRUE(game);
}

namespace {
// Records the frame at each resumption. Inner stores its number negated so that its mark can be
// told from those of Steps.
struct Runner : Component {
    std::vector<int> marks;
    Routine Steps() {
        marks.push_back(Time::frameCount);
        co_await Wait(0.25f);
        marks.push_back(Time::frameCount);
        co_await NextFrame();
        marks.push_back(Time::frameCount);
        co_await Inner();
        marks.push_back(Time::frameCount);
    }
    Routine Inner() {
        co_await Wait(0.1f);
        marks.push_back(-Time::frameCount);
    }
    Routine Failing() {
        // Waits first, so that the exception is thrown while a frame is resuming routines and not
        // inside StartCoroutine.
        co_await NextFrame();
        throw std::runtime_error("broken step");
    }
};
}  // namespace

TEST_F(WorldTest, RoutinesWaitSecondsFramesAndEachOther) {
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartCoroutine(r->Steps());
    EXPECT_EQ(r->marks, (std::vector<int>{0})) << "runs at once up to its first wait";
    Frames(30);
    // 0.25 s ends at frame 15, NextFrame at 16, and 0.1 s is 6 more, 22. The outer routine goes on
    // in the same frame in which Inner ends.
    EXPECT_EQ(r->marks, (std::vector<int>{0, 15, 16, -22, 22}));
}

TEST_F(WorldTest, RoutinesEndWithTheirOwnerOrWhenStopped) {
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartCoroutine(r->Steps());
    r->gameObject()->SetActive(false);
    Frames(30);
    EXPECT_EQ(r->marks, (std::vector<int>{0})) << "deactivation ends the routine";
    r->gameObject()->SetActive(true);
    Frames(30);
    // Switching the object on again does not revive a routine that deactivation ended.
    EXPECT_EQ(r->marks, (std::vector<int>{0}));

    r->marks.clear();
    RoutineHandle h = r->StartCoroutine(r->Steps());
    Frames(2);
    r->StopCoroutine(h);
    Frames(30);
    // Two runs of 30 frames came before, so the first mark is 60. The stop after 2 frames comes
    // before the 15-frame wait is over.
    EXPECT_EQ(r->marks, (std::vector<int>{60}));

    r->StartCoroutine(r->Steps());
    GameObject::Destroy(r->gameObject());
    Frames(30);  // nothing left to resume, nothing dangling (sanitizers watch this)
}

TEST_F(WorldTest, AFailingRoutineEndsAndTheFrameGoesOn) {
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartCoroutine(r->Failing());
    r->StartCoroutine(r->Steps());
    Frames(30);
    // Steps was started after the failing routine, and its full five marks show that the exception
    // neither cut the frame short nor ended other routines.
    EXPECT_EQ(r->marks.size(), 5u);
}

TEST_F(WorldTest, WatchersReportAtOnceAndOnEveryChangeWhileTheOwnerLives) {
    GameObject* o = GameObject::Create("o");
    int value = 1;
    std::vector<int> seen;
    World::Current().watchers().Observe<int>(
        o, [&] { return value; }, [&](const int& v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{1}));
    Frames(3);
    value = 2;
    Frames(1);
    // Values are compared once a frame, so going to 3 and back to 2 between frames goes
    // unreported.
    value = 3;
    value = 2;
    Frames(1);
    value = 4;
    Frames(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 4}));
    GameObject::Destroy(o);
    Frames(1);
    value = 5;
    Frames(2);
    EXPECT_EQ(seen.back(), 4);
}

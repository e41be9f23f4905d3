/*
 * Runs a counting label and a frame rate display frame by frame on a headless backend of 540 by
 * 960 pixels. The label is checked through its text after each frame, the display through its text
 * and then through the pixels it lights. Both depend on exact frame counts, so an extra RunFrame
 * anywhere shifts the expected values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/FPS.h"
#include "framework/Lerp.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace {
struct Host : Component {};

class LabelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Reset();
        backend = std::make_unique<HeadlessBackend>(540, 960);
    }
    // The world is cleared while the backend still exists, so no object outlives the backend it
    // ran on.
    void TearDown() override {
        World::Reset();
        backend.reset();
    }
    Text* MakeLabel() {
        GameObject* canvas = GameObject::Create("canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* o = GameObject::Create("gold", canvas);
        o->AddComponent<RectTransform>();
        return o->AddComponent<Text>();
    }
    std::unique_ptr<HeadlessBackend> backend;
};
}  // namespace

TEST_F(LabelTest, LerpCountsUpToTheNewValueThenCallsBack) {
    Text* label = MakeLabel();
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    backend->RunFrame();
    int finished = 0;
    std::vector<std::string> shown;
    // The fifth argument is a rate, not a duration: 2 times 1/60 gives the 1/30 step. The first
    // step runs inside StartCoroutine, so the label already reads 104 before the next frame.
    host->StartCoroutine(Lerp::TransformText(label, 100, 220, " gold", 2, [&] { ++finished; }));
    shown.push_back(label->text);
    for (int i = 0; i < 40 && !finished; ++i) {
        backend->RunFrame();
        shown.push_back(label->text);
    }
    // t grows by 1/30 a frame: 100 + 120 t, whole part only, until t passes 1 on the 30th step.
    EXPECT_EQ(shown.front(), "104 gold");
    EXPECT_EQ(shown[1], "108 gold");
    EXPECT_EQ(shown[14], "160 gold");
    // One entry comes from before the loop and 29 from frames. The limit of 40 only ends the loop
    // if the callback never comes.
    EXPECT_EQ(shown.size(), 30u);
    EXPECT_EQ(shown.back(), "220 gold");
    EXPECT_EQ(finished, 1);

    // Counting down works the same; a label destroyed meanwhile ends the routine without the callback.
    host->StartCoroutine(Lerp::TransformText(label, 50, 0, "", 1, [&] { ++finished; }));
    EXPECT_EQ(label->text, "49");
    // The host stays alive, so the routine itself has to notice that its label is gone. At rate 1
    // it would need 60 steps, well within the 100 frames.
    GameObject::Destroy(label->gameObject());
    backend->RunFrames(100);
    EXPECT_EQ(finished, 1);
}

TEST_F(LabelTest, FPSShowsTheSmoothedRateEveryTenthFrame) {
    GameObject::Create("camera")->AddComponent<Camera>()->backgroundColor = Color::black();
    FPS* fps = FPS::Instance();
    backend->RunFrames(9);
    EXPECT_EQ(fps->text(), "");
    backend->RunFrame();
    // Smoothed toward 1/60 from 0: after n frames (1/60)(1 - 0.9^n).
    auto expected = [](int n) { return "FPS: " + std::to_string(std::lround(60 / (1 - std::pow(0.9, n)))); };
    EXPECT_EQ(fps->text(), expected(10));
    backend->RunFrames(9);
    EXPECT_EQ(fps->text(), expected(10)) << "only every tenth frame";
    backend->RunFrame();
    EXPECT_EQ(fps->text(), expected(20));
    EXPECT_NEAR(fps->smoothedDeltaTime(), (1 - std::pow(0.9, 20)) / 60, 1e-5);

    ASSERT_TRUE(backend->Render());
    // Counts bright pixels with the right and bottom edges excluded. The black camera background
    // keeps everything but the text out of the count.
    auto litIn = [&](int x0, int y0, int x1, int y1) {
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) lit += backend->ReadPixel(x, y).r > 0.5f;
        return lit;
    };
    EXPECT_GT(litIn(0, 0, 200, 60), 50) << "drawn in the top-left corner";
    EXPECT_EQ(litIn(0, 900, 540, 960), 0);
    fps->_anchor = Anchor::BottomRight;
    backend->RunFrame();
    backend->Render();
    EXPECT_GT(litIn(340, 900, 540, 960), 50);
    EXPECT_EQ(litIn(0, 0, 200, 60), 0);
}

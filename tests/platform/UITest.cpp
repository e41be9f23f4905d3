/*
 * Checks the user interface through what a player would see and touch: layout, hit testing,
 * clicks, toggles, scrolling, animation and drawn pixels. Tests build a canvas and its elements
 * with two helpers, feed in pointer events, step frames and then read state or pixels. Pointer
 * input takes effect when a frame runs, so a press, move or release is followed by one before its
 * result is checked. Most positions rely on the fixture's 1080 x 1920 screen, where a canvas unit
 * is one pixel and the centre is (540, 960).
 */
#include <gtest/gtest.h>

#include "PlatformFixture.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PlayableDirector.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIRendering.h"

namespace {
// A match of 0 scales the canvas by the screen's width and 1 by its height, as the layout cases
// below show.
Canvas* MakeCanvas(const std::string& name, int order, float match = 0) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<RectTransform>();
    auto* c = o->AddComponent<Canvas>();
    c->sortingOrder = order;
    c->matchWidthOrHeight = match;
    return c;
}

// Takes any component as the parent, so elements nest under a canvas or under each other. The
// anchors stay at their defaults, which puts position relative to the parent's centre with y
// pointing up. Elements made later under the same parent lie in front.
template <class G = Image>
G* MakeElement(const std::string& name, Component* parent, Vector2 position, Vector2 size,
               Color color = Color::white()) {
    GameObject* o = GameObject::Create(name, parent->gameObject());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    auto* g = o->AddComponent<G>();
    g->color = color;
    return g;
}

// Lists names from front to back at a point in screen pixels, where y runs down from the top.
std::vector<std::string> HitNames(Vector2 p) {
    std::vector<std::string> out;
    for (Graphic* g : UIRendering::RaycastAll(p)) out.push_back(g->gameObject()->name);
    return out;
}
}  // namespace

using RectLayoutTest = PlatformTest;

TEST_F(RectLayoutTest, AnchorsPivotAndOffsetsFollowTheScreen) {
    struct Case {
        int width, height;
        float match;
        Vector2 canvasSize;
    };
    // The scale is the matched side over its reference, 1080 or 1920. For 1536 x 2048 it is 1536 /
    // 1080 = 1.422, so the canvas is 2048 / 1.422 = 1440 high. Matching the height of 2340 gives
    // 1.21875 and a width of about 886.
    const Case cases[] = {
        {1080, 1920, 0, {1080, 1920}},
        {540, 960, 0, {1080, 1920}},    // half the pixels, same layout
        {1080, 2340, 0, {1080, 2340}},  // taller phone: width matched, more height
        {1080, 2340, 1, {1080 * 1920 / 2340.0f, 1920}},
        {1536, 2048, 0, {1080, 1440}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Each case needs a new world and screen before its canvas is made, so no canvas from the
        // previous case remains.
        Restart(c.width, c.height);
        Canvas* canvas = MakeCanvas("canvas", 0, c.match);
        EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 0.01);
        EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 0.01);
        // Pixels per canvas unit, for instance 0.5 on the 540 wide screen. Expected screen values
        // below are canvas units times k.
        const float k = canvas->scaleFactor();

        // A top bar stretched over the width, 200 units high, pinned to the top edge.
        Image* bar = MakeElement("bar", canvas, {}, {});
        RectTransform* rt = bar->rectTransform();
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        // Between spread anchors sizeDelta is added to the parent's span: 1080 - 40 = 1040 wide,
        // and the centred pivot splits the 40 evenly. Vertically the anchors coincide, so 200 is
        // the height itself.
        rt->sizeDelta = {-40, 200};  // 20 units of margin left and right
        const Rect screen = rt->ScreenRect();
        EXPECT_NEAR(screen.x, 20 * k, 0.01);
        EXPECT_NEAR(screen.y, 0, 0.01);
        EXPECT_NEAR(screen.width, c.width - 40 * k, 0.01);
        EXPECT_NEAR(screen.height, 200 * k, 0.01);
        // Offsets are in canvas units measured from the anchors, so they stay at 20 and -20
        // whatever the scale.
        EXPECT_NEAR(rt->offsetMin().x, 20, 1e-3);
        EXPECT_NEAR(rt->offsetMax().x, -20, 1e-3);

        // A centred button 300 x 100 at 50 above the middle; scaled 2x about its centre.
        Image* button = MakeElement("button", canvas, {0, 50}, {300, 100});
        button->transform().localScale = {2, 2, 1};
        const Rect b = button->rectTransform()->ScreenRect();
        EXPECT_NEAR(b.center().x, c.width / 2.0f, 0.01);
        // Canvas y points up and screen y down, hence the minus. On the 540 x 960 screen the
        // centre is at 480 - 25 = 455. The doubled scale leaves it in place, because the button
        // grows about its own centre.
        EXPECT_NEAR(b.center().y, c.height / 2.0f - 50 * k, 0.01);
        EXPECT_NEAR(b.width, 600 * k, 0.01);
        // A child keeps its place relative to the scaled parent.
        Image* child = MakeElement("child", button, {100, 0}, {10, 10});
        // The child's offset of 100 is doubled by the parent's scale, so it lies 200 canvas units
        // from the middle.
        EXPECT_NEAR(child->rectTransform()->ScreenRect().center().x, c.width / 2.0f + 200 * k, 0.01);
    }
}

// Sets the lower left and upper right offsets one after the other; the second call must leave the
// two edges set by the first where they were. CanvasRect counts from the canvas's lower left
// corner, so the upper offsets are subtracted from 1080 and 1920.
TEST_F(RectLayoutTest, SettingOffsetsMovesOneEdgeOnly) {
    Canvas* canvas = MakeCanvas("canvas", 0);
    RectTransform* rt = MakeElement("panel", canvas, {}, {})->rectTransform();
    rt->Stretch();
    rt->SetOffsetMin({10, 30});
    rt->SetOffsetMax({-50, -70});
    const Rect r = rt->CanvasRect();
    EXPECT_NEAR(r.xMin(), 10, 1e-3);
    EXPECT_NEAR(r.yMin(), 30, 1e-3);
    EXPECT_NEAR(r.xMax(), 1080 - 50, 1e-3);
    EXPECT_NEAR(r.yMax(), 1920 - 70, 1e-3);
}

using UIHitTest = PlatformTest;

TEST_F(UIHitTest, TopmostCanvasAndLaterSiblingsComeFirst) {
    Canvas* low = MakeCanvas("low", 0);
    Canvas* high = MakeCanvas("high", 5);  // made second but also ordered higher
    Canvas* popUps = MakeCanvas("popups", -1);
    popUps->sortingLayerName = "PopUp";  // a later sorting layer beats any order
    MakeElement("lowPanel", low, {}, {400, 400});
    MakeElement("lowButton", low, {0, 0}, {100, 100});
    MakeElement("highPanel", high, {0, 0}, {200, 200});
    MakeElement("popup", popUps, {150, 0}, {100, 100});
    const Vector2 centre{540, 960};
    // The popup spans x 640 to 740 and so misses the centre, where the other three overlap.
    EXPECT_EQ(HitNames(centre), (std::vector<std::string>{"highPanel", "lowButton", "lowPanel"}));
    // At x 690 only the popup and the low panel, which ends at 740, are left: the low button ends
    // at 590 and the high panel at 640. The popup comes first despite its order of -1.
    EXPECT_EQ(HitNames({540 + 150, 960}), (std::vector<std::string>{"popup", "lowPanel"}));
    // A new order counts at the next query, with no frame run in between.
    high->sortingOrder = -5;
    EXPECT_EQ(HitNames(centre), (std::vector<std::string>{"lowButton", "lowPanel", "highPanel"}));
    EXPECT_TRUE(HitNames({10, 10}).empty());
}

TEST_F(UIHitTest, TouchBlockingFollowsRaycastTargetGroupsActivityAndMasks) {
    Canvas* canvas = MakeCanvas("canvas", 0);
    Image* panel = MakeElement("panel", canvas, {}, {600, 600});
    Image* label = MakeElement("label", panel, {}, {200, 200});
    // The label lies over the panel's centre, but stays out of the hit lists until this is turned
    // back on.
    label->raycastTarget = false;
    Image* fader = MakeElement("fader", canvas, {}, {1080, 1920}, Color{0, 0, 0, 0});
    const Vector2 centre{540, 960};
    // A fully transparent panel that catches touches still blocks what is behind it.
    EXPECT_EQ(HitNames(centre), (std::vector<std::string>{"fader", "panel"}));
    auto* group = fader->gameObject()->AddComponent<CanvasGroup>();
    // The group overrides the fader's own raycastTarget, which is still on.
    group->blocksRaycasts = false;
    EXPECT_EQ(HitNames(centre), (std::vector<std::string>{"panel"}));
    panel->gameObject()->SetActive(false);
    EXPECT_TRUE(HitNames(centre).empty());
    panel->gameObject()->SetActive(true);

    // Content scrolled outside its masked window catches nothing.
    panel->gameObject()->AddComponent<RectMask2D>();
    label->raycastTarget = true;
    // The panel reaches 300 above the centre and the label now spans 300 to 500, so the point at
    // 400 is on the label but outside the mask.
    label->rectTransform()->anchoredPosition = {0, 400};  // above the panel's top edge
    EXPECT_TRUE(HitNames({540, 960 - 400}).empty());
    // The label now spans 100 to 300, inside the mask, so the point at 250 meets both it and the
    // panel.
    label->rectTransform()->anchoredPosition = {0, 200};
    EXPECT_EQ(HitNames({540, 960 - 250}), (std::vector<std::string>{"label", "panel"}));
}

TEST_F(UIHitTest, UIUnderThePointerHidesItFromTheWorld) {
    Canvas* canvas = MakeCanvas("canvas", 0);
    MakeElement("button", canvas, {0, 0}, {200, 200});
    backend->SetPointer({540, 960}, false);
    backend->RunFrame();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    backend->SetPointer({100, 100}, false);
    backend->RunFrame();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    // A press that began on the user interface stays there while held, wherever it goes.
    backend->SetPointer({540, 960}, true);
    backend->RunFrame();
    // Moves the pointer without releasing it. (100, 100) is off the button, so the check after the
    // frame passes only because the press is remembered.
    Input::PointerMove({100, 100});
    backend->RunFrame();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    backend->SetPointer({100, 100}, false);
    backend->RunFrame();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

using ButtonTest = PlatformTest;

TEST_F(ButtonTest, ClickIsPressAndReleaseOnTheSameInteractableButton) {
    Canvas* canvas = MakeCanvas("canvas", 0);
    Image* a = MakeElement("a", canvas, {-300, 0}, {200, 200});
    Image* b = MakeElement("b", canvas, {300, 0}, {200, 200});
    // The icon covers the middle of a, where the taps land, so the click has to find its way from
    // the child up to the parent's button.
    Image* icon = MakeElement("icon", a, {}, {100, 100});  // a child image of the button
    auto* buttonA = a->gameObject()->AddComponent<Button>();
    auto* buttonB = b->gameObject()->AddComponent<Button>();
    int clicksA = 0, clicksB = 0;
    buttonA->onClick.AddListener([&] { ++clicksA; });
    // Adding 10 instead of 1 lets the total show which listeners ran: 11 means both, once each.
    buttonA->onClick.AddListener([&] { clicksA += 10; });
    buttonB->onClick.AddListener([&] { ++clicksB; });
    (void)icon;
    const Vector2 onA{540 - 300, 960}, onB{540 + 300, 960};

    backend->Tap(onA);
    EXPECT_EQ(clicksA, 11) << "every listener runs, in order";

    // Pressed on a, released on b: nobody clicks.
    backend->SetPointer(onA, true);
    backend->RunFrame();
    EXPECT_TRUE(buttonA->isPressed());
    EXPECT_TRUE(Near(a->stateTint, buttonA->pressedColor)) << "pressed look";
    // The pointer is moved to b while still held, so the release happens over a different button
    // from the press.
    Input::PointerMove(onB);
    backend->RunFrame();
    backend->SetPointer(onB, false);
    backend->RunFrame();
    EXPECT_EQ(clicksA, 11);
    EXPECT_EQ(clicksB, 0);
    EXPECT_FALSE(buttonA->isPressed());

    // A tap that starts and ends between two frames still clicks.
    Input::SetPointer(onB, true);
    // No frame runs between press and release. Looking only at the pointer's state at the next
    // frame would show it up and miss the tap.
    Input::SetPointer(onB, false);
    backend->RunFrame();
    EXPECT_EQ(clicksB, 1);

    buttonB->interactable = false;
    backend->Tap(onB);
    EXPECT_EQ(clicksB, 1);
    buttonB->interactable = true;
    // The group sits on the canvas, above the button, so it acts on elements further down the
    // tree.
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    backend->Tap(onB);
    EXPECT_EQ(clicksB, 1) << "a canvas group that is not interactable switches its buttons off";
    group->interactable = true;

    // A panel over the button takes the touch.
    MakeElement("overlay", canvas, {}, {1080, 1920}, Color::clear());
    backend->Tap(onB);
    EXPECT_EQ(clicksB, 1);
}

TEST_F(ButtonTest, ToggleFlipsAndAGroupKeepsOneOn) {
    Canvas* canvas = MakeCanvas("canvas", 0);
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    // One list per toggle, holding each value its callback reported. The lambda copies i, since
    // the loop variable is gone by the time a click comes.
    std::vector<std::vector<bool>> changes(3);
    for (int i = 0; i < 3; ++i) {
        Image* box = MakeElement("toggle" + std::to_string(i), canvas, {-300.0f + 300 * i, 0}, {200, 200});
        Image* check = MakeElement("check", box, {}, {100, 100});
        auto* t = box->gameObject()->AddComponent<Toggle>();
        t->graphic = check;
        t->onValueChanged.AddListener([&changes, i](bool on) { changes[i].push_back(on); });
        toggles.push_back(t);
    }
    auto at = [](int i) { return Vector2{540 - 300.0f + 300 * i, 960}; };

    // Alone, a toggle flips on every click and its check mark follows.
    backend->Tap(at(0));
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[0]->graphic->enabled());
    backend->Tap(at(0));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_FALSE(toggles[0]->graphic->enabled());
    EXPECT_EQ(changes[0], (std::vector<bool>{true, false}));

    // The toggles join the group only now, when all three are off, so the taps above tested them
    // on their own.
    for (Toggle* t : toggles) t->SetGroup(group);
    // Setting the value from code is reported like a click: it is the first entry in changes[1],
    // and the second comes when toggle 2 pushes this one off.
    toggles[1]->SetIsOn(true);
    backend->Tap(at(2));
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_EQ(group->ActiveToggle(), toggles[2]);
    EXPECT_EQ(changes[1], (std::vector<bool>{true, false}));
    // The one that is on stays on when clicked again, unless the group allows none.
    backend->Tap(at(2));
    EXPECT_TRUE(toggles[2]->isOn());
    // With this set, clicking the toggle that is on may leave the group with none on.
    group->allowSwitchOff = true;
    backend->Tap(at(2));
    EXPECT_FALSE(group->AnyTogglesOn());
}

using TextTest = PlatformTest;

TEST_F(TextTest, LabelRendersPixelsInItsColourAndCachesThePicture) {
    GameObject::Create("camera")->AddComponent<Camera>()->backgroundColor = Color::black();
    Canvas* canvas = MakeCanvas("canvas", 0);
    Text* label = MakeElement<Text>("label", canvas, {}, {1000, 400}, Color{1, 1, 0});
    label->text = "Level 12\nGold 340";
    label->fontSize = 80;
    ASSERT_TRUE(backend->Render());
    int lit = 0, yellow = 0;
    // Samples every second pixel of the label's rectangle, x 40 to 1040 and y 760 to 1160: 100,000
    // points in all.
    for (int y = 760; y < 1160; y += 2)
        for (int x = 40; x < 1040; x += 2) {
            const Color c = backend->ReadPixel(x, y);
            if (c.r > 0.5f) ++lit;
            // Yellow asks for nearly full colour, so it counts the solid insides of letters, while
            // lit also takes in dimmer edge pixels. The low blue shows that the label's colour was
            // applied.
            if (c.r > 0.9f && c.g > 0.9f && c.b < 0.1f) ++yellow;
        }
    EXPECT_GT(lit, 500);
    EXPECT_GT(yellow, 200);
    // Two lines: taller than one line, and no text outside the label's rectangle.
    const Vector2 size = label->preferredSize();
    EXPECT_GT(size.y, 80 * 2);
    EXPECT_TRUE(Near(backend->ReadPixel(20, 20), Color::black()));

    // Counted after the first draw, so the checks below see only the pictures made by later
    // changes.
    const int renders = label->renderCount();
    label->color = Color::white();
    backend->Render();
    EXPECT_EQ(label->renderCount(), renders) << "a colour change only tints";
    label->text = "Level 13";
    backend->Render();
    EXPECT_EQ(label->renderCount(), renders + 1);
    // Empty text must pass through drawing without trouble and measure zero wide.
    label->text = "";
    backend->Render();
    EXPECT_EQ(label->preferredSize().x, 0);
}

using ScrollViewTest = PlatformTest;

TEST_F(ScrollViewTest, DragMovesContentReportsCallbacksAndCancelsAButtonPress) {
    Canvas* canvas = MakeCanvas("canvas", 0);
    Image* view = MakeElement("view", canvas, {}, {1000, 600});
    view->gameObject()->AddComponent<RectMask2D>();
    Image* content = MakeElement("content", view, {}, {3000, 600});
    // With the pivot on the left edge, anchoredPosition.x is where that edge lies from the view's
    // centre; -500 is the left side of the 1000 wide view.
    content->rectTransform()->pivot = {0, 0.5f};
    content->rectTransform()->anchoredPosition = {-500, 0};  // left edges aligned
    Image* page = MakeElement("page", content, {}, {200, 200});
    page->rectTransform()->anchorMin = page->rectTransform()->anchorMax = {0, 0.5f};
    // The page hangs from the content's left edge, 500 in, which puts it at the view's centre. The
    // drag therefore starts on its button.
    page->rectTransform()->anchoredPosition = {500, 0};
    auto* pageButton = page->gameObject()->AddComponent<Button>();
    int clicks = 0;
    pageButton->onClick.AddListener([&] { ++clicks; });
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content->rectTransform();
    scroll->vertical = false;
    std::vector<std::string> calls;
    scroll->onBeginDrag.AddListener([&](PointerEventData&) { calls.push_back("begin"); });
    scroll->onDrag.AddListener([&](PointerEventData&) { calls.push_back("drag"); });
    scroll->onEndDrag.AddListener([&](PointerEventData&) { calls.push_back("end"); });

    const Vector2 start{540, 960};  // on the page button
    backend->SetPointer(start, true);
    backend->RunFrame();
    for (int i = 1; i <= 5; ++i) {
        // Five moves of 40 to the left add up to 200. The sideways drift of 7 a step must have no
        // effect, since vertical scrolling is off.
        Input::PointerMove({start.x - 40.0f * i, start.y + 7.0f * i});
        backend->RunFrame();
    }
    EXPECT_NEAR(content->rectTransform()->anchoredPosition.x, -500 - 200, 1e-3) << "follows the finger";
    EXPECT_NEAR(content->rectTransform()->anchoredPosition.y, 0, 1e-3) << "vertical scrolling is off";
    // Steady movement would be 40 x 60 = 2400 units a second; the low bound leaves room for
    // smoothing. Content moving left has a negative velocity, hence the sign.
    EXPECT_GT(-scroll->velocity.x, 1000) << "40 units a frame at 60 frames a second";
    EXPECT_TRUE(scroll->isDragging());
    // Released at the last position, so letting go adds no movement of its own.
    backend->SetPointer({start.x - 200, start.y + 35}, false);
    backend->RunFrame();
    EXPECT_EQ(clicks, 0) << "a drag is no click";
    // The iterator range below leaves out the first and last calls, so it needs at least one drag
    // between them.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front(), "begin");
    EXPECT_EQ(calls.back(), "end");
    EXPECT_TRUE(
        std::all_of(calls.begin() + 1, calls.end() - 1, [](const std::string& s) { return s == "drag"; }));

    // It glides on, slowing down, and never leaves the content's end inside the view.
    const float afterRelease = content->rectTransform()->anchoredPosition.x;
    backend->RunFrames(5);
    EXPECT_LT(content->rectTransform()->anchoredPosition.x, afterRelease);
    backend->RunFor(10);
    // The comparison is exact: the glide has to end at zero, not just become very slow.
    EXPECT_EQ(scroll->velocity.x, 0);
    // Asking for 5 gives 1. The content is 3000 wide in a view of 1000, so it can travel 2000,
    // from -500 to -2500.
    scroll->SetHorizontalNormalizedPosition(5);
    EXPECT_NEAR(content->rectTransform()->anchoredPosition.x, -500 - 2000, 1e-2)
        << "clamped at the right end";
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-3);
}

using AnimationTest = PlatformTest;

TEST_F(AnimationTest, TriggersPlayTheirClipAndStopThePreviousOne) {
    Canvas* canvas = MakeCanvas("canvas", 0);
    Image* popup = MakeElement("popup", canvas, {}, {400, 400});
    auto* animator = popup->gameObject()->AddComponent<Animator>();
    // A clip is a function that sets the starting state and returns the tweens it started, so the
    // animator can stop them when another clip takes over.
    animator->AddClip("Open", [](GameObject& o) {
        o.transform().localScale = Vector3::zero();
        return std::vector<Tween*>{Tweens::Scale(&o, Vector3::one(), 0.5f)};
    });
    // Close sets no starting scale, so it shrinks from wherever the opening had got to.
    animator->AddClip(
        "Close", [](GameObject& o) { return std::vector<Tween*>{Tweens::Scale(&o, Vector3::zero(), 0.5f)}; });
    animator->SetTrigger("Open");
    backend->RunFor(0.25f);
    const float half = popup->transform().localScale.x;
    EXPECT_NEAR(half, 0.5f, 0.05f);
    animator->SetTrigger("Close");
    backend->RunFor(0.25f);
    // Halfway through closing, the scale should be well below the half reached before. An opening
    // still running would work against it.
    EXPECT_LT(popup->transform().localScale.x, half) << "the opening stopped; closing runs";
    backend->RunFor(0.5f);
    EXPECT_NEAR(popup->transform().localScale.x, 0, 1e-4);
    EXPECT_FALSE(animator->IsPlaying());
    // A trigger with no clip of its name is ignored, and the current clip keeps its name.
    animator->SetTrigger("Unknown");
    EXPECT_EQ(animator->currentClip(), "Close");

    // Set while inactive: plays when the object comes back.
    popup->gameObject()->SetActive(false);
    // While the object is inactive the trigger is only remembered: the clip would change the
    // scale, which is still 0 here.
    animator->SetTrigger("Open");
    EXPECT_EQ(popup->transform().localScale.x, 0);
    popup->gameObject()->SetActive(true);
    // Switching the object on starts the waiting clip at once, before a frame has run.
    EXPECT_EQ(animator->currentClip(), "Open");
    backend->RunFor(0.6f);
    EXPECT_NEAR(popup->transform().localScale.x, 1, 1e-4);
}

TEST_F(AnimationTest, DirectorRunsStepsOnTimeAndStopsThem) {
    GameObject* o = GameObject::Create("intro");
    auto* director = o->AddComponent<PlayableDirector>();
    std::vector<std::string> log;
    // Each step carries its time in seconds from the start of the timeline. Start differs from
    // Call in returning its tween, which lets the director stop it later.
    director->playableAsset.Call(0, [&] { log.push_back("start"); })
        .Call(0.5f, [&] { log.push_back("half"); })
        .Start(0.5f,
               [o] {
                   return Tweens::Move(o, {10, 0, 0}, 1.0f);
               })
        .Call(1.0f, [&] { log.push_back("end"); });
    int stops = 0;
    director->stopped.AddListener([&](PlayableDirector*) { ++stops; });
    director->Play();
    EXPECT_EQ(log, (std::vector<std::string>{"start"})) << "steps at 0 run at once";
    backend->RunFor(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "half"}));
    // Leaves the move, started at 0.5, a quarter of the way through its second, and stops before
    // the step at 1.0 is due.
    backend->RunFor(0.25f);
    director->Stop();
    const float x = o->transform().position().x;
    backend->RunFor(1.0f);
    EXPECT_EQ(log.size(), 2u) << "a stopped timeline runs nothing more";
    EXPECT_EQ(o->transform().position().x, x) << "its tweens stop too";
    EXPECT_EQ(stops, 1);

    log.clear();
    // Playing after a stop begins again from time 0, so all three entries appear once more.
    director->Play();
    backend->RunFor(1.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "half", "end"}));
    // The timeline ends with its last step at 1.0, though the move started at 0.5 was given a full
    // second. Running out raises stopped just as Stop does, which makes the second count.
    EXPECT_EQ(director->state(), PlayableDirector::PlayState::Paused);
    EXPECT_EQ(stops, 2);
}

using ImageTest = PlatformTest;

TEST_F(ImageTest, FilledShowsItsShareAndSlicedKeepsCornersRound) {
    GameObject::Create("camera")->AddComponent<Camera>()->backgroundColor = Color::black();
    Canvas* canvas = MakeCanvas("canvas", 0);
    const Color red{1, 0, 0};
    Image* bar = MakeElement("bar", canvas, {0, 400}, {800, 100}, red);  // x 140..940 on screen
    bar->type = Image::Type::Filled;
    // A quarter of 800 is 200 pixels, so the bar shows from x 140 to 340: 330 is inside and 350
    // beyond.
    bar->fillAmount = 0.25f;
    Image* panel =
        MakeElement("panel", canvas, {0, -300}, {600, 300}, Color{0, 1, 0});  // x 240..840, y 1110..1410
    panel->sprite = Sprite::Panel(40);
    panel->type = Image::Type::Sliced;
    backend->Render();
    const int barY = 960 - 400;
    EXPECT_TRUE(Near(backend->ReadPixel(150, barY), red));
    EXPECT_TRUE(Near(backend->ReadPixel(330, barY), red));
    EXPECT_TRUE(Near(backend->ReadPixel(350, barY), Color::black())) << "beyond a quarter";
    bar->fillOrigin = Image::FillOrigin::Right;
    // Filling now starts at the right, so x 930, just inside that end, is where a leftover sliver
    // would show.
    bar->fillAmount = 0;
    backend->Render();
    EXPECT_TRUE(Near(backend->ReadPixel(930, barY), Color::black())) << "nothing at fill 0";

    // Corners stay round (40 units), the edges between them are straight and full.
    EXPECT_TRUE(Near(backend->ReadPixel(243, 1113), Color::black()));
    // The corner points are clearly outside the rounding: (243, 1113) is 37 pixels each way from
    // the arc's centre at (280, 1150), about 52 away against a radius of 40. The same inset in the
    // middle of an edge is filled.
    EXPECT_TRUE(Near(backend->ReadPixel(540, 1112), Color{0, 1, 0}));
    EXPECT_TRUE(Near(backend->ReadPixel(242, 1260), Color{0, 1, 0}));
    EXPECT_TRUE(Near(backend->ReadPixel(836, 1406), Color::black()));
    EXPECT_TRUE(Near(backend->ReadPixel(540, 1260), Color{0, 1, 0}));
}

TEST_F(TextTest, WrapsBetweenWordsAndShrinksToFit) {
    Canvas* canvas = MakeCanvas("canvas", 0);
    Text* label = MakeElement<Text>("label", canvas, {}, {500, 400});
    label->text = "This feature is still in development. Wait for the upcoming version!";
    label->fontSize = 50;
    // Measured before wrapping is turned on, as the height of one line to compare with.
    const Vector2 oneLine = label->preferredSize();
    EXPECT_GT(oneLine.x, 500) << "overflows without wrapping";
    label->wrap = true;
    const Vector2 wrapped = label->preferredSize();
    EXPECT_LE(wrapped.x, 500);
    // More than three times the height of a single line means the text broke into at least four.
    EXPECT_GT(wrapped.y, 3 * oneLine.y);

    Text* title = MakeElement<Text>("title", canvas, {}, {300, 100});
    title->text = "Attention";
    title->fontSize = 200;
    title->bestFit = true;
    const Vector2 fitted = title->preferredSize();
    EXPECT_LT(title->drawnFontSize(), 200);
    EXPECT_GT(title->drawnFontSize(), 20);
    // Half a unit of slack allows for rounding in the measured size.
    EXPECT_LE(fitted.x, 300.5f);
    EXPECT_LE(fitted.y, 100.5f);
    // Room to spare: the size given is kept.
    title->rectTransform()->sizeDelta = {2000, 400};
    // The result is not needed; the text is measured again in the larger rectangle before its
    // drawn size is read.
    title->preferredSize();
    EXPECT_EQ(title->drawnFontSize(), 200);
}

#include "ads/HouseAdOverlay.h"

#include <cmath>
#include <string>

#include "ads/HouseAdNetwork.h"
#include "framework/SafeAreaTop.h"
#include "framework/UIExtension.h"
#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

const Color kInk = Color::FromBytes(255, 250, 235);
const Color kDark = Color::FromBytes(20, 38, 46);
const Color kGold = Color::FromBytes(255, 205, 70);
const Color kBackdrop = Color::FromBytes(10, 28, 36);
// One colour per creative, for the pieces drawn when its picture is missing.
const Color kTints[3] = {Color::FromBytes(34, 122, 140), Color::FromBytes(112, 76, 158),
                         Color::FromBytes(204, 112, 44)};

// The index wraps, so creative 4 takes colour 1. The cast to an unsigned type keeps the remainder
// within 0 to 2 even for a negative number.
Color Tint(int creative) {
    return kTints[static_cast<std::size_t>(creative) % 3];
}
// Alpha is carried over unscaled, so an opaque colour stays opaque. At k = 0.55 a green of 122
// becomes about 67.
Color Darker(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// None when the picture is not there; the caller draws a plain stand-in.
SpritePtr TryLoad(const std::string& path) {
    // The message is dropped because callers act only on whether the sprite is null.
    std::string error;
    return Sprite::Load(path, 100, &error);
}

// Arguments run name, parent, anchor, pivot, position, size. The anchor is a single point, so
// strips that must span the canvas move anchorMax afterwards.
constexpr auto Element = Extension::CreateRect;

RectTransform* Centred(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    return Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

RectTransform* Filling(const std::string& name, GameObject* parent) {
    RectTransform* rt = Element(name, parent, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rt->Stretch();
    return rt;
}

// Touches are off unless asked for, so decoration does not become a touch target. The banner and
// card roots pass true because their own Button needs the tap.
Image* Fill(RectTransform* rt, Color color, bool catchesTouches = false) {
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = catchesTouches;
    return image;
}

// Slicing keeps the corners at their radius whatever the rectangle's size. A radius of half the
// height gives a pill, as with 28 on the 56-high reward timer.
Image* Rounded(RectTransform* rt, Color color, int radius, bool catchesTouches = false) {
    Image* image = Fill(rt, color, catchesTouches);
    image->sprite = Sprite::Panel(radius);
    image->type = Image::Type::Sliced;
    return image;
}

// White leaves the sprite's own colours unchanged. Button art passes keepShape as false so that it
// stretches to the whole rectangle.
Image* Picture(RectTransform* rt, SpritePtr sprite, bool keepShape = true) {
    Image* image = Fill(rt, Color::white());
    image->sprite = std::move(sprite);
    image->preserveAspect = keepShape;
    return image;
}

// The text goes on the given object itself, so callers with a background pass a child made by
// Filling.
Text* Label(RectTransform* rt, const std::string& text, int size, bool bold, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->bold = bold;
    label->color = color;
    label->alignment = alignment;
    label->raycastTarget = false;
    return label;
}

// The small "Ad" mark every advertisement carries.
void AdBadge(GameObject* parent, Vector2 anchor, Vector2 position, float scale) {
    // The pivot equals the anchor, so position is an inset from that corner: {0, 1} with {36, -48}
    // means 36 in from the left and 48 down from the top.
    RectTransform* badge =
        Element("AdBadge", parent, anchor, {anchor.x, anchor.y}, position, {96 * scale, 56 * scale});
    Rounded(badge, kGold, static_cast<int>(14 * scale));
    Label(Filling("Text", badge->gameObject()), "Ad", static_cast<int>(36 * scale), true, kDark);
}

// Three matching tiles fanned out, the game's own picture of a win.
void TileFan(GameObject* parent, Vector2 centre, float size, int creative) {
    const int types[3][3] = {{3, 3, 3}, {8, 8, 8}, {14, 14, 14}};
    const float angles[3] = {14, 0, -14};
    const float xs[3] = {-0.62f, 0, 0.62f};
    const float ys[3] = {-0.06f, 0.04f, -0.06f};
    // The middle one last, on top.
    for (int i : {0, 2, 1}) {
        const int type = types[creative % 3][i];
        // Offsets are fractions of the tile size. At size 230 the outer tiles sit 142.6 to each
        // side and 13.8 down, the middle one 9.2 up, so the 230-wide tiles overlap like a fan.
        RectTransform* tile =
            Centred("Tile" + std::to_string(i), parent, {centre.x + xs[i] * size, centre.y + ys[i] * size},
                    {size, size * 1.1f});
        tile->transform().localRotationZ = angles[i];
        SpritePtr sprite = TryLoad("sprites/tiles/Tile" + std::to_string(type) + ".png");
        if (sprite)
            Picture(tile, sprite);
        else
            Rounded(tile, kInk, 24);
    }
}

// A pill that looks like the game's main button; the whole banner or card around it answers a tap.
void CallToAction(GameObject* parent, const std::string& text, Vector2 anchor, Vector2 position, Vector2 size,
                  int fontSize) {
    // No Button is added here; the tap is handled by the one on the banner or card root.
    RectTransform* rt = Element("CallToAction", parent, anchor, {0.5f, 0.5f}, position, size);
    if (SpritePtr button = TryLoad("sprites/ui/ButtonNormal.png"))
        Picture(rt, button, false);
    else
        Rounded(rt, Color::FromBytes(92, 184, 72), static_cast<int>(size.y / 2));
    Label(Filling("Text", rt->gameObject()), text, fontSize, true, kInk);
}

Button* RoundButton(const std::string& name, GameObject* parent, const std::string& glyph, Vector2 size) {
    // Anchored to the top right corner, 36 in from both edges. Close and skip share this spot, so
    // only one of them may be active at a time.
    RectTransform* rt = Element(name, parent, {1, 1}, {1, 1}, {-36, -36}, size);
    rt->gameObject()->AddComponent<SafeAreaTop>();
    SpritePtr picture = glyph == "x" ? TryLoad("sprites/ui/ButtonClose.png") : nullptr;
    if (picture) {
        // Picture turns touches off, so they have to be turned on again here or the button would
        // get no taps.
        Picture(rt, picture, false)->raycastTarget = true;
    } else {
        // Half the shorter side rounds the ends fully: 43 for the 210 by 86 skip button, a circle
        // of 55 for a 110 square.
        Rounded(rt, Color::FromBytes(0, 0, 0, 150), static_cast<int>(std::min(size.x, size.y) / 2), true);
        Label(Filling("Text", rt->gameObject()), glyph == "x" ? "\u2715" : glyph, glyph == "x" ? 52 : 40,
              true, kInk);
    }
    return rt->gameObject()->AddComponent<Button>();
}

}  // namespace

HouseAdOverlay* HouseAdOverlay::Create(HouseAdNetwork* network) {
    GameObject* object = GameObject::Create("HouseAds");
    object->DontDestroyOnLoad();
    object->AddComponent<RectTransform>();
    auto* canvas = object->AddComponent<Canvas>();
    canvas->sortingLayerName = "Overlay";
    canvas->sortingOrder = SortingOrder;
    // 0.5625 is 9:16. A narrower screen, such as 1080 by 2400 at 0.45, scales by width and others
    // scale by height, so the fixed-size poster is not cut off on the tighter side.
    canvas->matchWidthOrHeight = Screen::aspect() < 0.5625f ? 0.0f : 1.0f;
    auto* overlay = object->AddComponent<HouseAdOverlay>();
    overlay->network = network;
    return overlay;
}

void HouseAdOverlay::Update() {
    // Repeated every frame so that a resized window or a turned device changes the scaling rule at
    // once.
    if (auto* canvas = GetComponent<Canvas>())
        canvas->matchWidthOrHeight = Screen::aspect() < 0.5625f ? 0.0f : 1.0f;
    // Unscaled time is needed because an open card sets the time scale to 0; with scaled time its
    // countdown would never move.
    if (network) network->Tick(Time::unscaledDeltaTime);
    // Loads and advertisements on screen run on frames; otherwise the loop may sleep.
    if (network && network->Busy()) World::Current().RequestFrameWithin(0, true);
}

// Closing the card here also restores the time scale and the world's input; otherwise destroying
// the overlay under an open card would leave the game frozen.
void HouseAdOverlay::OnDestroy() {
    network = nullptr;
    CloseCard();
}

// The old strip is removed first, so two banners never stack and _banner refers to the newest one.
void HouseAdOverlay::ShowBanner(int creative) {
    HideBanner();
    BuildBanner(creative);
}

void HouseAdOverlay::HideBanner() {
    if (GameObject* banner = _banner.get()) GameObject::Destroy(banner);
    _banner.reset();
}

// Also false when the banner exists but it or a parent is switched off.
bool HouseAdOverlay::bannerVisible() const {
    return _banner && _banner->activeInHierarchy();
}

void HouseAdOverlay::BuildBanner(int creative) {
    const HouseCreative& c = HouseAdNetwork::Creative(creative);
    RectTransform* rt = Element("AdBanner", gameObject(), {0, 0}, {0.5f, 0}, {0, 0}, {0, BannerHeight});
    // The right anchor moves to the far edge. With a width of 0 the strip then spans the whole
    // canvas and keeps its 160 height.
    rt->anchorMax = {1, 0};
    // A banner takes the touches that land on it, like any other control, and a tap opens what it
    // offers.
    Fill(rt, Darker(Tint(creative), 0.55f), true);
    _banner = rt->gameObject();
    GameObject* o = rt->gameObject();
    // The handler captures only the creative's number, so it does not depend on the overlay's
    // state.
    o->AddComponent<Button>()->onClick.AddListener([creative] { HouseAdNetwork::OpenAdvertised(creative); });
    // A card on screen stays above it.
    if (GameObject* card = _card.get()) card->transform().SetAsLastSibling();
    GameObject* badgeOn = o;
    if (SpritePtr picture = TryLoad(c.bannerPicture)) {
        // At the picture's own shape, centred on wide screens, with the badge on its corner.
        const float width =
            picture->rect.height > 0
                ? BannerHeight * static_cast<float>(picture->rect.width) / picture->rect.height
                : 1080;
        // Width follows from the fixed height: a 640 by 100 picture gives 160 * 640 / 100 = 1024.
        // A picture reporting no height falls back to 1080 instead of dividing by zero.
        RectTransform* shown = Element("Picture", o, {0.5f, 0}, {0.5f, 0}, {0, 0}, {width, BannerHeight});
        Picture(shown, picture);
        badgeOn = shown->gameObject();
    } else {
        RectTransform* strip = Element("Edge", o, {0, 1}, {0, 1}, {0, 0}, {0, 6});
        strip->anchorMax = {1, 1};
        Fill(strip, Tint(creative));
        // The icon ends at 28 + 116 = 144, which leaves a gap of 24 before the texts that start at
        // 168.
        RectTransform* icon = Element("Icon", o, {0, 0.5f}, {0, 0.5f}, {28, -2}, {116, 116});
        if (SpritePtr iconPicture = TryLoad(c.iconPicture)) {
            Picture(icon, iconPicture);
        } else {
            Rounded(icon, Tint(creative), 26);
            // At size 44 the turned outer tiles reach about 55 from the centre, just inside the
            // icon's half width of 58.
            TileFan(icon->gameObject(), {0, 0}, 44, creative);
        }
        Label(Element("Headline", o, {0, 0.5f}, {0, 0.5f}, {168, 24}, {560, 56}), c.headline, 38, true, kInk,
              TextAnchor::MiddleLeft);
        Text* body = Label(Element("Body", o, {0, 0.5f}, {0, 0.5f}, {168, -28}, {580, 60}), c.body, 25, false,
                           Color::FromBytes(220, 236, 236), TextAnchor::MiddleLeft);
        body->wrap = true;
        // Long text shrinks from 25 towards 18 to stay within its two-line box beside the button.
        body->bestFit = true;
        body->bestFitMinSize = 18;
        CallToAction(o, c.callToAction, {1, 0.5f}, {-150, -2}, {250, 88}, 32);
    }
    AdBadge(badgeOn, {0, 1}, {6, -12}, 0.55f);
}

void HouseAdOverlay::OpenCard(CardKind kind, int creative, std::function<void()> onClose,
                              std::function<void()> onSkip) {
    // Must come before the new callbacks are stored, since it clears both. It also restores the
    // time scale; otherwise opening a card over another would save 0 as the scale to return to.
    CloseCard();
    _onClose = std::move(onClose);
    _onSkip = std::move(onSkip);
    BuildCard(kind, creative);
    // The game behind a full-screen advertisement stands still and gets no touches, as an app does
    // behind a phone's own advertisement window.
    _timeScaleBefore = Time::timeScale;
    // The saved scale doubles as the mark that a card froze the game, which CloseCard checks
    // before it restores anything.
    Time::timeScale = 0;
    Input::SetWorldInputBlocked(true);
}

void HouseAdOverlay::BuildCard(CardKind kind, int creative) {
    const HouseCreative& c = HouseAdNetwork::Creative(creative);
    const bool rewarded = kind == CardKind::Rewarded;
    RectTransform* root = Filling(rewarded ? "AdRewarded" : "AdInterstitial", gameObject());
    // The card takes every touch: nothing of the game underneath may be played while it is up.
    Fill(root, kBackdrop, true);
    GameObject* o = root->gameObject();
    _card = o;
    // Once the card may be closed, a tap on it closes it and opens what it offers.
    o->AddComponent<Button>()->onClick.AddListener([this, creative] {
        // The close button's active state is the one gate for closing, so a tap before the wait is
        // over or the reward is earned does nothing.
        GameObject* close = _closeButton.get();
        if (!close || !close->activeSelf()) return;
        // The callback is copied before the call, because it may lead to CloseCard, which clears
        // _onClose while the function would still be running.
        if (auto done = _onClose) done();
        HouseAdNetwork::OpenAdvertised(creative);
    });

    if (SpritePtr picture = TryLoad(c.cardPicture)) {
        // The picture keeps its shape, so the backdrop shows wherever the screen's shape differs.
        Picture(Filling("Picture", o), picture);
    } else {
        RectTransform* poster = Centred("Poster", o, {0, -20}, {960, 1560});
        Rounded(poster, Tint(creative), 56);
        GameObject* p = poster->gameObject();
        RectTransform* glow = Centred("Glow", p, {0, 250}, {640, 640});
        Fill(glow, Color(1, 1, 1, 0.16f))->sprite = Sprite::Shape(320, 320, 100, 160);
        TileFan(glow->gameObject(), {0, 0}, 230, creative);
        Label(Centred("Logo", p, {0, 670}, {860, 90}), "Brindlemoor", 60, true, kInk);
        Text* headline = Label(Centred("Headline", p, {0, -180}, {860, 220}), c.headline, 84, true, kInk);
        headline->wrap = true;
        headline->bestFit = true;
        headline->bestFitMinSize = 48;
        Text* body = Label(Centred("Body", p, {0, -380}, {820, 170}), c.body, 44, false,
                           Color::FromBytes(236, 246, 244));
        body->wrap = true;
        body->bestFit = true;
        body->bestFitMinSize = 30;
        CallToAction(p, c.callToAction, {0.5f, 0.5f}, {0, -610}, {560, 140}, 54);
    }
    AdBadge(o, {0, 1}, {36, -48}, 1.0f);
    // The card's controls and marks stay clear of a tall phone's notch; its picture fills the screen.
    for (Transform* child : o->transform().children())
        if (child->gameObject()->name == "AdBadge") child->gameObject()->AddComponent<SafeAreaTop>();

    // Each kind of card builds only some of these parts. Clearing them all lets the setters skip
    // what this card lacks instead of reaching parts of an earlier one.
    _closeButton.reset();
    _closeCountdown.reset();
    _skipButton.reset();
    _rewardText.reset();
    _rewardFill.reset();
    _closeCountdownText.reset();

    Button* close = RoundButton("CloseAd", o, "x", {110, 110});
    close->onClick.AddListener([this] {
        if (auto done = _onClose) done();
    });
    // Hidden until SetInterstitialCloseIn or SetRewardedProgress shows it, which also makes a tap
    // on the card count.
    close->gameObject()->SetActive(false);
    _closeButton = close->gameObject();

    if (!rewarded) {
        // Same corner, inset and size as the close button, so one replaces the other in place.
        RectTransform* countdown = Element("CloseIn", o, {1, 1}, {1, 1}, {-36, -36}, {110, 110});
        countdown->gameObject()->AddComponent<SafeAreaTop>();
        Rounded(countdown, Color::FromBytes(0, 0, 0, 150), 55);
        _closeCountdownText = Label(Filling("Text", countdown->gameObject()), "", 48, true, kInk);
        _closeCountdown = countdown->gameObject();
        return;
    }

    // The badge ends at 36 + 96 = 132, so starting at 156 leaves a gap of 24.
    RectTransform* timer = Element("RewardTimer", o, {0, 1}, {0, 1}, {156, -48}, {420, 56});
    timer->gameObject()->AddComponent<SafeAreaTop>();
    Rounded(timer, Color::FromBytes(0, 0, 0, 150), 28);
    _rewardText = Label(Filling("Text", timer->gameObject()), "", 32, true, kInk);

    Button* skip = RoundButton("SkipAd", o, "Skip \u25B8", {210, 86});
    // Only reports the skip; as with closing, the copy stays valid if the callback clears _onSkip.
    skip->onClick.AddListener([this] {
        if (auto skipped = _onSkip) skipped();
    });
    _skipButton = skip->gameObject();

    RectTransform* bar = Element("Progress", o, {0, 0}, {0.5f, 0}, {0, 0}, {0, 14});
    bar->anchorMax = {1, 0};
    Fill(bar, Color::FromBytes(0, 0, 0, 160));
    Image* fill = Fill(Filling("Fill", bar->gameObject()), kGold);
    fill->type = Image::Type::Filled;
    fill->fillAmount = 0;
    _rewardFill = fill;
}

void HouseAdOverlay::SetInterstitialCloseIn(float seconds) {
    const bool closable = seconds <= kTimeEpsilon;
    if (GameObject* close = _closeButton.get()) close->SetActive(closable);
    if (GameObject* countdown = _closeCountdown.get()) countdown->SetActive(!closable);
    // Rounded up, so 2.3 seconds reads 3 and the last part of a second still reads 1 rather than
    // 0.
    if (Text* text = _closeCountdownText.get())
        text->text = std::to_string(static_cast<int>(std::ceil(seconds)));
}

void HouseAdOverlay::SetRewardedProgress(float remaining, float total, bool earned) {
    if (Text* text = _rewardText.get()) {
        // Taking off a thousandth before rounding up stops float error from adding a second:
        // 5.0004 left reads 5, not 6.
        text->text =
            earned ? "Reward earned!"
                   : "Reward in " + std::to_string(static_cast<int>(std::ceil(remaining - 1e-3f))) + " s";
        text->color = earned ? kGold : kInk;
    }
    // With 12 of 30 seconds left the bar stands at 0.6. A total of 0 shows a full bar instead of
    // dividing by zero.
    if (Image* fill = _rewardFill.get()) fill->fillAmount = total > 0 ? 1 - remaining / total : 1;
    // Skip and close share a corner, so they are always switched in opposite directions.
    if (GameObject* skip = _skipButton.get()) skip->SetActive(!earned);
    if (GameObject* close = _closeButton.get()) close->SetActive(earned);
}

void HouseAdOverlay::CloseCard() {
    // Empty when no card froze the game, so a call without an open card leaves the time scale and
    // input block alone.
    if (_timeScaleBefore) {
        Time::timeScale = *_timeScaleBefore;
        _timeScaleBefore.reset();
        Input::SetWorldInputBlocked(false);
    }
    if (GameObject* card = _card.get()) GameObject::Destroy(card);
    _card.reset();
    // Callbacks are dropped without being called; closing from code does not count as the player
    // closing or skipping.
    _onClose = nullptr;
    _onSkip = nullptr;
}

bool HouseAdOverlay::cardOpen() const {
    return static_cast<bool>(_card);
}

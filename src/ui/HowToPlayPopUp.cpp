/*
 * Plays two looping picture demos, one of picking tiles into the tray and one of the three
 * boosters. Wire finds the parts of each demo, remembers where the layout put them and writes the
 * whole show as timed entries on a director, so nothing is decided while it plays. The entry at
 * time 0 puts the parts back, which is what lets a pass begin again after tiles have moved, shrunk
 * or changed picture. Init starts the directors and Close stops them. The entries hold copies of
 * the parts, since they run after Wire has returned.
 */
#include "ui/HowToPlayPopUp.h"

#include <array>
#include <cmath>
#include <memory>
#include <optional>

#include "platform/engine/Tween.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/PlayableDirector.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/NormalButton.h"

namespace {

// One moving part of a demo: where the layout put it, which it goes back to at every start.
struct Actor {
    Ref<RectTransform> rt;
    Ref<Image> image;
    Vector2 home;
    SpritePtr homeSprite;

    // Undoes a whole pass: place, size and picture. Tiles that vanished are left at scale 0, so
    // without this they would be missing from the second pass on.
    void Reset() const {
        RectTransform* r = rt.get();
        if (!r) return;
        r->anchoredPosition = home;
        r->transform().localScale = Vector3::one();
        if (Image* i = image.get()) {
            i->sprite = homeSprite;
            i->color.a = 1;
        }
    }
};

// A path without a RectTransform gives an actor with an empty rt, which Reset, MoveTo, ScaleTo and
// Tap pass over. The home place and picture are read here, so this has to run before any animation
// changes them.
Actor Find(LayoutRefs& refs, const std::string& path) {
    Actor a;
    if (auto* rt = refs.Get<RectTransform>(path)) {
        a.rt = rt;
        a.home = rt->anchoredPosition;
        if (auto* image = rt->gameObject()->GetComponent<Image>()) {
            a.image = image;
            a.homeSprite = image->sprite;
        }
    }
    return a;
}

// The animations run while the game may be paused behind the pop-up: real time throughout.
Tween* Unscaled(Tween* t) {
    return t ? t->SetUpdate(true) : nullptr;
}

Tween* MoveTo(const Actor& a, Vector2 to, float duration, Ease ease = Ease::OutCubic) {
    Ref<RectTransform> rt = a.rt;
    if (!rt) return nullptr;
    // The starting place is read at the first step and not when the tween is made, so the move
    // sets out from wherever the part is then. The shared pointer lets copies of the callback use
    // the same start.
    auto from = std::make_shared<std::optional<Vector2>>();
    return Unscaled(Tweens::Value(rt.get(), 0, 1, duration, [rt, from, to](float t) {
                        RectTransform* r = rt.get();
                        if (!r) return;
                        if (!*from) *from = r->anchoredPosition;
                        r->anchoredPosition = **from + (to - **from) * t;
                    })->SetEase(ease));
}

Tween* ScaleTo(const Actor& a, float scale, float duration, Ease ease = Ease::OutCubic) {
    RectTransform* r = a.rt.get();
    if (!r) return nullptr;
    return Unscaled(Tweens::Scale(r->gameObject(), {scale, scale, 1}, duration)->SetEase(ease));
}

// A finger's tap: down and back up.
Tween* Tap(const Actor& hand) {
    Ref<RectTransform> rt = hand.rt;
    if (!rt) return nullptr;
    return Unscaled(Tweens::Value(rt.get(), 0, 1, 0.27f, [rt](float t) {
        // Half a sine wave: full size at 0, 0.8 of it at 0.5 and full again at 1, so one tween
        // does both the press and the lift.
        const float k = 1 - 0.2f * std::sin(3.14159265f * t);
        if (RectTransform* r = rt.get()) r->transform().localScale = {k, k, 1};
    }));
}

// The hand's fingertip sits up and left of its picture's centre; this puts the tip on a spot.
Vector2 HandAt(Vector2 target) {
    // For a tile at (100, 200) the hand goes to (116, 145).
    return target + Vector2{16, -55};
}

void Say(const Ref<Text>& caption, const char* words) {
    if (Text* t = caption.get()) t->text = words;
}

}  // namespace

void HowToPlayPopUp::Wire(LayoutRefs& refs) {
    // Picking, the tray and a triple.
    {
        const std::string at = "Panel/PlayDemo/";
        auto* director = refs.Object("Panel/PlayDemo")
                             ? refs.Object("Panel/PlayDemo")->AddComponent<PlayableDirector>()
                             : nullptr;
        std::array<Actor, 5> tiles;
        for (std::size_t i = 0; i < tiles.size(); ++i)
            tiles[i] = Find(refs, at + "Board/Tile" + std::to_string(i));
        const Actor tray = Find(refs, at + "Tray");
        const Actor hand = Find(refs, at + "Hand");
        Ref<Text> caption = refs.Get<Text>(at + "Caption");
        if (director) {
            director->unscaledTime = true;
            director->extrapolationMode = PlayableDirector::WrapMode::Loop;
            // Seven wells across the tray's picture, each about an eighth of its width apart.
            const float well = tray.rt ? tray.rt->sizeDelta.x * 0.1295f : 96;
            auto slot = [tray, well](int k) {
                // Slot 3 is the tray's middle, so slot 0 lies three wells to its left. With a tray
                // 800 wide a well is 103.6, and slot 0 is 310.8 left of the tray's home.
                return tray.home + Vector2{(static_cast<float>(k) - 3) * well, 6};
            };
            TimelineAsset& tl = director->playableAsset;
            tl.duration = 9.0f;
            tl.Call(0, [tiles, hand, caption] {
                for (const Actor& t : tiles) t.Reset();
                hand.Reset();
                Say(caption, "Tap a tile that nothing covers");
            });
            // Tiles 0, 1 and 3 are alike; 2 and 4 are not.
            const int picks[] = {0, 2, 1, 3, 4};
            // The slot each pick lands in, at that moment. Tile 2 lands in slot 1, is moved to 2
            // and then 3 as the alike tiles arrive, and is back in slot 0 when tile 4 lands in
            // slot 1.
            const int slots[] = {0, 1, 1, 2, 1};
            float t = 0.5f;
            for (int n = 0; n < 5; ++n) {
                const Actor tile = tiles[static_cast<std::size_t>(picks[n])];
                // Each round runs hand, tap, flight. With t at 0.5 the hand arrives at 0.95, taps
                // at 1.05, and the tile flies from 1.15 to 1.45, just as the first round's new
                // caption appears.
                tl.Start(t, [hand, tile] { return MoveTo(hand, HandAt(tile.home), 0.45f); });
                tl.Start(t + 0.55f, [hand] { return Tap(hand); });
                tl.Start(t + 0.65f, [tile, to = slot(slots[n])] { return MoveTo(tile, to, 0.3f); });
                if (n == 2) {
                    // Tile 1 lands beside its twin: the unlike one moves over.
                    const Actor other = tiles[2];
                    tl.Start(t + 0.65f, [other, to = slot(2)] { return MoveTo(other, to, 0.2f); });
                }
                if (n == 0) tl.Call(t + 0.95f, [caption] { Say(caption, "It flies into the tray"); });
                if (n == 2) tl.Call(t + 0.95f, [caption] { Say(caption, "Alike tiles sit side by side"); });
                if (n == 3) {
                    // Tile 3 joins its pair, pushing the unlike one right, and the three leave.
                    const Actor other = tiles[2];
                    tl.Start(t + 0.65f, [other, to = slot(3)] { return MoveTo(other, to, 0.2f); });
                    tl.Call(t + 1.0f, [caption] { Say(caption, "Three alike vanish!"); });
                    // They shrink only after the last has landed: with t at 4.1, tile 3 lands at
                    // 5.05, the three shrink from 5.45 to 5.8, and tile 2 slides to slot 0 at 5.9.
                    for (int k : {0, 1, 3})
                        tl.Start(t + 1.35f, [tile = tiles[static_cast<std::size_t>(k)]] {
                            return ScaleTo(tile, 0, 0.35f, Ease::InCubic);
                        });
                    tl.Start(t + 1.8f, [other, to = slot(0)] { return MoveTo(other, to, 0.25f); });
                    // Makes room for the vanishing: the last pick starts at 6.3 and not 5.3, after
                    // tile 2 has settled in slot 0 at 6.15.
                    t += 1.0f;
                }
                t += 1.2f;
            }
            // After the five rounds t is 7.5, so this caption comes at 7.9 and stays until the
            // pass ends at 9.
            tl.Call(t + 0.4f,
                    [caption] { Say(caption, "Two wait in the tray; it holds seven, so leave room"); });
            _howToPlayAnimations.emplace_back(director);
        }
    }
    // The three boosters.
    {
        const std::string at = "Panel/BoosterDemo/";
        auto* director = refs.Object("Panel/BoosterDemo")
                             ? refs.Object("Panel/BoosterDemo")->AddComponent<PlayableDirector>()
                             : nullptr;
        std::array<Actor, 3> buttons = {Find(refs, at + "Boosters/Rewind"), Find(refs, at + "Boosters/Hint"),
                                        Find(refs, at + "Boosters/Reload")};
        std::array<Actor, 4> board;
        for (std::size_t i = 0; i < board.size(); ++i)
            board[i] = Find(refs, at + "Tiles/Tile" + std::to_string(i));
        std::array<Actor, 2> inTray = {Find(refs, at + "Tiles/TrayTile0"),
                                       Find(refs, at + "Tiles/TrayTile1")};
        const Actor hand = Find(refs, at + "Hand");
        Ref<Text> caption = refs.Get<Text>(at + "Caption");
        // Pictures the reload deals onto the board.
        std::array<SpritePtr, 4> shuffled;
        // Each place takes the picture of the next, and the last takes the first's. Only entries 2
        // and 3 are dealt below, because board tiles 0 and 1 have vanished by the time of the
        // reload.
        for (std::size_t i = 0; i < shuffled.size(); ++i)
            shuffled[i] = board[(i + 1) % board.size()].homeSprite;
        if (director) {
            director->unscaledTime = true;
            director->extrapolationMode = PlayableDirector::WrapMode::Loop;
            TimelineAsset& tl = director->playableAsset;
            tl.duration = 9.0f;
            tl.Call(0, [buttons, board, inTray, hand, caption] {
                for (const Actor& a : buttons) a.Reset();
                for (const Actor& a : board) a.Reset();
                for (const Actor& a : inTray) a.Reset();
                hand.Reset();
                Say(caption, "Rewind takes the last tile back");
            });
            // The button swells from t + 0.55 to t + 0.67 and shrinks from t + 0.7, so its two
            // scalings never overlap. What the booster does is timed 0.7 after the press begins:
            // 1.2 for the press at 0.5, 3.4 for 2.7 and 5.9 for 5.2.
            auto press = [&](float t, const Actor& button) {
                tl.Start(t, [hand, button] { return MoveTo(hand, HandAt(button.home), 0.45f); });
                tl.Start(t + 0.55f, [hand] { return Tap(hand); });
                tl.Start(t + 0.55f, [button] { return ScaleTo(button, 1.15f, 0.12f); });
                tl.Start(t + 0.7f, [button] { return ScaleTo(button, 1, 0.15f); });
            };
            // Rewind: the second tray tile goes back to where it came from, the empty spot on the board.
            press(0.5f, buttons[0]);
            tl.Start(1.2f, [tile = inTray[1], to = board[3].home + Vector2{140, -20}] {
                return MoveTo(tile, to, 0.3f);
            });
            // Hint: the two alike board tiles join the one in the tray, and the three vanish.
            tl.Call(2.5f, [caption] { Say(caption, "A hint makes a triple for you"); });
            press(2.7f, buttons[1]);
            // slot1 is the place the rewind has freed, and slot2 lies one equal step further: tray
            // tiles at x 0 and 100 give 200. The homes are used because tray tile 1 is on the
            // board when the hint plays.
            const Vector2 slot1 = inTray[1].home, slot2 = inTray[1].home + (inTray[1].home - inTray[0].home);
            tl.Start(3.4f, [tile = board[0], slot1] { return MoveTo(tile, slot1, 0.3f); });
            tl.Start(3.5f, [tile = board[1], slot2] { return MoveTo(tile, slot2, 0.3f); });
            for (const Actor& a : {inTray[0], board[0], board[1]})
                tl.Start(4.1f, [a] { return ScaleTo(a, 0, 0.35f, Ease::InCubic); });
            // Reload: the board's tiles turn over and come back as other pictures.
            tl.Call(5.0f, [caption] { Say(caption, "Reload shuffles the tiles on the board"); });
            press(5.2f, buttons[2]);
            for (std::size_t i = 2; i < board.size(); ++i) {
                const Actor tile = board[i];
                tl.Start(5.9f, [tile] { return ScaleTo(tile, 0.05f, 0.2f, Ease::InCubic); });
                // The picture changes as the shrinking ends, 5.9 + 0.2 = 6.1, when the tile is too
                // small for the change to show; growing starts at the same moment.
                tl.Call(6.1f, [tile, sprite = shuffled[i]] {
                    if (Image* image = tile.image.get()) image->sprite = sprite;
                });
                tl.Start(6.1f, [tile] { return ScaleTo(tile, 1, 0.25f, Ease::OutBack); });
            }
            // The rewound tile now lies on the board, so the reload turns it over too, 0.2 seconds
            // after the others. It gets the same picture as board tile 3, the one board tile 0
            // started with.
            tl.Start(6.1f, [tile = inTray[1]] { return ScaleTo(tile, 0.05f, 0.2f, Ease::InCubic); });
            tl.Call(6.3f, [tile = inTray[1], sprite = shuffled[3]] {
                if (Image* image = tile.image.get()) image->sprite = sprite;
            });
            tl.Start(6.3f, [tile = inTray[1]] { return ScaleTo(tile, 1, 0.25f, Ease::OutBack); });
            tl.Call(7.2f, [caption] { Say(caption, "Win levels and open chests for more boosters"); });
            _howToPlayAnimations.emplace_back(director);
        }
    }
    if (auto* close = refs.Get<NormalButton>("Panel/Close")) {
        Ref<HowToPlayPopUp> self(this);
        close->onClick().AddListener([self] {
            if (self) self->Close();
        });
    }
}

void HowToPlayPopUp::Init(BaseScene* scene) {
    PopUp::Init(scene);
    for (const auto& animation : _howToPlayAnimations)
        if (PlayableDirector* d = animation.get()) d->Play();
}

void HowToPlayPopUp::Close() {
    // A second call while the pop-up is already hiding changes nothing; the first has stopped the
    // demos and begun the closing.
    if (IsHiding()) return;
    for (const auto& animation : _howToPlayAnimations)
        if (PlayableDirector* d = animation.get()) d->Stop();
    PopUp::Close();
}

/*
 * Keeps a view for each tile standing in the tray and turns the play's reports into slides,
 * drawing orders, sounds and tints. InsertATileGUI enters a view under its tile id;
 * DestroyTilesCombo and RewindATile take it out at once, before its animation is over. Questions
 * about the tray's contents are answered from the play, so they can be ahead of what the screen
 * shows. Delayed steps run in a sequence tied to this component and hold Refs, which they test
 * again when their time comes.
 */
#include "board_view/TileStackGUI.h"

#include "board_view/GameplayDefinition.h"
#include "board_view/GameplayManager.h"
#include "board_view/TileGUI.h"
#include "framework/EventManager.h"
#include "framework/SoundManager.h"
#include "platform/engine/Tween.h"

namespace {
// Null when there is no manager or it has no play; the tray then counts as empty and not full.
const PlayState* CurrentPlay() {
    const GameplayManager* gameplay = GameplayManager::Existing();
    return gameplay ? gameplay->Play() : nullptr;
}
}  // namespace

std::vector<TileType> TileStackGUI::TileTypes() const {
    const PlayState* play = CurrentPlay();
    return play ? TileStackRules::TileTypes(play->tray) : std::vector<TileType>{};
}

bool TileStackGUI::IsFull() const {
    const PlayState* play = CurrentPlay();
    return play && TileStackRules::IsFull(play->tray);
}

bool TileStackGUI::IsEmpty() const {
    const PlayState* play = CurrentPlay();
    return !play || TileStackRules::IsEmpty(play->tray);
}

Vector3 TileStackGUI::SlotPosition(int k) const {
    // A slot number outside the tray falls back to the first slot, which keeps the table lookup in
    // range.
    if (k < 0 || k >= GameDefinition::TileStackSize) k = 0;
    return transform().TransformPoint(
        GameplayDefinition::InStackLocalTilePositions[static_cast<std::size_t>(k)]);
}

TileGUI* TileStackGUI::View(TileId id) const {
    auto it = _views.find(id);
    // Null has two causes: the id was never entered or was taken out, or its view has since been
    // destroyed.
    return it == _views.end() ? nullptr : it->second.get();
}

std::vector<TileGUI*> TileStackGUI::TileGUIs() const {
    std::vector<TileGUI*> views;
    if (const PlayState* play = CurrentPlay())
        for (TileId id : play->TrayTiles())
            if (TileGUI* v = View(id)) views.push_back(v);
    // Tiles without a live view are skipped, so an index into this list need not equal the slot
    // number.
    return views;
}

void TileStackGUI::MoveSlowInsideStack(const happening::Shifted& shifted) {
    if (TileGUI* v = View(shifted.tile)) v->MoveSlowInsideStack(SlotPosition(shifted.toSlot));
}

void TileStackGUI::InsertATileGUI(TileGUI* tileGUI, const happening::Picked& picked) {
    tileGUI->transform().SetParent(&transform(), true);
    // Entered before the loop, so that the new tile is found too when picked.stacked names it.
    _views[picked.tile] = tileGUI;
    std::vector<TileGUI*> stacked;
    for (TileId id : picked.stacked)
        if (TileGUI* v = View(id)) stacked.push_back(v);
    SetTileOrderLayers(stacked);
}

void TileStackGUI::DestroyTilesCombo(const happening::Triple& triple) {
    std::vector<Ref<TileGUI>> combo;
    // Drops views that have finished vanishing, so the list does not grow over a level.
    std::erase_if(_leaving, [](const Ref<TileGUI>& r) { return !r || !r->OwnerTile(); });
    for (TileId id : triple.tiles) {
        // Both lookups must come before the erase, after which View gives null for this id. The
        // copy in _leaving lets Reset reach a tile that is still vanishing.
        combo.emplace_back(View(id));
        _leaving.emplace_back(View(id));
        _views.erase(id);
    }
    std::vector<std::pair<Ref<TileGUI>, int>> moved;
    for (const happening::Shifted& m : triple.closing) moved.emplace_back(View(m.tile), m.toSlot);
    Ref<TileStackGUI> self(this);
    // The second delay counts from the vanishing, not from the match: with delays of 0.2 and 0.1
    // the gap would start to close at 0.3. Naming this component as the target lets Reset stop
    // both steps.
    Tweens::NewSequence(this)
        ->AppendInterval(GameplayDefinition::DestroyTilesComboDelayTime)
        ->AppendCallback([self, combo] {
            if (self) self->VanishTilesCombo(combo);
        })
        ->AppendInterval(GameplayDefinition::RearrangeTileStackDelayTime)
        ->AppendCallback([self, moved] {
            if (self) self->RearrangeTileStack(moved);
        });
}

void TileStackGUI::ShowFullTray() {
    SoundManager* sound = SoundManager::Instance();
    sound->PlaySound(sound->loseLevelSFXClip, 1.0f);
}

void TileStackGUI::SetTileOrderLayers(const std::vector<TileGUI*>& views) {
    std::vector<int32_t> orders;
    for (TileGUI* v : views) orders.push_back(v->CurrentSortingOrder());
    const int numberOfTiles = GameplayManager::Instance()->CurrentLevel().numberOfTiles;
    const auto raised = TileStackRules::SetTileOrderLayers(orders, numberOfTiles);
    // Relies on the raised orders coming back in the same sequence as the views they were read
    // from.
    for (std::size_t k = 0; k < views.size(); ++k) views[k]->SetSortingOrder(raised[k]);
}

void TileStackGUI::VanishTilesCombo(const std::vector<Ref<TileGUI>>& comboTileGUIs) {
    Vector3 middle{};
    int count = 0;
    for (const auto& ref : comboTileGUIs)
        if (TileGUI* v = ref.get()) {
            const Vector3 p = v->transform().position();
            middle = {middle.x + p.x, middle.y + p.y, middle.z + p.z};
            ++count;
            v->Disappear();
        }
    // The middle is taken over the views still alive: two left at x 1 and 2 give 1.5. With none
    // left there is no division and no mark, but the event and the sound below still go out.
    if (count > 0 && onTilesComboDestroyed)
        onTilesComboDestroyed({middle.x / static_cast<float>(count), middle.y / static_cast<float>(count),
                               middle.z / static_cast<float>(count)});
    EventManager::Invoke<GameEventType::WinTilesCombo>();
    SoundManager* sound = SoundManager::Instance();
    sound->PlaySound(sound->winComboSFXClip, 1.0f);
}

// The lookup by slotIndex finds the view just while _views still holds it, which is how a tile
// taken out by RewindATile is recognised.
void TileStackGUI::RearrangeTileStack(const std::vector<std::pair<Ref<TileGUI>, int>>& comboMovedTiles) {
    // A tile rewound since the triple was found has left the tray; sliding it would pull it back
    // into a slot while the board holds it.
    for (const auto& [ref, slot] : comboMovedTiles)
        if (TileGUI* v = ref.get(); v && v->OwnerTile() && View(v->slotIndex) == v)
            v->MoveQuickInsideStack(SlotPosition(slot));
}

void TileStackGUI::FadeInTiles() {
    for (TileGUI* v : TileGUIs()) v->FadeIn();
}

TileGUI* TileStackGUI::RewindATile(const happening::Rewound& rewound, std::function<void()> onPlacedOnBoard) {
    // Fetched before the erase, which would hide it. If the view is already gone, null is returned
    // and onPlacedOnBoard is not called.
    TileGUI* tile = View(rewound.tile);
    _views.erase(rewound.tile);
    if (tile) tile->MoveToBoard(std::move(onPlacedOnBoard));
    return tile;
}

void TileStackGUI::ReviveTiles() {
    for (TileGUI* v : TileGUIs()) v->FadeOut();
}

void TileStackGUI::Reset() {
    // A view without a tile has already been through Destroy; calling it again would return its
    // object to the pool twice.
    for (const auto& [id, ref] : _views)
        if (TileGUI* v = ref.get(); v && v->OwnerTile()) v->Destroy();
    for (const auto& ref : _leaving)
        if (TileGUI* v = ref.get(); v && v->OwnerTile()) v->Destroy();
    _leaving.clear();
    _views.clear();
    // Nothing left to vanish or slide for the tray that was emptied.
    Tweens::Kill(this);
}

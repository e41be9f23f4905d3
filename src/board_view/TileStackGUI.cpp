#include "board_view/TileStackGUI.h"

#include "board_view/GameplayDefinition.h"
#include "board_view/GameplayManager.h"
#include "board_view/TileGUI.h"
#include "framework/EventManager.h"
#include "framework/SoundManager.h"
#include "platform/engine/Tween.h"

Vector3 TileStackGUI::SlotPosition(int k) const {
    return transform().TransformPoint(
        GameplayDefinition::InStackLocalTilePositions[static_cast<std::size_t>(k)]);
}

StackSlotPositions TileStackGUI::World() const {
    StackSlotPositions world{};
    for (int k = 0; k < GameDefinition::TileStackSize; ++k)
        world[static_cast<std::size_t>(k)] = SlotPosition(k);
    return world;
}

TileGUI* TileStackGUI::View(StackTileId id) const {
    auto it = _views.find(id);
    return it == _views.end() ? nullptr : it->second.get();
}

std::vector<TileGUI*> TileStackGUI::TileGUIs() const {
    std::vector<TileGUI*> views;
    for (const auto& slot : _slots.slots) {
        if (!slot) break;
        if (TileGUI* v = View(slot->id)) views.push_back(v);
    }
    return views;
}

TileStackData TileStackGUI::GetNextTileStackData(TileGUI* tileGUI) {
    auto next = TileStackRules::GetNextTileStackData(_slots, tileGUI->OwnerTile()->TileType(), World());
    for (const SlotShift& shift : next.shifts)
        if (TileGUI* v = View(shift.tile)) v->MoveSlowInsideStack(shift.toPosition);
    return next.tileStackData;
}

void TileStackGUI::InsertATileGUI(TileGUI* tileGUI, int insertedIndex) {
    tileGUI->transform().SetParent(&transform(), true);
    _views[tileGUI->slotIndex] = tileGUI;
    auto inserted = TileStackRules::InsertATileGUI(
        _slots, {tileGUI->slotIndex, tileGUI->OwnerTile()->TileType()}, insertedIndex, World());
    std::vector<TileGUI*> stacked;
    for (StackTileId id : inserted.stacked)
        if (TileGUI* v = View(id)) stacked.push_back(v);
    SetTileOrderLayers(stacked);
    if (inserted.combo) {
        std::vector<Ref<TileGUI>> combo;
        std::erase_if(_leaving, [](const Ref<TileGUI>& r) { return !r || !r->OwnerTile(); });
        for (StackTileId id : inserted.combo->comboTileGUIs) {
            combo.emplace_back(View(id));
            _leaving.emplace_back(View(id));
            _views.erase(id);
        }
        std::vector<std::pair<Ref<TileGUI>, Vector3>> moved;
        for (const ComboMovedTile& m : inserted.combo->comboMovedTiles)
            moved.emplace_back(View(m.movedTileGUI), m.moveToPosition);
        Ref<TileStackGUI> self(this);
        Tweens::NewSequence(this)
            ->AppendInterval(GameplayDefinition::DestroyTilesComboDelayTime)
            ->AppendCallback([self, combo] {
                if (self) self->DestroyTilesCombo(combo);
            })
            ->AppendInterval(GameplayDefinition::RearrangeTileStackDelayTime)
            ->AppendCallback([self, moved] {
                if (self) self->RearrangeTileStack(moved);
            });
        return;
    }
    if (inserted.isFull) {
        GameplayManager::Instance()->DecideLevel();
        SoundManager* sound = SoundManager::Instance();
        sound->PlaySound(sound->loseLevelSFXClip, 1.0f);
        Ref<TileStackGUI> self(this);
        Tweens::DelayedCall(
            GameplayDefinition::FadeTileStackDelayTime,
            [self] {
                if (self) self->FadeInTiles();
            },
            this);
    }
}

void TileStackGUI::SetTileOrderLayers(const std::vector<TileGUI*>& views) {
    std::vector<int32_t> orders;
    for (TileGUI* v : views) orders.push_back(v->CurrentSortingOrder());
    const int numberOfTiles = GameplayManager::Instance()->CurrentLevel().numberOfTiles;
    const auto raised = TileStackRules::SetTileOrderLayers(orders, numberOfTiles);
    for (std::size_t k = 0; k < views.size(); ++k) views[k]->SetSortingOrder(raised[k]);
}

void TileStackGUI::DestroyTilesCombo(const std::vector<Ref<TileGUI>>& comboTileGUIs) {
    Vector3 middle{};
    int count = 0;
    for (const auto& ref : comboTileGUIs)
        if (TileGUI* v = ref.get()) {
            const Vector3 p = v->transform().position();
            middle = {middle.x + p.x, middle.y + p.y, middle.z + p.z};
            ++count;
            v->Disappear();
        }
    if (count > 0 && onTilesComboDestroyed)
        onTilesComboDestroyed({middle.x / static_cast<float>(count), middle.y / static_cast<float>(count),
                               middle.z / static_cast<float>(count)});
    EventManager::Invoke<GameEventType::WinTilesCombo>();
    SoundManager* sound = SoundManager::Instance();
    sound->PlaySound(sound->winComboSFXClip, 1.0f);
}

void TileStackGUI::RearrangeTileStack(const std::vector<std::pair<Ref<TileGUI>, Vector3>>& comboMovedTiles) {
    // A tile rewound since the triple was found has left the tray; sliding it would pull it back
    // into a slot while the board holds it.
    for (const auto& [ref, position] : comboMovedTiles)
        if (TileGUI* v = ref.get(); v && v->OwnerTile() && View(v->slotIndex) == v)
            v->MoveQuickInsideStack(position);
}

void TileStackGUI::FadeInTiles() {
    for (TileGUI* v : TileGUIs()) v->FadeIn();
    Tweens::DelayedCall(
        GameplayDefinition::FadeTileStackDelayTime, [] { EventManager::Invoke<GameEventType::LoseLevel>(); },
        this);
}

TileGUI* TileStackGUI::RewindATile(std::function<void()> onPlacedOnBoard) {
    auto rewound = TileStackRules::RewindATile(_slots, World());
    if (!rewound) return nullptr;
    for (const SlotShift& shift : rewound->shifts)
        if (TileGUI* v = View(shift.tile)) v->MoveSlowInsideStack(shift.toPosition);
    TileGUI* tile = View(rewound->tile);
    _views.erase(rewound->tile);
    if (tile) tile->MoveToBoard(std::move(onPlacedOnBoard));
    return tile;
}

void TileStackGUI::ReviveTiles() {
    for (TileGUI* v : TileGUIs()) v->FadeOut();
}

void TileStackGUI::Reset() {
    for (TileGUI* v : TileGUIs()) v->Destroy();
    for (const auto& ref : _leaving)
        if (TileGUI* v = ref.get(); v && v->OwnerTile()) v->Destroy();
    _leaving.clear();
    TileStackRules::Reset(_slots);
    _views.clear();
    // Nothing left to vanish, fade or announce for the tray that was emptied.
    Tweens::Kill(this);
}

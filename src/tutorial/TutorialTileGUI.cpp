/*
 * Gates a tile view on its tile's pickability flag, which two broadcast events switch on and off.
 * Highlighting and picking pass that gate before they reach TileGUI, and a pick that goes through
 * is followed by the event of its tutorial level. First-level tiles also get a fixed offset on
 * their sorting order. Awake and Destroy must stay paired, since the listeners are registered with
 * this object's pointer.
 */
#include "tutorial/TutorialTileGUI.h"

#include "board_view/GameplayDefinition.h"
#include "board_view/GameplayManager.h"
#include "framework/EventManager.h"

void TutorialTileGUI::Awake() {
    TileGUI::Awake();
    EventManager::AddListener<TutorialEventType::EnableTilePickability>(
        this, &TutorialTileGUI::OnEnableTilePickability);
    EventManager::AddListener<TutorialEventType::DisableTilePickability>(
        this, &TutorialTileGUI::OnDisableTilePickability);
}

bool TutorialTileGUI::Enabled() const {
    // Null when the owner is missing or is no TutorialTile; such a view counts as disabled and can
    // be neither highlighted nor picked.
    const TutorialTile* tile = OwnerTutorialTile();
    return tile && tile->IsPickabilityEnabled();
}

bool TutorialTileGUI::IsLesson() const {
    const TutorialTile* tile = OwnerTutorialTile();
    return tile && tile->TutorialTileLevel() == TutorialTileLevel::TutorialLevel1;
}

void TutorialTileGUI::SetOriginalSortingOrder(int sortingOrder) {
    // The offset depends on the flag at the time of the call; the two event handlers below do not
    // set the order again.
    if (IsLesson() && Enabled()) sortingOrder += GameplayDefinition::TutorialTileStackSortingOrder;
    TileGUI::SetOriginalSortingOrder(sortingOrder);
}

void TutorialTileGUI::Highlight() {
    if (!Enabled()) return;
    TileGUI::Highlight();
    if (IsLesson())
        SetSortingOrder(GameplayManager::Instance()->TileGUISortingOrder +
                        GameplayDefinition::TutorialTileStackSortingOrder);
}

void TutorialTileGUI::Pick() {
    if (!Enabled()) return;
    // Read before the base pick, so the choice of event does not depend on what the pick does to
    // the owner.
    const TutorialTileLevel level = OwnerTutorialTile()->TutorialTileLevel();
    TileGUI::Pick();
    if (level == TutorialTileLevel::TutorialLevel1)
        EventManager::Invoke<TutorialEventType::PickATileTutorial1>();
    else if (level == TutorialTileLevel::TutorialLevel2)
        EventManager::Invoke<TutorialEventType::PickATileTutorial2>();
}

void TutorialTileGUI::MoveToStack(Vector3 inStackPosition) {
    TileGUI::MoveToStack(inStackPosition);
    // Enabled() is not asked here: a lesson tile is raised even when picking has been switched off
    // since.
    if (IsLesson())
        SetSortingOrder(GameplayManager::Instance()->TileGUISortingOrder +
                        GameplayDefinition::TutorialTileStackSortingOrder);
}

void TutorialTileGUI::Destroy() {
    EventManager::RemoveListener<TutorialEventType::EnableTilePickability>(
        this, &TutorialTileGUI::OnEnableTilePickability);
    EventManager::RemoveListener<TutorialEventType::DisableTilePickability>(
        this, &TutorialTileGUI::OnDisableTilePickability);
    TileGUI::Destroy();
}

void TutorialTileGUI::OnEnableTilePickability() {
    if (TutorialTile* tile = OwnerTutorialTile()) tile->SetIsPickabilityEnabled(true);
}

void TutorialTileGUI::OnDisableTilePickability() {
    if (TutorialTile* tile = OwnerTutorialTile()) tile->SetIsPickabilityEnabled(false);
}

TileGUI* TutorialTileGUI::AddView(GameObject* object, TutorialType tutorialType) {
    if (tutorialType == TutorialType::None) return object->AddComponent<TileGUI>();
    return object->AddComponent<TutorialTileGUI>();
}

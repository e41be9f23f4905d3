/*
 * Follows the pointer frame by frame: while it is held, CheckHit highlights the free tile under
 * it, and on release the tile found there is picked. A press that began on the user interface is
 * ignored until the next press. The current tile is what a release would pick; the previous one is
 * remembered so that its highlight can be taken off when the finger moves on.
 */
#include "board_view/TilesPickerManager.h"

#include <string>

#include "board_view/GameplayManager.h"
#include "board_view/TileGUI.h"
#include "core/rules/TileDefinition.h"
#include "platform/engine/Input.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Physics2D.h"
#include "platform/ui/EventSystem.h"

void TilesPickerManager::Update() {
    // A tap on a button or a pop-up drawn over the board, a fading one included, picks nothing
    // under it.
    if (Input::GetMouseButtonDown(0)) _pressOnUI = EventSystem::IsPointerOverUIAbove(UISortingLayer);
    // Comes after the press test, so a press made while play is halted is still judged and cannot
    // act on the board if play resumes before release.
    if (!GameplayManager::Instance()->IsPlaying()) return;
    if (_pressOnUI) {
        if (TileGUI* t = _currentPickedTileGUI.get()) t->Unhighlight();
        _currentPickedTileGUI.reset();
        return;
    }
    if (Input::GetMouseButton(0)) {
        CheckHit();
        return;
    }
    if (Input::GetMouseButtonUp(0)) {
        // Tested once more, as the finger may have moved since the last held frame.
        CheckHit();
        if (TileGUI* current = _currentPickedTileGUI.get()) {
            // Both are forgotten before the pick, so a later CheckHit cannot unhighlight the
            // flying tile and drop it to its board order.
            _currentPickedTileGUI.reset();
            _previousPickedTileGUI.reset();
            current->Pick();
        }
    }
}

void TilesPickerManager::CheckHit() {
    Camera* camera = Camera::main();
    if (!camera) return;
    const Vector3 world = camera->ScreenToWorldPoint(Input::mousePosition());
    const auto hits = Physics2D::RaycastAll(world.xy(), std::string(TileDefinition::LayerMaskName));
    if (hits.empty()) {
        if (TileGUI* t = _currentPickedTileGUI.get()) t->Unhighlight();
        if (TileGUI* t = _previousPickedTileGUI.get()) t->Unhighlight();
        _currentPickedTileGUI.reset();
        _previousPickedTileGUI.reset();
        return;
    }
    TileGUI* current = nullptr;
    const GameplayManager* gameplay = GameplayManager::Instance();
    for (const auto& hit : hits) {
        auto* view = hit.gameObject() ? hit.gameObject()->GetComponent<TileGUI>() : nullptr;
        // Covered or already taken tiles are passed over, so the first hit that the play calls
        // free wins, even behind others.
        if (view && view->IsInBoard() && gameplay->IsPickable(view->slotIndex)) {
            current = view;
            break;
        }
    }
    _currentPickedTileGUI = current;
    if (current) {
        current->Highlight();
        if (current != _previousPickedTileGUI.get()) {
            if (TileGUI* previous = _previousPickedTileGUI.get()) previous->Unhighlight();
            _previousPickedTileGUI = current;
        }
    } else if (TileGUI* previous = _previousPickedTileGUI.get()) {
        // The previous tile stays remembered; sliding back onto it highlights it again, and
        // repeated calls here do nothing.
        previous->Unhighlight();
    }
}

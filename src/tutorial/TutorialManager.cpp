/*
 * Runs the guided lessons from events: a start event launches a delayed routine, which shows the
 * lesson, and a tile pick or a booster click ends it. Lesson 2 differs, as it shows on the first
 * pick. What is on screen follows from two shared values, the lesson flag and the count of open
 * pop-ups, and ShowLesson must run after either changes. Each ending restores the screen, saves
 * the completion flag and then raises its finish event.
 */
#include "tutorial/TutorialManager.h"

#include <string>

#include "board_view/GameplayDefinition.h"
#include "core/rules/FlowRules.h"
#include "framework/BoosterEvents.h"
#include "framework/EventManager.h"
#include "platform/engine/World.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "progress/GameManager.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/Wallet.h"
#include "ui/BoosterLook.h"
#include "ui/NormalButton.h"

namespace {
// Asks the manager on each call, so no reference to the record is held between events.
SavedData& Saved() {
    return PlayerPrefsManager::Instance()->SavedData();
}

// Accepts null, so a container that was not assigned is simply passed over.
void SetActive(GameObject* object, bool value) {
    if (object) object->SetActive(value);
}

// A tutorial booster button's looks: in focus (the one taught), plain, and locked (not taught yet).
void ShowLook(GameObject* button, std::string_view look) {
    BoosterLook::Show(button, look, {"Focus", "Plain", "Locked"});
    // Like the game's own buttons, a locked one shows no count.
    if (Transform* count = button ? button->transform().Find("Count") : nullptr)
        count->gameObject()->SetActive(look != "Locked");
}

void PlaceCanvas(Canvas* canvas, const char* sortingLayerName, int sortingOrder) {
    if (!canvas) return;
    canvas->sortingLayerName = sortingLayerName;
    canvas->sortingOrder = sortingOrder;
}
}  // namespace

// With every lesson finished, the object destroys itself and returns before it registers any
// listener or watcher.
void TutorialManager::Awake() {
    if (GameManager::Instance()->FinishedAllTutorials()) {
        GameObject::Destroy(gameObject());
        return;
    }
    using T = TutorialManager;
    EventManager::AddListener<TutorialEventType::StartTutorial1>(this, &T::OnStartTutorial1);
    EventManager::AddListener<TutorialEventType::StartTutorial2>(this, &T::OnStartTutorial2);
    EventManager::AddListener<TutorialEventType::StartTutorial3>(this, &T::OnStartTutorial3);
    EventManager::AddListener<TutorialEventType::StartTutorial4>(this, &T::OnStartTutorial4);
    EventManager::AddListener<TutorialEventType::PickATileTutorial1>(this, &T::OnPickATileTutorial1);
    EventManager::AddListener<TutorialEventType::PickATileTutorial2>(this, &T::OnPickATileTutorial2);
    EventManager::AddListener<GameEventType::OpenPopUp>(this, &T::OnOpenPopUp);
    EventManager::AddListener<GameEventType::ClosePopUp>(this, &T::OnClosePopUp);

    // Watches each booster's count so that the lesson buttons follow it. The booster is captured
    // by value because the callbacks outlive the loop variable.
    for (Booster booster : BoosterRules::All)
        World::Current().watchers().Observe<int>(
            this, [booster] { return Wallet::Count(Saved(), booster); },
            [this, booster](const int& turns) { ShowTurns(booster, turns); });
}

// Records the tile stack's sorting order before a lesson raises it, since FinishTutorial1 needs
// that value to put it back. The screen then starts in its state without a lesson.
void TutorialManager::Start() {
    if (auto* renderer = _tileStack ? _tileStack->GetComponent<SpriteRenderer>() : nullptr)
        _originalTileStackSortingOrder = renderer->sortingOrder;
    PlaceCanvas(_contentCanvas.get(), contentCanvasDefaultSortingLayerName, contentCanvasDefaultSortingOrder);
    if (_tutorialCanvas) _tutorialCanvas->gameObject()->SetActive(false);
    SetActive(_tutorialHelpButtonsContainer.get(), false);
}

// Stops the earlier start routine first; otherwise a level loaded twice in quick succession would
// leave two waits running, and each would show its lesson.
void TutorialManager::Begin(Routine routine) {
    if (_startRoutine) StopCoroutine(_startRoutine);
    _startRoutine = StartCoroutine(std::move(routine));
}

void TutorialManager::OnStartTutorial1() {
    Begin(StartTutorial1Routine());
}
void TutorialManager::OnStartTutorial2() {
    Begin(StartTutorial2Routine());
}
void TutorialManager::OnStartTutorial3() {
    Begin(StartTutorial3Routine());
}
void TutorialManager::OnStartTutorial4() {
    Begin(StartTutorial4Routine());
}

Routine TutorialManager::StartTutorial1Routine() {
    co_await Wait(startTutorial1DelayTime);
    StartTutorial();
    // Counts afresh when the lesson shows, so picks from an abandoned attempt do not shorten this
    // one.
    _tutorial1PickTileTimes = 0;
    SetActive(_tutorial1Container.get(), true);
    SetTileStackSortingOrder(GameplayDefinition::TutorialTileStackSortingOrder);
}

// Nothing shows yet: the lesson begins with the player's first pick.
Routine TutorialManager::StartTutorial2Routine() {
    co_await Wait(startTutorial2DelayTime);
}

// Tiles cannot be picked from here until FinishTutorial raises the opposite event, which leaves
// the taught booster as the way on.
Routine TutorialManager::StartTutorial3Routine() {
    co_await Wait(startTutorial3DelayTime);
    SetActive(_tutorial3Container.get(), true);
    StartTutorial();
    SetUpTutorialHelpButtons(3);
    EventManager::Invoke<TutorialEventType::DisableTilePickability>();
}

Routine TutorialManager::StartTutorial4Routine() {
    co_await Wait(startTutorial4DelayTime);
    SetActive(_tutorial4Container.get(), true);
    StartTutorial();
    SetUpTutorialHelpButtons(4);
    EventManager::Invoke<TutorialEventType::DisableTilePickability>();
}

// The first two picks only count; the third ends the lesson. The listener is then removed, because
// the count stays at 3 or more and each further pick would finish the lesson again.
void TutorialManager::OnPickATileTutorial1() {
    if (++_tutorial1PickTileTimes < 3) return;
    FinishTutorial1();
    EventManager::RemoveListener<TutorialEventType::PickATileTutorial1>(
        this, &TutorialManager::OnPickATileTutorial1);
}

// The first pick opens lesson 2. Removing the listener keeps later picks from opening it a second
// time.
void TutorialManager::OnPickATileTutorial2() {
    SetActive(_tutorial2Container.get(), true);
    StartTutorial();
    SetUpTutorialHelpButtons(2);
    EventManager::Invoke<TutorialEventType::DisableTilePickability>();
    EventManager::RemoveListener<TutorialEventType::PickATileTutorial2>(
        this, &TutorialManager::OnPickATileTutorial2);
}

// Sets the flag even while a pop-up is open; the lesson then appears when ShowLesson runs with no
// pop-up left.
void TutorialManager::StartTutorial() {
    _lessonOn = true;
    ShowLesson();
}

// Derives the whole display from the flag and the count, so it can be called repeatedly. The
// lesson shows only when it is on and no pop-up is open; in the other cases the content canvas
// returns to its default layer.
void TutorialManager::ShowLesson() {
    const bool shown = _lessonOn && _shownPopUps == 0;
    if (shown)
        PlaceCanvas(_contentCanvas.get(), contentCanvasTutorialSortingLayerName,
                    contentCanvasTutorialSortinggOrder);
    else
        PlaceCanvas(_contentCanvas.get(), contentCanvasDefaultSortingLayerName,
                    contentCanvasDefaultSortingOrder);
    if (_tutorialCanvas) _tutorialCanvas->gameObject()->SetActive(shown);
    // Its words and booster copies would draw over the pop-up and take its touches.
    if (_lessonOverlayCanvas) _lessonOverlayCanvas->gameObject()->SetActive(!_lessonOn || shown);
}

void TutorialManager::OnOpenPopUp() {
    ++_shownPopUps;
    ShowLesson();
}

void TutorialManager::OnClosePopUp(int numberOfShownPopUps) {
    // The event's number is taken to include the pop-up being closed: 2 leaves 1, 1 leaves 0, and
    // 0 stays 0. Assigning it also replaces whatever OnOpenPopUp had counted.
    _shownPopUps = numberOfShownPopUps > 0 ? numberOfShownPopUps - 1 : 0;
    ShowLesson();
}

void TutorialManager::FinishTutorial() {
    // Cleared before ShowLesson, which reads it; in the other order the lesson would stay on
    // screen.
    _lessonOn = false;
    ShowLesson();
    // The lesson copies of the boosters belong to the overlay: they draw on a canvas of their own,
    // above the lifted tiles, so they leave with it here rather than with the overlay's object.
    SetActive(_tutorialHelpButtonsContainer.get(), false);
    EventManager::Invoke<TutorialEventType::EnableTilePickability>();
}

void TutorialManager::FinishTutorial1() {
    FinishTutorial();
    SetActive(_tutorial1Container.get(), false);
    SetTileStackSortingOrder(_originalTileStackSortingOrder);
    // The flag is set before the event goes out, so listeners already find the lesson completed.
    Saved().SetHasCompletedTutorial1(true);
    EventManager::Invoke<TutorialEventType::FinishTutorial1>();
}

// The caller passes the lesson's container, its saved flag as a setter and its finish event as a
// function, so the three booster lessons share one order of steps. The setter runs before the
// event.
void TutorialManager::FinishBoosterTutorial(GameObject* container, void (SavedData::*setCompleted)(bool),
                                            void (*finished)()) {
    FinishTutorial();
    SetActive(container, false);
    SetActive(_nonTutorialHelpButtonsContainer.get(), true);
    (Saved().*setCompleted)(true);
    finished();
}

void TutorialManager::FinishTutorial2() {
    FinishBoosterTutorial(_tutorial2Container.get(), &SavedData::SetHasCompletedTutorial2,
                          &DeclaredEvent<TutorialEventType::FinishTutorial2>::Invoke);
}
void TutorialManager::FinishTutorial3() {
    FinishBoosterTutorial(_tutorial3Container.get(), &SavedData::SetHasCompletedTutorial3,
                          &DeclaredEvent<TutorialEventType::FinishTutorial3>::Invoke);
}
void TutorialManager::FinishTutorial4() {
    FinishBoosterTutorial(_tutorial4Container.get(), &SavedData::SetHasCompletedTutorial4,
                          &DeclaredEvent<TutorialEventType::FinishTutorial4>::Invoke);
}

// Raises the booster's use first, while the lesson is still on, and ends the lesson afterwards.
// FlowRules decides which lesson belongs to the booster; for a number other than 2, 3 or 4 the use
// is raised but nothing ends.
void TutorialManager::UseBoosterInLesson(Booster booster) {
    BoosterEvents::RaiseUse(booster);
    switch (FlowRules::TutorialTeaching(booster)) {
        case 2:
            return FinishTutorial2();
        case 3:
            return FinishTutorial3();
        case 4:
            return FinishTutorial4();
        default:
            return;
    }
}

// Swaps the game's booster buttons for the lesson's copies and sets each one up. In lesson 3 the
// booster taught there is enabled and in focus, that of lesson 2 is disabled and plain, and that
// of lesson 4 ends up disabled and locked.
void TutorialManager::SetUpTutorialHelpButtons(int tutorialID) {
    SetActive(_nonTutorialHelpButtonsContainer.get(), false);
    SetActive(_tutorialHelpButtonsContainer.get(), true);
    for (Booster booster : BoosterRules::All) {
        GameObject* button = _tutorialHelpButtons[booster].get();
        if (!button) continue;
        const bool taught = tutorialID == FlowRules::TutorialTeaching(booster);
        if (auto* normal = button->GetComponent<NormalButton>())
            taught ? normal->Enable() : normal->Disable();
        ShowLook(button, taught ? "Focus" : "Plain");
    }
    // The boosters still to be taught show locked.
    for (Booster booster : BoosterRules::All)
        if (FlowRules::TutorialTeaching(booster) > tutorialID)
            DisableTutorialHelpButton(_tutorialHelpButtons[booster].get());
}

// Changes only the look; the click was already disabled by the first loop of
// SetUpTutorialHelpButtons.
void TutorialManager::DisableTutorialHelpButton(GameObject* button) {
    ShowLook(button, "Locked");
}

void TutorialManager::SetTileStackSortingOrder(int sortingOrder) {
    if (auto* renderer = _tileStack ? _tileStack->GetComponent<SpriteRenderer>() : nullptr)
        renderer->sortingOrder = sortingOrder;
}

// Writes the same text to every label found under the button, so whichever of them is showing has
// the current count. A booster without a button is ignored.
void TutorialManager::ShowTurns(Booster booster, int turns) {
    GameObject* button = _tutorialHelpButtons[booster].get();
    if (!button) return;
    const std::string text = BoosterLook::CountText(turns);
    for (Text* label : button->GetComponentsInChildren<Text>(true)) label->text = text;
}

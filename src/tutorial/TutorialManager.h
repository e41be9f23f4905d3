#pragma once
#include <array>

#include "core/rules/Booster.h"
#include "framework/GameEventType.h"
#include "platform/engine/GameObject.h"

class Canvas;
class SavedData;

// The four guided lessons on the first levels of map 1: picking tiles, then one booster each
// (rewind, hint, reload). A lesson dims the game screen, shows its own pointer and copies of the
// booster buttons, limits what can be picked and ends once the player has done the taught action;
// its completion is saved so it never runs again.
class TutorialManager : public Component {
  public:
    static constexpr const char* contentCanvasDefaultSortingLayerName = "UI";
    static constexpr const char* contentCanvasTutorialSortingLayerName = "Default";
    static constexpr int contentCanvasDefaultSortingOrder = 1;
    static constexpr int contentCanvasTutorialSortinggOrder = 1;
    static constexpr float startTutorial1DelayTime = 1.0f;
    static constexpr float startTutorial2DelayTime = 0.0f;
    static constexpr float startTutorial3DelayTime = 0.5f;
    static constexpr float startTutorial4DelayTime = 0.5f;

    Ref<Canvas> _contentCanvas;
    Ref<Canvas> _tutorialCanvas;
    // The lessons' words, pointer and booster copies; set aside while a pop-up is open over a lesson.
    Ref<Canvas> _lessonOverlayCanvas;
    Ref<GameObject> _tileStack;
    Ref<GameObject> _nonTutorialHelpButtonsContainer;
    Ref<GameObject> _tutorialHelpButtonsContainer;
    // The lesson's copies of the booster buttons, by booster.
    BoosterArray<Ref<GameObject>> _tutorialHelpButtons{};
    Ref<GameObject> _tutorial1Container;
    Ref<GameObject> _tutorial2Container;
    Ref<GameObject> _tutorial3Container;
    Ref<GameObject> _tutorial4Container;

    // True while a lesson holds the screen, also while a pop-up opened over it waits to be closed.
    bool InLesson() const { return _lessonOn; }
    int OriginalTileStackSortingOrder() const { return _originalTileStackSortingOrder; }
    int Tutorial1PickTileTimes() const { return _tutorial1PickTileTimes; }

    void OnStartTutorial1();
    void OnStartTutorial2();
    void OnStartTutorial3();
    void OnStartTutorial4();
    void OnPickATileTutorial1();
    void OnPickATileTutorial2();
    // A pop-up opened during a lesson draws and takes touches above it; the lesson waits for it.
    void OnOpenPopUp();
    void OnClosePopUp(int numberOfShownPopUps);

    // Click action of a lesson's booster button: the booster is used and its lesson ends.
    void UseBoosterInLesson(Booster booster);
    void RewindATile() { UseBoosterInLesson(Booster::Rewind); }
    void UseAHint() { UseBoosterInLesson(Booster::Hint); }
    void ReloadLevel() { UseBoosterInLesson(Booster::Reload); }

  protected:
    void Awake() override;
    void Start() override;

  private:
    Routine StartTutorial1Routine();
    Routine StartTutorial2Routine();
    Routine StartTutorial3Routine();
    Routine StartTutorial4Routine();
    void StartTutorial();
    void FinishTutorial();
    void FinishTutorial1();
    void FinishTutorial2();
    void FinishTutorial3();
    void FinishTutorial4();
    // The booster lessons end alike: overlay away, the game's own buttons back, flag saved.
    void FinishBoosterTutorial(GameObject* container, void (SavedData::*setCompleted)(bool),
                               void (*finished)());
    void Begin(Routine routine);
    void SetUpTutorialHelpButtons(int tutorialID);
    void DisableTutorialHelpButton(GameObject* button);
    void SetTileStackSortingOrder(int sortingOrder);
    void ShowTurns(Booster booster, int turns);
    // Shows the lesson's dimming and words, or the game's own screen, as the lesson and the
    // pop-ups stand.
    void ShowLesson();

    int _originalTileStackSortingOrder = 0;
    int _tutorial1PickTileTimes = 0;
    // The wait before a lesson shows; a start raised again (the level loaded anew) replaces it.
    RoutineHandle _startRoutine;
    bool _lessonOn = false;
    int _shownPopUps = 0;
};

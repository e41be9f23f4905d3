/*
 * Builds the level buttons of the current map and acts on the player's choice. Wire must run
 * first, as it gathers the objects that Init fills; each Init then discards the old buttons and
 * builds new ones from the map's levels, spread over pages made on demand. An unlocked button
 * stores its level in GameManager and loads the game scene, while a locked one only shows a hint
 * and shakes. Close puts back the map and level held in _returnTo, unless a level was chosen.
 * LockLevelPopUp shares just the close-button wiring.
 */
#include "ui/ChooseLevelPopUp.h"

#include <cmath>

#include "framework/SoundManager.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/GameManager.h"
#include "progress/PlayerPrefsManager.h"
#include "ui/LoadingSceneManager.h"
#include "ui/NormalButton.h"
#include "ui/ScrollSnaper.h"

namespace {
// Looks at direct children only and returns the first match. A null parent gives null, so lookups
// can be chained.
GameObject* Child(GameObject* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (Transform* t : parent->transform().children())
        if (t->gameObject()->name == name) return t->gameObject();
    return nullptr;
}

void BindClose(LayoutRefs& refs, PopUp* popUp) {
    if (auto* close = refs.Get<NormalButton>("Panel/Close")) {
        Ref<PopUp> self(popUp);
        close->onClick().AddListener([self] {
            if (self) self->Close();
        });
    }
}
}  // namespace

void ChooseLevelPopUp::Wire(LayoutRefs& refs) {
    _levelButtonsContainer = refs.Object("Panel/Pages/Content");
    _pages = refs.Get<ScrollSnaper>("Panel/Pages");
    _starsText = refs.Get<Text>("Panel/Stars/Label");
    _mapNameText = refs.Get<Text>("Panel/MapName");
    _hintText = refs.Get<Text>("Panel/Hint");
    _levelButtonTemplate = refs.Template("LevelButton");
    // At least 1, because PageFor and CreateALevelButton divide by it.
    levelsPerPage = std::max(1, refs.Int("levelsPerPage", levelsPerPage));
    BindClose(refs, this);
}

void ChooseLevelPopUp::Init(BaseScene* scene) {
    PopUp::Init(scene);
    SavedData& saved = PlayerPrefsManager::Instance()->SavedData();
    const WorldMap* world = saved.WorldMap().get();
    const Map* map = world ? world->GetMap(saved.CurrentMapID()) : nullptr;
    // Must come before the buttons are built: it also resets _built to 0, from which pages and
    // slots are counted.
    RemoveOldChildren();
    if (Text* hint = _hintText.get()) hint->text.clear();
    if (Text* t = _starsText.get())
        t->text = map ? std::to_string(map->GetAllAchievedStars()) + "/" + std::to_string(map->GetAllStars())
                      : "0/0";
    if (Text* t = _mapNameText.get()) t->text = WorldMap::MapName(saved.CurrentMapID());
    if (map)
        for (const MapLevel& level : map->mapLevels) CreateALevelButton(level);
    if (ScrollSnaper* pages = _pages.get()) pages->Refresh();
}

void ChooseLevelPopUp::RemoveOldChildren() {
    if (GameObject* container = _levelButtonsContainer.get()) {
        // A separate list, because SetParent(nullptr) below changes the container's children
        // during the loop.
        const auto children = container->transform().children();
        for (Transform* child : children) {
            // Out of the way at once; gone at the end of the frame.
            child->gameObject()->SetActive(false);
            // Detached now, since destruction waits for the end of the frame and PageFor would
            // otherwise count the old pages.
            child->SetParent(nullptr, false);
            GameObject::Destroy(child->gameObject());
        }
    }
    _built = 0;
}

GameObject* ChooseLevelPopUp::PageFor(int index) {
    GameObject* container = _levelButtonsContainer.get();
    if (!container) return nullptr;
    // With 9 levels per page, index 10 falls on page 10 / 9 = 1, and the loop below creates Page0
    // and Page1 if neither exists.
    const int page = index / levelsPerPage;
    while (container->transform().childCount() <= page) {
        GameObject* o =
            GameObject::Create("Page" + std::to_string(container->transform().childCount()), container);
        o->AddComponent<RectTransform>();
    }
    return container->transform().GetChild(page)->gameObject();
}

void ChooseLevelPopUp::CreateALevelButton(const MapLevel& mapLevel) {
    if (!_levelButtonTemplate) return;
    GameObject* page = PageFor(_built);
    if (!page) return;
    const int slot = _built % levelsPerPage;
    ++_built;
    GameObject* o = GameObject::Instantiate(_levelButtonTemplate, page);
    // OnClickLockedLevel finds the button again by this name.
    o->name = "Level" + std::to_string(mapLevel.id);
    // Three to a row, from the top.
    if (auto* rt = o->GetComponent<RectTransform>()) {
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        // slot % 3 gives the column and slot / 3 the row: slot 5 lands at x = (2 - 1) * 250 = 250
        // and y = -150 - 270 = -420, measured from the top centre.
        rt->anchoredPosition = {static_cast<float>((slot % 3 - 1) * 250),
                                -150.0f - static_cast<float>(slot / 3) * 270};
    }
    auto* button = o->GetComponent<NormalButton>();
    auto* control = o->GetComponent<Button>();
    GameObject* unlocked = Child(o, "Unlocked");
    GameObject* locked = Child(o, "Locked");
    // A locked level switches off both button components and answers through the Button on its
    // Locked child instead. Number and stars are not filled in, as they lie under the hidden
    // Unlocked child.
    if (!mapLevel.isUnlocked) {
        if (button) button->SetEnabled(false);
        if (control) control->SetEnabled(false);
        if (unlocked) unlocked->SetActive(false);
        if (locked) {
            locked->SetActive(true);
            if (auto* answer = locked->GetComponent<Button>()) {
                Ref<ChooseLevelPopUp> self(this);
                const int id = mapLevel.id;
                answer->onClick.AddListener([self, id] {
                    if (self) self->OnClickLockedLevel(id);
                });
            }
        }
        return;
    }
    if (button) {
        Ref<ChooseLevelPopUp> self(this);
        const int id = mapLevel.id;
        button->onClick().AddListener([self, id] {
            if (self) self->OnClickLevelButton(id);
        });
    }
    if (unlocked) unlocked->SetActive(true);
    if (locked) locked->SetActive(false);
    if (GameObject* number = Child(unlocked, "Number"))
        if (auto* text = number->GetComponent<Text>()) text->text = std::to_string(mapLevel.id);
    if (GameObject* stars = Child(unlocked, "Stars")) {
        // Slots count from 1: with 2 achieved stars, slots 1 and 2 show Earned and slot 3 shows
        // Empty.
        int k = 1;
        for (Transform* slotObject : stars->transform().children()) {
            if (GameObject* empty = Child(slotObject->gameObject(), "Empty"))
                empty->SetActive(mapLevel.achievedStars < k);
            if (GameObject* earned = Child(slotObject->gameObject(), "Earned"))
                earned->SetActive(mapLevel.achievedStars >= k);
            ++k;
        }
    }
}

void ChooseLevelPopUp::Close() {
    // A second call during the hiding phase must not run the restore or the base close again.
    if (IsHiding()) return;
    if (_returnTo) {
        GameManager* game = GameManager::Instance();
        game->SetMapID(_returnTo->mapID);
        game->SetLevelID(_returnTo->levelID);
    }
    _returnTo.reset();
    PopUp::Close();
}

void ChooseLevelPopUp::OnClickLevelButton(int levelID) {
    // Cleared first, so that a Close during loading cannot put the old map and level back over the
    // choice.
    _returnTo.reset();
    GameManager::Instance()->SetLevelID(levelID);
    LoadingSceneManager::LoadScene("GameScene");
}

void ChooseLevelPopUp::OnClickLockedLevel(int levelID) {
    // Level 5 gives "Win level 4 to open level 5"; level 1 has no level before it on which to base
    // that hint.
    if (Text* hint = _hintText.get())
        hint->text = levelID > 1 ? "Win level " + std::to_string(levelID - 1) + " to open level " +
                                       std::to_string(levelID)
                                 : "Finish the map before to open this one";
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(sound->supportButtonClickSFXClip);
    GameObject* button = nullptr;
    if (GameObject* content = _levelButtonsContainer.get())
        for (Transform* page : content->transform().children())
            if (GameObject* found = Child(page->gameObject(), "Level" + std::to_string(levelID)))
                button = found;
    auto* rt = button ? button->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    // A short shake on the spot, real time (the game may be paused behind); a second tap starts it anew.
    Tweens::Kill(rt, true);
    // Read after the old shake has been ended, as the new one swings around this point.
    const Vector2 home = rt->anchoredPosition;
    Ref<RectTransform> target(rt);
    // Three full sine swings whose width shrinks to 0: at t = 0.25 the offset is 16 * 0.75 *
    // sin(1.5 pi) = -12, and at t = 1 the button is back at home.
    Tweens::Value(rt, 0, 1, 0.35f, [target, home](float t) {
        if (RectTransform* r = target.get())
            r->anchoredPosition = {home.x + 16 * (1 - t) * std::sin(t * 6 * 3.14159265f), home.y};
    })->SetUpdate(true);
}

void LockLevelPopUp::Wire(LayoutRefs& refs) {
    BindClose(refs, this);
}

/*
 * Shows the maps as location entries and leads from a chosen one to its level choice. Wire
 * collects the entries, and Init fills them from the saved progress, so Init finds nothing to fill
 * unless Wire has run. Entry i stands for map i + 1 in both. A tap on an unlocked entry sets the
 * map, and the level if it differs, before the level choice opens, and then hands that pop-up the
 * earlier position to return to.
 */
#include "ui/MapPopUp.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/GameManager.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/WorldMapProgress.h"
#include "ui/ChooseLevelPopUp.h"
#include "ui/HomeScene.h"
#include "ui/NormalButton.h"

namespace {
// Looks at direct children and returns the first with this name. A null parent gives null, so a
// lookup can feed the next one without a check between.
GameObject* Child(GameObject* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (Transform* t : parent->transform().children())
        if (t->gameObject()->name == name) return t->gameObject();
    return nullptr;
}
void Show(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

void MapPopUp::Wire(LayoutRefs& refs) {
    _currentLocationText = refs.Get<Text>("Panel/CurrentLocation");
    _starsText = refs.Get<Text>("Panel/Stars/Label");
    unlockedLocationNameText = refs.ColorOf("unlockedNameColor", unlockedLocationNameText);
    lockedLocationNameText = refs.ColorOf("lockedNameColor", lockedLocationNameText);
    // Locations by map id, in whatever pages the layout puts them.
    std::vector<GameObject*> pages = refs.Children("Panel/Pages/Content");
    // Ids count up from 1 and stop at the first one that no page holds: with Location1, Location2
    // and Location4, two entries are kept. That way an entry's index always gives its map id.
    for (int id = 1;; ++id) {
        GameObject* found = nullptr;
        // The search goes on after a match, so when two pages hold the same id the later page
        // wins.
        for (GameObject* page : pages)
            if (GameObject* o = Child(page, "Location" + std::to_string(id))) found = o;
        if (!found) break;
        const std::string lock = "Lock" + std::to_string(id);
        // An incomplete location ends the collection. Skipping it and going on would move the
        // later entries down one index and tie them to the wrong map.
        if (!found->GetComponent<Button>() || !Child(found, "Name") || !Child(found, "Stars") ||
            !Child(found, lock) || !Child(found, "Current")) {
            refs.Fail("Panel/Pages/Content/.../" + found->name,
                      "needs a button with children Name, Stars, " + lock + " and Current");
            break;
        }
        _locations.emplace_back(found);
    }
    if (_locations.empty()) refs.Fail("Panel/Pages/Content", "holds no Location1");
    Ref<MapPopUp> self(this);
    if (auto* close = refs.Get<NormalButton>("Panel/Close"))
        close->onClick().AddListener([self] {
            if (self) self->Close();
        });
    if (auto* theme = refs.Get<NormalButton>("Panel/OpenThemePopUp"))
        theme->onClick().AddListener([self] {
            if (self) self->OpenThemePopUp();
        });
}

void MapPopUp::Init(BaseScene* scene) {
    PopUp::Init(scene);
    SavedData& saved = PlayerPrefsManager::Instance()->SavedData();
    // Without a world map the star total reads 0 and the entries below take the locked branch.
    const WorldMap* world = saved.WorldMap().get();
    if (Text* t = _currentLocationText.get())
        t->text = std::to_string(saved.CurrentMapID()) + " - " + std::to_string(saved.CurrentLevelID());
    if (Text* t = _starsText.get()) t->text = std::to_string(world ? world->GetAllAchievedStars() : 0);
    Ref<MapPopUp> self(this);
    for (std::size_t i = 0; i < _locations.size(); ++i) {
        GameObject* entry = _locations[i].get();
        if (!entry) continue;
        const int mapID = static_cast<int>(i) + 1;
        const Map* map = world ? world->GetMap(mapID) : nullptr;
        auto* button = entry->GetComponent<Button>();
        GameObject* stars = Child(entry, "Stars");
        GameObject* lock = Child(entry, "Lock" + std::to_string(mapID));
        auto* name = Child(entry, "Name") ? Child(entry, "Name")->GetComponent<Text>() : nullptr;
        if (name) name->text = WorldMap::MapName(mapID);
        if (map && map->isUnlocked) {
            if (button) {
                button->interactable = true;
                // Clearing first leaves one listener however often Init runs. Otherwise a single
                // tap would choose the map several times.
                button->onClick.RemoveAllListeners();
                button->onClick.AddListener([self, mapID] {
                    if (self) self->OnSelectUnlockedLocation(mapID);
                });
            }
            if (name) name->color = unlockedLocationNameText;
            Show(stars, true);
            if (GameObject* label = Child(stars, "Label"))
                if (auto* text = label->GetComponent<Text>())
                    text->text =
                        std::to_string(map->GetAllAchievedStars()) + "/" + std::to_string(map->GetAllStars());
            Show(lock, false);
            Show(Child(entry, "Current"), saved.CurrentMapID() == mapID);
        } else {
            if (button) button->interactable = false;
            if (name) name->color = lockedLocationNameText;
            Show(stars, false);
            Show(lock, true);
            // The entry's own button is off while the map is locked, so the tap is answered by a
            // button on the lock, if the lock has one.
            if (auto* lockButton = lock ? lock->GetComponent<Button>() : nullptr) {
                lockButton->onClick.RemoveAllListeners();
                lockButton->onClick.AddListener([self, mapID] {
                    if (self) self->OnSelectLockedLocation(mapID);
                });
            }
            Show(Child(entry, "Current"), false);
        }
    }
}

void MapPopUp::OnSelectUnlockedLocation(int mapID) {
    GameManager* game = GameManager::Instance();
    SavedData& saved = PlayerPrefsManager::Instance()->SavedData();
    const WorldMap* world = saved.WorldMap().get();
    // Taken before SetMapID and SetLevelID below, so that it holds the position from before the
    // choice, which ReturnOnCloseTo needs at the end.
    const WorldMapProgress::LevelRef before{saved.CurrentMapID(), saved.CurrentLevelID()};
    const int level = world ? WorldMapProgress::LevelOnChoosingMap(*world, before, mapID) : before.levelID;
    game->SetMapID(mapID);
    // Compares with the saved level as it stands after SetMapID, not with the one kept in before.
    if (level != saved.CurrentLevelID()) game->SetLevelID(level);
    OpenChooseLevelPopUp();
    // The level choice is reached through a HomeScene. With another parent scene the map and level
    // are still set, but no pop-up opens and no return position is handed over.
    if (auto* home = dynamic_cast<HomeScene*>(parentScene.get()))
        if (GameObject* popUp = home->_chooseLevelPopUp.get())
            if (auto* choose = popUp->GetComponent<ChooseLevelPopUp>()) choose->ReturnOnCloseTo(before);
}

void MapPopUp::OnSelectLockedLocation(int) {
    if (auto* home = dynamic_cast<HomeScene*>(parentScene.get())) home->OpenLockLevelPopUp();
}

void MapPopUp::OpenChooseLevelPopUp() {
    if (auto* home = dynamic_cast<HomeScene*>(parentScene.get())) home->OpenChooseLevelPopUp();
}

void MapPopUp::OpenThemePopUp() {
    if (BaseScene* scene = parentScene.get()) scene->OpenThemePopUp();
}

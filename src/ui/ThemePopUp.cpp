/*
 * Lets the player pick a background skin and a theme, and stores each pick in the saved record.
 * Wire collects the toggles and pages; Awake turns on the saved choices and then sets watchers on
 * the toggles. From there the watchers drive everything: a toggle found on leads to
 * OnSelectSkinToggle or OnSelectThemeToggle, and a tab's change to OnSelectTabToggle. A toggle's
 * place in its list is the index that is stored.
 */
#include "ui/ThemePopUp.h"

#include "framework/EventManager.h"
#include "platform/engine/World.h"
#include "platform/ui/Toggle.h"
#include "progress/PlayerPrefsManager.h"
#include "ui/NormalButton.h"
#include "ui/SkinDefinition.h"
#include "ui/TabToggles.h"

namespace {
SavedData& Saved() {
    return PlayerPrefsManager::Instance()->SavedData();
}

// Fetches the toggles by number, so entry i is the one named prefix plus i, whatever the order of
// the children.
std::vector<Ref<Toggle>> Numbered(LayoutRefs& refs, const std::string& parent, const std::string& prefix,
                                  int count) {
    std::vector<Ref<Toggle>> toggles;
    for (int i = 0; i < count; ++i)
        toggles.emplace_back(refs.Get<Toggle>(parent + "/" + prefix + std::to_string(i)));
    // The lookups above cannot notice a toggle too many: with a count of 4, a fifth child would be
    // shown but never watched.
    if (static_cast<int>(refs.Children(parent).size()) != count)
        refs.Fail(parent, "needs exactly " + std::to_string(count) + " toggles, one per entry");
    return toggles;
}

void SetOnlyOn(const std::vector<Ref<Toggle>>& toggles, int index) {
    // Without telling anyone: the watchers report the one that is on at their first frame.
    for (std::size_t i = 0; i < toggles.size(); ++i)
        if (Toggle* t = toggles[i].get()) t->SetIsOnWithoutNotify(static_cast<int>(i) == index);
}
}  // namespace

void ThemePopUp::Wire(LayoutRefs& refs) {
    _toggleNormalColor = refs.ColorOf("toggleNormalColor", Color::FromBytes(120, 92, 70));
    _toggleSelectedColor = refs.ColorOf("toggleSelectedColor", Color::FromBytes(255, 250, 235));
    _tabToggles = TabToggles::Find(refs, "Panel/Tabs");
    for (GameObject* page : refs.Children("Panel/Pages")) _tabPages.emplace_back(page);
    // Tabs and pages are paired by position alone, so their numbers have to agree.
    if (_tabPages.size() != _tabToggles.size()) refs.Fail("Panel/Pages", "needs one page per tab");
    _skinToggles = Numbered(refs, "Panel/Pages/Skins/List", "SkinToggle", SkinDefinition::SkinCount);
    _themeToggles = Numbered(refs, "Panel/Pages/Themes/List", "ThemeToggle", SkinDefinition::ThemeCount);
    if (auto* close = refs.Get<NormalButton>("Panel/Close")) {
        Ref<ThemePopUp> self(this);
        close->onClick().AddListener([self] {
            if (self) self->Close();
        });
    }
}

void ThemePopUp::Awake() {
    // A stored index the lists do not have turns no toggle on, so nothing is raised or stored for it.
    SetOnlyOn(_skinToggles, Saved().SkinIndex());
    // The first report is the saved choice itself, so the skin event is raised once for it and the
    // same index is stored again.
    WatchChoices(_skinToggles, &ThemePopUp::OnSelectSkinToggle);
    SetOnlyOn(_themeToggles, Saved().ThemeIndex());
    WatchChoices(_themeToggles, &ThemePopUp::OnSelectThemeToggle);
    Ref<ThemePopUp> self(this);
    TabToggles::Watch(this, _tabToggles, [self](int index, bool isOn) {
        if (self) self->OnSelectTabToggle(index, isOn);
    });
}

// Watches each toggle on its own and passes on only the change to on. When the choice moves from 2
// to 5, the report that 2 went off is dropped and onOn(5) is called.
void ThemePopUp::WatchChoices(const std::vector<Ref<Toggle>>& toggles, void (ThemePopUp::*onOn)(int)) {
    Ref<ThemePopUp> self(this);
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        Ref<Toggle> toggle = toggles[i];
        const int index = static_cast<int>(i);
        World::Current().watchers().Observe<bool>(
            this, [toggle] { return toggle && toggle->isOn(); },
            [self, index, onOn](const bool& on) {
                if (on && self) (self.get()->*onOn)(index);
            });
    }
}

void ThemePopUp::OnSelectSkinToggle(int index) {
    // The record is written after the event is raised, so listeners should take the new skin from
    // the argument and not from the record.
    EventManager::Invoke<GameEventType::ChangeBackgroundSkin>(index);
    Saved().SetSkinIndex(index);
}

// Raises no event, unlike the skin: the theme is only stored here.
void ThemePopUp::OnSelectThemeToggle(int index) {
    Saved().SetThemeIndex(index);
}

// Handles one tab at a time and leaves the others alone. Going from tab 0 to tab 1 takes two
// calls: (0, false) hides page 0 and (1, true) shows page 1.
void ThemePopUp::OnSelectTabToggle(int index, bool isOn) {
    if (index < 0 || static_cast<std::size_t>(index) >= _tabToggles.size()) return;
    const auto i = static_cast<std::size_t>(index);
    TabToggles::ColourLabel(_tabToggles[i].get(), isOn ? _toggleSelectedColor : _toggleNormalColor);
    if (i < _tabPages.size())
        if (GameObject* page = _tabPages[i].get()) page->SetActive(isOn);
}

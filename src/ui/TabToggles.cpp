/*
 * Finds the tab switches under a layout parent, watches their state and colours their labels. A
 * pop-up calls Find once while it is wired, then Watch, and colours the labels from the callback.
 */
#include "ui/TabToggles.h"

#include "platform/engine/World.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/LayoutBuilder.h"

namespace TabToggles {
namespace {
// Looks at direct children only and stops at the first one named "Label"; the result is null when
// that child has no Text.
Text* LabelOf(const GameObject& tab) {
    for (Transform* child : tab.transform().children())
        if (child->gameObject()->name == "Label") return child->gameObject()->GetComponent<Text>();
    return nullptr;
}
}  // namespace

std::vector<Ref<Toggle>> Find(LayoutRefs& refs, const std::string& parent) {
    std::vector<Ref<Toggle>> toggles;
    for (GameObject* child : refs.Children(parent)) {
        auto* toggle = child->GetComponent<Toggle>();
        // Children without a Toggle are passed over and take up no index.
        if (!toggle) continue;
        if (!LabelOf(*child)) refs.Fail(parent + "/" + child->name, "needs a text label \"Label\"");
        toggles.emplace_back(toggle);
    }
    if (toggles.empty()) refs.Fail(parent, "has no tab toggles");
    return toggles;
}

void Watch(Component* owner, const std::vector<Ref<Toggle>>& toggles,
           const std::function<void(int index, bool isOn)>& onChange) {
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        Ref<Toggle> toggle = toggles[i];
        const int index = static_cast<int>(i);
        // The index reported is the place in the vector. A toggle that no longer exists reads as
        // off.
        World::Current().watchers().Observe<bool>(
            owner, [toggle] { return toggle && toggle->isOn(); },
            [onChange, index](const bool& on) { onChange(index, on); });
    }
}

void ColourLabel(Toggle* toggle, Color color) {
    if (!toggle) return;
    if (Text* label = LabelOf(*toggle->gameObject())) label->color = color;
}

}  // namespace TabToggles

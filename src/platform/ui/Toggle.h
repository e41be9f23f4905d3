#pragma once
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

class ToggleGroup;

// An on/off control: a click flips it (within a group, a click on the one that is on keeps it on
// unless the group allows none). graphic (a check mark) shows while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
  public:
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    ~Toggle() override;
    bool isOn() const { return _isOn; }
    // Tells onValueChanged when the value changes.
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* group() const { return _group.get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;

  protected:
    void Awake() override;

  private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();
    bool _isOn = false;
    Ref<ToggleGroup> _group;
};

// At most one toggle of the group is on.
class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;
    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Ref<Toggle>>& toggles() const { return _toggles; }

  private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyOn(Toggle* t, bool notify);
    std::vector<Ref<Toggle>> _toggles;
};

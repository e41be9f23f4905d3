#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/gfx/Sprite.h"

class SpriteRenderer;
class TileStackGUI;

// Two looks of the tray that change no rule and no timing: a small burst of sparks where a triple
// vanishes, and a warning glow on the tray while six of its seven slots are taken.
class TrayEffects : public Component {
  public:
    static constexpr int WarningTileCount = 6;
    static constexpr int BurstSparks = 10;
    static constexpr float BurstTime = 0.4f;

    Ref<TileStackGUI> _tileStackGUI;
    Ref<SpriteRenderer> _trayRenderer;

    // Sparks fly out from this world point and fade.
    void Burst(Vector3 at);
    bool IsWarning() const { return _warning; }

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    SpritePtr _spark;
    bool _warning = false;
};

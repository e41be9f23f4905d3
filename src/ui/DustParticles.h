#pragma once
#include <random>
#include <vector>

#include "platform/engine/GameObject.h"
#include "ui/LayoutBuilder.h"

class Image;

// Motes of dust drifting up through the home screen: small pictures that rise, sway and fade,
// then start again at the bottom. Their own random source leaves the game's draws alone.
class DustParticles : public Component, public ILayoutWired {
  public:
    int count = 24;
    void Wire(LayoutRefs& refs) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    struct Mote {
        Ref<GameObject> object;
        float x, y, speed, sway, phase, size;
    };
    void Respawn(Mote& mote, bool anywhere);
    std::vector<Mote> _motes;
    std::minstd_rand _random{7};
    float _time = 0;
};

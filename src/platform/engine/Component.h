#pragma once
#include <cstdint>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class GameObject;
class Transform;

// Behaviour attached to a scene object. The steps run in this order: Awake (when the object is
// first active), OnEnable, Start (once, before the first Update), Update and LateUpdate every
// frame, OnDisable, OnDestroy (at the end of the frame the object or component was destroyed).
class Component : public Object {
  public:
    GameObject* gameObject() const { return _gameObject; }
    Transform& transform() const;
    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    // Destroyed, or to be at the end of this frame.
    bool IsDestroying() const { return _destroyPending; }
    // What the interface's drawing walk takes a component for, read without a cast in every frame.
    enum Role : uint8_t { GraphicRole = 1, CanvasGroupRole = 2, MaskRole = 4 };
    bool Has(Role role) const { return (_roles & role) != 0; }

    template <class T>
    T* GetComponent() const;

    // Runs the routine at once up to its first wait; it then belongs to this component and ends with it
    // (or when the object is deactivated).
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

  protected:
    void AddRole(Role role) { _roles = static_cast<uint8_t>(_roles | role); }
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base steps tell the world that this kind of component has none, so that frames pass it by.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class GameObject;
    friend class World;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false;
    bool _started = false;
    bool _destroyPending = false;
    uint8_t _roles = 0;
    bool _hasUpdate = true;
    bool _hasLateUpdate = true;
    uint64_t _serial = 0;
    // Its place in the world's list of components, so that destroying it finds it at once.
    std::size_t _worldIndex = 0;
};

#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Watcher.h"

// All live objects, the frame steps, routines, tweens, watchers and scene loading.
// There is one world per process (World::Current()); tests start afresh with World::Reset().
class World {
  public:
    using SceneBuilder = std::function<void()>;

    static World& Current();
    // Destroys everything, persistent objects included, and forgets registered scenes and time.
    static void Reset();

    // One frame: Start of new components, Update, routines, tweens, watchers, LateUpdate, then the
    // deferred destruction and a pending scene load.
    void Step(float unscaledDeltaTime);

    // Scenes are built in code by their registered builders.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return _scenes.count(name) != 0; }
    // Replaces the scene at the end of this frame; false for an unknown name.
    bool LoadScene(const std::string& name);
    // Replaces the scene now (at start-up, before the first frame).
    bool LoadSceneImmediate(const std::string& name);
    const std::string& activeScene() const { return _activeScene; }
    bool sceneLoadPending() const { return !_pendingScene.empty(); }
    // Called after every scene load with the new scene's name, while the owner lives.
    void OnSceneLoaded(Object* owner, std::function<void(const std::string&)> callback);
    // Called at the end of every frame in which a scene load was asked for, before it happens.
    void OnBeforeSceneUnload(Object* owner, std::function<void()> callback);

    // Components' Awake and OnEnable wait until the outermost call returns, so that a builder can
    // wire references first.
    void Deferred(const std::function<void()>& build);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& object : _objects)
            if (!object->_destroyPending && (includeInactive || object->activeInHierarchy()))
                if (T* t = object->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& object : _objects)
            if (!object->_destroyPending && (includeInactive || object->activeInHierarchy()))
                for (T* t : object->GetComponents<T>()) out.push_back(t);
        return out;
    }
    GameObject* Find(const std::string& name) const;
    std::vector<GameObject*> Roots() const;
    std::size_t objectCount() const { return _objects.size(); }

    // Real seconds until the next frame has something to do by itself: 0 while anything moves, waits
    // for a frame or is about to start; the nearest timer (tween delay, sequence step, routine wait,
    // a component's RequestFrameWithin) otherwise; infinity when only input can change anything.
    float IdleTime() const;
    // A component's own timer: the next frame must come within this many seconds (game time, or
    // real time when unscaled). Asked again in every frame for as long as it is wanted.
    void RequestFrameWithin(float seconds, bool unscaled = false);

    TweenManager& tweens() { return _tweens; }
    WatcherList& watchers() { return _watchers; }

    // Internal to the engine.
    GameObject* NewObject(std::string name, GameObject* parent);
    void RegisterComponent(Component* component);
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    void DestroyNow(GameObject* object);
    void RefreshActivity(GameObject* object);
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutines(const Component* owner);
    // The component's kind has no Update or LateUpdate of its own (see Component::Update).
    void ForgetStep(Component* component);

    ~World();

  private:
    World() = default;
    void Activate(Component* c);
    void Deactivate(Component* c);
    void DestroyComponentNow(Component* c);
    void FlushDestroyed();
    void UnloadScene();
    void RunRoutines();
    void Compact();

    // Components in creation order, only those that a frame step must visit: the active ones not yet
    // started, and the active ones with an Update or a LateUpdate. Kept as they are enabled,
    // disabled, activated, deactivated and destroyed, so a frame walks no hidden pop-up.
    struct StepList {
        std::vector<Component*> items;
        uint64_t changes = 0;
        void Add(Component* c);
        void Remove(Component* c);
    };
    // Runs visit on the members made before the walk began, in creation order, whatever the steps
    // add or remove on the way.
    template <class Visit>
    void Walk(StepList& list, Visit visit);
    void Enlist(Component* c);
    void Unlist(Component* c);

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _components;
    uint64_t _nextSerial = 1;
    int _deferDepth = 0;
    std::vector<Ref<Component>> _deferred;
    std::vector<Ref<GameObject>> _destroyQueue;
    std::vector<Ref<Component>> _componentDestroyQueue;
    bool _needsCompact = false;
    StepList _toStart, _toUpdate, _toLateUpdate;
    float _requestedWithin = 0;

    struct RoutineEntry {
        uint64_t id;
        Ref<Component> owner;
        Routine::Handle handle;
        int startFrame;
    };
    std::vector<RoutineEntry> _routines;
    uint64_t _nextRoutineId = 1;

    TweenManager _tweens;
    WatcherList _watchers;

    std::map<std::string, SceneBuilder> _scenes;
    std::string _activeScene;
    std::string _pendingScene;
    struct SceneListener {
        Ref<Object> owner;
        std::function<void(const std::string&)> loaded;
        std::function<void()> unloading;
    };
    std::vector<SceneListener> _sceneListeners;
};

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}

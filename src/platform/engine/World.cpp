/*
 * Owns the game objects and drives their components frame by frame. Registration gives a component
 * a rising serial, and Activate and Deactivate put it on the step lists or take it off as its
 * state changes. Step walks those lists around the routines, tweens and watchers, and leaves
 * queued destruction and a pending scene load to the end, when its own walks are over. Destruction
 * only empties slots in the object and component arrays; Compact closes them later and renumbers
 * the stored indices.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <limits>

#include "platform/engine/Time.h"

namespace {
std::unique_ptr<World>& Instance() {
    static std::unique_ptr<World> world;
    return world;
}
}  // namespace

World& World::Current() {
    auto& world = Instance();
    if (!world) world.reset(new World());
    return *world;
}

void World::Reset() {
    auto& world = Instance();
    if (world) {
        // Everything goes, persistent objects too, with their OnDestroy steps run in a live world.
        for (GameObject* root : world->Roots()) world->DestroyNow(root);
        // Takes care of whatever the OnDestroy steps above queued in their turn.
        world->FlushDestroyed();
        for (auto& entry : world->_routines)
            if (entry.handle) entry.handle.destroy();
        // Emptied so that the destructor, run by the reset below, does not destroy the same
        // handles a second time.
        world->_routines.clear();
        world->_tweens.Clear();
        world->_watchers.Clear();
    }
    // The pointer is switched before the old world is deleted, so a destructor that calls
    // Current() during the deletion already gets the new world.
    world.reset(new World());
    Time::Reset();
}

World::~World() {
    for (auto& entry : _routines)
        if (entry.handle) entry.handle.destroy();
}

// ---- objects and components

GameObject* World::NewObject(std::string name, GameObject* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject());
    GameObject* raw = object.get();
    raw->name = std::move(name);
    raw->_transform._owner = raw;
    // The index must stay equal to the object's slot, because DestroyNow uses it to find the
    // owning pointer without a search.
    raw->_index = _objects.size();
    _objects.push_back(std::move(object));
    if (parent) raw->_transform.SetParent(&parent->_transform, false);
    return raw;
}

// Serials rise and are not reused within a world; the sorted step lists and the cut-off in Walk
// rely on that. Outside a deferred build, Awake and OnEnable of a component on an active object
// run before this returns.
void World::RegisterComponent(Component* component) {
    component->_serial = _nextSerial++;
    component->_worldIndex = _components.size();
    _components.push_back(component);
    if (_deferDepth > 0) {
        _deferred.emplace_back(component);
    } else if (component->_gameObject->activeInHierarchy()) {
        Activate(component);
    }
}

void World::Deferred(const std::function<void()>& build) {
    ++_deferDepth;
    build();
    if (--_deferDepth > 0) return;
    // The list is moved out first because an Awake may itself call Deferred and fill the member
    // again. The depth is back to 0 here, so components made by these Awakes are activated at
    // once.
    auto pending = std::move(_deferred);
    _deferred.clear();
    for (auto& ref : pending)
        if (Component* c = ref.get())
            if (c->_gameObject->activeInHierarchy() && !c->_destroyPending) Activate(c);
}

// Awake runs once in a component's life, OnEnable each time it becomes active. Awake may destroy,
// disable or hide the component, so everything is checked again through the Ref before OnEnable.
// Both flags are set ahead of their callbacks, so a nested call does not run the same callback
// twice.
void World::Activate(Component* c) {
    Ref<Component> alive(c);
    if (!c->_awoken) {
        c->_awoken = true;
        c->Awake();
    }
    if (alive && c->_enabled && !c->_enableCalled && !c->_destroyPending &&
        c->_gameObject->activeInHierarchy()) {
        c->_enableCalled = true;
        Enlist(c);
        c->OnEnable();
    }
}

void World::Deactivate(Component* c) {
    // OnDisable runs only to match an earlier OnEnable; clearing the flag first also makes a
    // nested call return here.
    if (!c->_enableCalled) return;
    c->_enableCalled = false;
    Unlist(c);
    c->OnDisable();
}

// ---- the components a frame visits

void World::StepList::Add(Component* c) {
    // Sorted by serial, not by time of enabling: with 3 and 7 listed, re-enabling 5 puts it
    // between them. Remove relies on this order for its own binary search.
    auto at = std::lower_bound(items.begin(), items.end(), c, [](const Component* a, const Component* b) {
        return a->_serial < b->_serial;
    });
    if (at != items.end() && *at == c) return;
    items.insert(at, c);
    // Tells a Walk in progress that its position may no longer be right.
    ++changes;
}

void World::StepList::Remove(Component* c) {
    auto at = std::lower_bound(items.begin(), items.end(), c, [](const Component* a, const Component* b) {
        return a->_serial < b->_serial;
    });
    if (at == items.end() || *at != c) return;
    items.erase(at);
    ++changes;
}

void World::Enlist(Component* c) {
    if (!c->_started) _toStart.Add(c);
    if (c->_hasUpdate) _toUpdate.Add(c);
    if (c->_hasLateUpdate) _toLateUpdate.Add(c);
}

void World::Unlist(Component* c) {
    _toStart.Remove(c);
    _toUpdate.Remove(c);
    _toLateUpdate.Remove(c);
}

void World::ForgetStep(Component* c) {
    // Only a list whose flag has been turned off is touched, so a component without Update can
    // keep its LateUpdate.
    if (!c->_hasUpdate) _toUpdate.Remove(c);
    if (!c->_hasLateUpdate) _toLateUpdate.Remove(c);
}

template <class Visit>
void World::Walk(StepList& list, Visit visit) {
    // Those made during the walk wait for the next frame, as they would in a walk of all components.
    const uint64_t end = _nextSerial;
    // Serials start at 1, so 0 stands before the first component.
    uint64_t last = 0;
    std::size_t i = 0;
    uint64_t seen = list.changes;
    for (;;) {
        if (list.changes != seen) {
            // A step changed the list: go on after the last one visited.
            seen = list.changes;
            // Finds the first serial above the last one visited. With 3, 5 and 9 listed, if 5
            // removes itself during its visit, the search gives index 1, which is now 9; the old
            // index 2 would have skipped it.
            i = static_cast<std::size_t>(
                std::upper_bound(list.items.begin(), list.items.end(), last,
                                 [](uint64_t serial, const Component* c) { return serial < c->_serial; }) -
                list.items.begin());
        }
        if (i >= list.items.size()) return;
        Component* c = list.items[i++];
        // The list is sorted, so the first component made during the walk means that the rest are
        // new as well.
        if (c->_serial >= end) return;
        last = c->_serial;
        visit(c);
    }
}

void World::RefreshActivity(GameObject* object) {
    if (!object || object->_destroyPending) return;
    const bool active = object->activeInHierarchy();
    // Callbacks may add or destroy components of this object, so the loop runs over a snapshot of
    // Refs instead of the live list.
    std::vector<Ref<Component>> components;
    for (auto& c : object->_components) components.emplace_back(c.get());
    for (auto& ref : components) {
        Component* c = ref.get();
        if (!c || c->_destroyPending) continue;
        if (active && c->_enabled) {
            if (_deferDepth > 0 && !c->_awoken) continue;  // woken when the build completes
            Activate(c);
        } else {
            Deactivate(c);
            // Disabling a component alone leaves its routines running; they stop when its object
            // becomes inactive.
            if (!active) StopRoutines(c);
        }
    }
    const auto children = object->_transform._children;
    for (Transform* child : children) RefreshActivity(child->_owner);
}

void World::QueueDestroy(GameObject* object) {
    // The flag makes a second request harmless and hides the object from lookups such as Find,
    // while the object itself lives on until the queue is flushed.
    if (object->_destroyPending) return;
    object->_destroyPending = true;
    _destroyQueue.emplace_back(object);
}

void World::QueueDestroy(Component* component) {
    if (component->_destroyPending) return;
    component->_destroyPending = true;
    _componentDestroyQueue.emplace_back(component);
}

// Runs OnDisable before OnDestroy, and OnDestroy only if Awake ran. The memory is not freed here:
// the caller does that, by erasing the component from its object or deleting the object.
void World::DestroyComponentNow(Component* c) {
    c->_destroyPending = true;
    Deactivate(c);
    Unlist(c);
    if (c->_awoken) c->OnDestroy();
    StopRoutines(c);
    if (c->_worldIndex < _components.size() && _components[c->_worldIndex] == c)
        _components[c->_worldIndex] = nullptr;
    _needsCompact = true;
}

// Destroys depth first: children, then the object's components, then the object. The callbacks on
// the way can destroy this same object, hence the checks of the Ref after each stage.
void World::DestroyNow(GameObject* object) {
    Ref<GameObject> alive(object);
    object->_destroyPending = true;
    const auto children = object->_transform._children;
    for (Transform* child : children) {
        Ref<GameObject> c(child->_owner);
        if (c) DestroyNow(c.get());
    }
    if (!alive) return;
    std::vector<Ref<Component>> components;
    for (auto& c : object->_components) components.emplace_back(c.get());
    for (auto& ref : components)
        if (Component* c = ref.get()) DestroyComponentNow(c);
    if (!alive) return;
    object->_transform.SetParent(nullptr, true);
    for (Transform* child : object->_transform._children) child->_parent = nullptr;
    const std::size_t index = object->_index;
    // The slot is already null when the object's destructor runs, and Find and Roots skip null
    // slots.
    auto owned = std::move(_objects[index]);
    _needsCompact = true;
    owned.reset();
}

void World::FlushDestroyed() {
    // OnDestroy steps may queue more, so this repeats until both queues are empty. Each queue is
    // moved out before its loop, so that additions do not disturb the iteration.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        auto components = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        for (auto& ref : components)
            if (Component* c = ref.get()) {
                GameObject* owner = c->_gameObject;
                DestroyComponentNow(c);
                auto& list = owner->_components;
                list.erase(
                    std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                    list.end());
            }
        auto objects = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& ref : objects)
            if (GameObject* o = ref.get()) DestroyNow(o);
    }
}

void World::Compact() {
    if (!_needsCompact) return;
    _needsCompact = false;
    std::erase(_components, nullptr);
    // With slots 0, 1 and 2 and the middle one emptied, the last moves to 1 and its stored index
    // must follow.
    for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->_worldIndex = i;
    std::erase_if(_objects, [](const auto& p) { return p == nullptr; });
    for (std::size_t i = 0; i < _objects.size(); ++i) _objects[i]->_index = i;
}

GameObject* World::Find(const std::string& name) const {
    for (const auto& object : _objects)
        if (object && !object->_destroyPending && object->name == name && object->activeInHierarchy())
            return object.get();
    return nullptr;
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& object : _objects)
        if (object && !object->_transform._parent) roots.push_back(object.get());
    return roots;
}

// ---- frames

void World::Step(float unscaledDeltaTime) {
    Time::Advance(unscaledDeltaTime);
    // Requests last for one frame only; infinity means that no component has asked yet.
    _requestedWithin = std::numeric_limits<float>::infinity();

    Walk(_toStart, [this](Component* c) {
        if (!c->_started && c->_awoken && c->isActiveAndEnabled()) {
            // Set before Start runs, so that a component which disables and re-enables itself
            // there is not listed for starting again.
            c->_started = true;
            _toStart.Remove(c);
            c->Start();
        }
    });
    Walk(_toUpdate, [](Component* c) {
        // A component enabled too late for this frame's Start walk may already be listed for
        // Update, but it must wait until it has started.
        if (c->_started && c->isActiveAndEnabled()) c->Update();
    });
    RunRoutines();
    _tweens.Update(Time::deltaTime, Time::unscaledDeltaTime);
    _watchers.Update();
    Walk(_toLateUpdate, [](Component* c) {
        if (c->_started && c->isActiveAndEnabled()) c->LateUpdate();
    });

    FlushDestroyed();
    Compact();
    if (!_pendingScene.empty()) {
        // Taken out before loading, so that a LoadScene called during the load stays pending for
        // the next frame.
        const std::string name = std::move(_pendingScene);
        _pendingScene.clear();
        LoadSceneImmediate(name);
    }
}

// ---- idling

void World::RequestFrameWithin(float seconds, bool unscaled) {
    float real = std::max(0.0f, seconds);
    if (!unscaled)
        real = Time::timeScale > 0 ? real / Time::timeScale : std::numeric_limits<float>::infinity();
    _requestedWithin = std::min(_requestedWithin, real);
}

float World::IdleTime() const {
    if (!_pendingScene.empty() || !_destroyQueue.empty() || !_componentDestroyQueue.empty()) return 0;
    // A component that is to start has its first steps to run.
    for (const Component* c : _toStart.items)
        if (c->_awoken) return 0;
    float idle = std::min(_requestedWithin, _tweens.Due(Time::timeScale));
    for (const RoutineEntry& entry : _routines) {
        const Component* owner = entry.owner.get();
        if (!entry.handle || !owner || !owner->_gameObject->activeInHierarchy()) continue;
        // RunRoutines passes over a routine in the frame it started, so its wait begins to count
        // only with the next frame.
        if (entry.startFrame >= Time::frameCount) return 0;
        idle = std::min(idle, routine_detail::Due(entry.handle, Time::timeScale));
        if (idle <= 0) return 0;
    }
    return std::max(0.0f, idle);
}

// ---- routines

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
    // Release hands over the coroutine, so each path from here must destroy the handle or store
    // it.
    Routine::Handle handle = routine.Release();
    if (!handle || !owner) {
        if (handle) handle.destroy();
        return {};
    }
    const uint64_t id = _nextRoutineId++;
    // The routine runs up to its first wait before this returns. If it ends there, no entry is
    // kept, and stopping the returned id later does nothing.
    if (routine_detail::Resume(handle)) {
        handle.destroy();
        return {id};
    }
    _routines.push_back({id, Ref<Component>(owner), handle, Time::frameCount});
    return {id};
}

// Only the owner is cleared; RunRoutines releases the coroutine afterwards, so a routine can stop
// itself while running.
void World::StopRoutine(const RoutineHandle& handle) {
    for (auto& entry : _routines)
        if (entry.id == handle.id) entry.owner.reset();
}

void World::StopRoutines(const Component* owner) {
    for (auto& entry : _routines)
        if (entry.owner.get() == owner) entry.owner.reset();
}

void World::RunRoutines() {
    const std::size_t n = _routines.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* owner = _routines[i].owner.get();
        // The handle is copied and the entry looked up again by index after Advance, because a
        // routine that starts another can make the vector reallocate.
        Routine::Handle handle = _routines[i].handle;
        if (!handle || !owner || !owner->_gameObject->activeInHierarchy()) continue;
        // A routine's first wait counts from the frame after the one it started in.
        if (_routines[i].startFrame >= Time::frameCount) continue;
        if (routine_detail::Advance(handle, Time::deltaTime, Time::unscaledDeltaTime))
            _routines[i].owner.reset();
    }
    // A stopped or finished routine is released here, never while it runs.
    std::erase_if(_routines, [](RoutineEntry& entry) {
        if (entry.owner && entry.owner->_gameObject->activeInHierarchy()) return false;
        if (entry.handle) entry.handle.destroy();
        return true;
    });
}

// ---- scenes

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    _scenes[name] = std::move(builder);
}

bool World::LoadScene(const std::string& name) {
    if (!HasScene(name)) return false;
    // A later request in the same frame replaces this one.
    _pendingScene = name;
    return true;
}

void World::OnSceneLoaded(Object* owner, std::function<void(const std::string&)> callback) {
    _sceneListeners.push_back({Ref<Object>(owner), std::move(callback), nullptr});
}

void World::OnBeforeSceneUnload(Object* owner, std::function<void()> callback) {
    _sceneListeners.push_back({Ref<Object>(owner), nullptr, std::move(callback)});
}

void World::UnloadScene() {
    for (GameObject* root : Roots())
        if (!root->_persistent) DestroyNow(root);
    FlushDestroyed();
    Compact();
}

bool World::LoadSceneImmediate(const std::string& name) {
    auto it = _scenes.find(name);
    if (it == _scenes.end()) return false;
    std::erase_if(_sceneListeners, [](const SceneListener& l) { return !l.owner; });
    // Iterating over a copy lets a callback register further listeners.
    auto listeners = _sceneListeners;
    for (auto& l : listeners)
        if (l.owner && l.unloading) l.unloading();
    UnloadScene();
    _activeScene = name;
    // Copied so that a builder which registers its own scene name again does not replace the
    // function being run.
    auto builder = it->second;
    Deferred(builder);
    // Copied afresh, so listeners registered during the build hear of this load too.
    listeners = _sceneListeners;
    for (auto& l : listeners)
        if (l.owner && l.loaded) l.loaded(name);
    return true;
}

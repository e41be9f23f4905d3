/*
 * Implements the transform tree, object creation and destruction, and the component calls that
 * lead to World. World values are not cached: each query walks up the parents, so a changed
 * ancestor shows at once and deep trees cost more. Parent and child links are raw pointers that
 * SetParent keeps in step, while each object owns its components. Changes that can affect activity
 * end in World's RefreshActivity, after the new state is stored.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/World.h"

namespace {
// Turns x towards y: (1, 0) by 90 degrees becomes about (0, 1). Zero degrees returns the input
// exactly, without rounding.
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

// ---- Transform

Vector3 Transform::lossyScale() const {
    return _parent ? _parent->lossyScale().Scaled(localScale) : localScale;
}

float Transform::rotationZ() const {
    return _parent ? _parent->rotationZ() + localRotationZ : localRotationZ;
}

// Scales first, then rotates, then moves. Through position() this recurses up to the root, whose
// local position is its world position.
Vector3 Transform::TransformPoint(Vector3 local) const {
    return position() + Rotate(lossyScale().Scaled(local), rotationZ());
}

// Undoes TransformPoint in reverse order: move, rotate back, then divide by scale. An axis with
// zero scale cannot be inverted and gives 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 v = Rotate(world - position(), -rotationZ());
    const Vector3 s = lossyScale();
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

Vector3 Transform::position() const {
    return _parent ? _parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : _children)
        if (child->gameObject()->name == childName) return child;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The range is taken after the removal, so index means the final place: moving A to 2 in A, B,
    // C leaves B, C, then inserts A at the end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The count still includes this child, so it is one too high after the removal, and
    // SetSiblingIndex clamps it to the end.
    if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    for (Transform* t = newParent; t; t = t->_parent)
        if (t == this) return;  // never under its own descendant
    // Read the world values before relinking; afterwards they would be computed through the new
    // parent.
    const Vector3 worldPosition = position();
    const Vector3 worldScale = lossyScale();
    const float worldRotation = rotationZ();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    _parent = newParent;
    if (_parent) _parent->_children.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPosition);
        const Vector3 ps = _parent ? _parent->lossyScale() : Vector3::one();
        // A world scale of 2 under a parent scale of 4 becomes 0.5 locally. Where the parent's
        // scale is zero, the world value is stored as it is to avoid dividing by zero.
        localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                      ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                      ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
        localRotationZ = worldRotation - (_parent ? _parent->rotationZ() : 0);
    }
    // The new ancestors may be active where the old ones were not, or the reverse, so activity is
    // worked out again even when the placement stays.
    World::Current().RefreshActivity(_owner);
}

// ---- GameObject

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return World::Current().NewObject(std::move(name), parent);
}

GameObject* GameObject::Instantiate(const Prefab& prefab, GameObject* parent) {
    GameObject* object = nullptr;
    // Building and the prefab's inactive flag both belong inside the deferred block, so that an
    // inactive prefab is already switched off when it ends.
    World::Current().Deferred([&] {
        object = World::Current().NewObject(prefab.name, parent);
        if (prefab.build) prefab.build(*object);
        if (!prefab.active) object->SetActive(false);
    });
    return object;
}

void GameObject::Destroy(GameObject* object) {
    if (object) World::Current().QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (component) World::Current().QueueDestroy(component);
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (object) World::Current().DestroyNow(object);
}

bool GameObject::activeInHierarchy() const {
    // A single inactive ancestor makes the whole branch inactive, while each object's own flag
    // stays as set.
    for (const Transform* t = &_transform; t; t = t->_parent)
        if (!t->_owner->_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    _activeSelf = value;
    World::Current().RefreshActivity(this);
}

void GameObject::DontDestroyOnLoad() {
    // The flag sits on the root, and persistent() looks only there, so moving an object under
    // another root changes its answer.
    Transform* root = _transform.root();
    root->_owner->_persistent = true;
}

bool GameObject::persistent() const {
    const Transform* t = &_transform;
    while (t->_parent) t = t->_parent;
    return t->_owner->_persistent;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Set the owner before registering, so that World receives a component that can already reach
    // its object. The raw pointer stays valid after the move because the component itself does not
    // move in memory.
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    World::Current().RegisterComponent(raw);
}

GameObject::~GameObject() = default;

// ---- Component

Transform& Component::transform() const {
    return _gameObject->transform();
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy() && !_destroyPending;
}

void Component::Update() {
    // Runs when a component has no override, or when an override calls it; either way the flag is
    // cleared for this component alone.
    _hasUpdate = false;
    World::Current().ForgetStep(this);
}

void Component::LateUpdate() {
    _hasLateUpdate = false;
    World::Current().ForgetStep(this);
}

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    if (_gameObject) World::Current().RefreshActivity(_gameObject);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return World::Current().StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    World::Current().StopRoutine(handle);
}

void Component::StopAllCoroutines() {
    World::Current().StopRoutines(this);
}

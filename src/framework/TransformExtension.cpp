/*
 * Changes one or two parts of a Transform at a time and walks the tree of objects below one. World
 * setters take a copy of position(), alter it and hand the whole vector to SetPosition, while
 * local ones write the fields directly. GetAllChildren and SetLayerAllChildren share the recursive
 * walk of TraverseChildren.
 */
#include "framework/TransformExtension.h"

#include <cmath>

namespace Extension {
namespace {
// The explicit test is needed because NaN != 0 is true; without it one bad delta would turn the
// coordinate into NaN for good.
bool Moves(float d) {
    return d != 0 && !std::isnan(d);
}
}  // namespace

void SetPositionX(Transform& t, float x) {
    Vector3 p = t.position();
    p.x = x;
    t.SetPosition(p);
}
void SetPositionY(Transform& t, float y) {
    Vector3 p = t.position();
    p.y = y;
    t.SetPosition(p);
}
void SetPositionZ(Transform& t, float z) {
    Vector3 p = t.position();
    p.z = z;
    t.SetPosition(p);
}
void SetLocalPositionX(Transform& t, float x) {
    t.localPosition.x = x;
}
void SetLocalPositionY(Transform& t, float y) {
    t.localPosition.y = y;
}
void SetLocalPositionZ(Transform& t, float z) {
    t.localPosition.z = z;
}
void SetPosition2D(Transform& t, float x, float y) {
    Vector3 p = t.position();
    t.SetPosition({x, y, p.z});
}
void SetLocalPosition2D(Transform& t, float x, float y) {
    t.localPosition = {x, y, t.localPosition.z};
}
void SetLocalScaleX(Transform& t, float x) {
    t.localScale.x = x;
}
void SetScaleX(Transform& t, float x) {
    t.localScale.x = x;
}
void SetScaleY(Transform& t, float y) {
    t.localScale.y = y;
}
void SetScaleZ(Transform& t, float z) {
    t.localScale.z = z;
}
// Relative to the present scale, so calls add up: 0.5 twice leaves a quarter of the size, z
// included.
void SetScale(Transform& t, float factor) {
    t.localScale = t.localScale * factor;
}
void SetRotationZ(Transform& t, float z) {
    t.localRotationZ = z;
}
void HorizontalFlip(Transform& t) {
    t.localScale.x = -t.localScale.x;
}
void VerticalFlip(Transform& t) {
    t.localScale.y = -t.localScale.y;
}
void Reset(Transform& t) {
    t.localPosition = Vector3::zero();
    t.localRotationZ = 0;
    t.localScale = Vector3::one();
}
void SetTargetTransform(Transform& t, const Transform& target) {
    t.localPosition = target.localPosition;
    t.localRotationZ = target.localRotationZ;
    t.localScale = target.localScale;
}
void TranslateX(Transform& t, float dx) {
    if (Moves(dx)) t.SetPosition(t.position() + Vector3(dx, 0, 0));
}
void TranslateY(Transform& t, float dy) {
    if (Moves(dy)) t.SetPosition(t.position() + Vector3(0, dy, 0));
}
void TranslateZ(Transform& t, float dz) {
    if (Moves(dz)) t.SetPosition(t.position() + Vector3(0, 0, dz));
}
// Each axis is tested on its own, so a NaN dx still lets a valid dy through.
void Translate2D(Transform& t, float dx, float dy) {
    TranslateX(t, dx);
    TranslateY(t, dy);
}
void LocalTranslate2D(Transform& t, float dx, float dy) {
    if (Moves(dx)) t.localPosition.x += dx;
    if (Moves(dy)) t.localPosition.y += dy;
}

std::vector<GameObject*> GetChildren(const GameObject& o) {
    std::vector<GameObject*> out;
    for (Transform* c : o.transform().children()) out.push_back(c->gameObject());
    return out;
}

std::vector<GameObject*> GetAllChildren(const GameObject& o) {
    std::vector<GameObject*> out;
    TraverseChildren(o, [&](GameObject& c) { out.push_back(&c); });
    return out;
}

void SetLayerAllChildren(GameObject& o, const std::string& layer) {
    o.layer = layer;
    TraverseChildren(o, [&](GameObject& c) { c.layer = layer; });
}

// With children A (holding an X) and X, the first loop returns the direct X before the second ever
// looks inside A. o itself is not compared.
GameObject* FindInChildren(const GameObject& o, const std::string& name) {
    for (Transform* c : o.transform().children())
        if (c->gameObject()->name == name) return c->gameObject();
    for (Transform* c : o.transform().children())
        if (GameObject* found = FindInChildren(*c->gameObject(), name)) return found;
    return nullptr;
}

void TraverseChildren(const GameObject& o, const std::function<void(GameObject&)>& callback) {
    // Walks a copy, so the callback may change o's child list; the objects still to be visited
    // must stay alive.
    for (Transform* c : std::vector<Transform*>(o.transform().children())) {
        callback(*c->gameObject());
        // Read after the callback, so children it has just added to this object are visited too.
        TraverseChildren(*c->gameObject(), callback);
    }
}

void DestroyChildren(GameObject& o) {
    // A copy, which keeps the reverse iterators valid if destroying a child alters the live list.
    const auto children = o.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) GameObject::Destroy((*it)->gameObject());
}

// An empty tag takes every direct child; deeper objects are not compared with the tag.
void DestroyImmediateChildren(GameObject& o, const std::string& tag) {
    const auto children = o.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (tag.empty() || (*it)->gameObject()->tag == tag) GameObject::DestroyImmediate((*it)->gameObject());
}

GameObject* SpawnChild(GameObject& parent, const Prefab& prefab, float x, float y) {
    GameObject* child = GameObject::Instantiate(prefab);
    // The prefab's own position and rotation are overwritten, its scale is not. Both are written
    // before SetParent runs, so swapping the steps could change where x and y put the child.
    child->transform().localPosition = {x, y, 0};
    child->transform().localRotationZ = 0;
    child->transform().SetParent(&parent.transform(), true);
    return child;
}

}  // namespace Extension

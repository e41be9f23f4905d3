#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

// Transform and hierarchy shortcuts that read one vector, change one or two parts and write it back.
namespace Extension {

void SetPositionX(Transform& t, float x);
void SetPositionY(Transform& t, float y);
void SetPositionZ(Transform& t, float z);
void SetLocalPositionX(Transform& t, float x);
void SetLocalPositionY(Transform& t, float y);
void SetLocalPositionZ(Transform& t, float z);
void SetPosition2D(Transform& t, float x, float y);
void SetLocalPosition2D(Transform& t, float x, float y);
void SetLocalScaleX(Transform& t, float x);
void SetScaleX(Transform& t, float x);
void SetScaleY(Transform& t, float y);
void SetScaleZ(Transform& t, float z);
// Multiplies the whole local scale.
void SetScale(Transform& t, float factor);
void SetRotationZ(Transform& t, float z);
void HorizontalFlip(Transform& t);
void VerticalFlip(Transform& t);
void Reset(Transform& t);
void SetTargetTransform(Transform& t, const Transform& target);
// Each adds to one world coordinate; a zero or not-a-number delta changes nothing.
void TranslateX(Transform& t, float dx);
void TranslateY(Transform& t, float dy);
void TranslateZ(Transform& t, float dz);
void Translate2D(Transform& t, float dx, float dy);
void LocalTranslate2D(Transform& t, float dx, float dy);

std::vector<GameObject*> GetChildren(const GameObject& o);
// Depth first, pre-order.
std::vector<GameObject*> GetAllChildren(const GameObject& o);
void SetLayerAllChildren(GameObject& o, const std::string& layer);
// The direct children first, then depth first into each; exact name.
GameObject* FindInChildren(const GameObject& o, const std::string& name);
void TraverseChildren(const GameObject& o, const std::function<void(GameObject&)>& callback);
// Destroys every child, the last one first.
void DestroyChildren(GameObject& o);
void DestroyImmediateChildren(GameObject& o, const std::string& tag = "");
GameObject* SpawnChild(GameObject& parent, const Prefab& prefab, float x, float y);

}  // namespace Extension

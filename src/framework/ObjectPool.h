#pragma once
#include <cstdio>
#include <vector>

#include "framework/PoolManager.h"
#include "framework/PoolTypes.h"

// Registers a pool with the scene's pool manager when the scene starts, then removes itself; its
// object stays as the pool's root.
template <class T>
class ObjectPool : public Component {
  public:
    Prefab objectTemplate;
    T objectPoolType{};
    int _defaultInitCount = 10;
    int _initCount = 0;
    std::vector<GameObject*> createdObjects;

    std::vector<GameObject*>& CreatedObjects() { return createdObjects; }

    // The pool manager on the root object of this component's hierarchy.
    virtual PoolManager* GetPoolManager() {
        return transform().root()->gameObject()->template GetComponent<PoolManager>();
    }

    // Fills createdObjects with inactive ready-made copies, as the authoring tools do.
    void OnReLoadList() {
        for (Transform* child : std::vector<Transform*>(transform().children()))
            GameObject::DestroyImmediate(child->gameObject());
        createdObjects.clear();
        for (int i = 0; i < _initCount; ++i) {
            GameObject* copy = GameObject::Instantiate(objectTemplate, gameObject());
            copy->name = objectTemplate.name;
            copy->GetOrAddComponent<ObjectPoolElement>()->poolType = EnumKey(objectPoolType);
            copy->SetActive(false);
            createdObjects.push_back(copy);
        }
        std::printf("%s: Load Success\n", objectTemplate.name.c_str());
    }

  protected:
    void Awake() override {
        if (!objectTemplate) {
            GameObject::Destroy(this);
            return;
        }
        if (_initCount == 0) _initCount = _defaultInitCount;
        if (PoolManager* manager = GetPoolManager()) {
            if (!createdObjects.empty())
                manager->InitPool(objectTemplate, EnumKey(objectPoolType), &transform(), createdObjects,
                                  _initCount);
            else
                manager->InitPool(objectTemplate, EnumKey(objectPoolType), &transform(), _initCount);
        }
        GameObject::Destroy(this);
    }
};

class ObjectPooProp : public ObjectPool<PropPoolType> {};
class ObjectPoolTile : public ObjectPool<TilePoolType> {};

/*
 * Declares the interface for setting up pools and the manager that implements it, holding one
 * PoolElement per key. Setup works on a given manager, while getting and returning objects is
 * static and finds the manager itself. A caller can therefore take an object and give it back
 * without holding a reference to the manager or the pool.
 */
#pragma once
#include <memory>
#include <unordered_map>

#include "framework/ObjectPoolElement.h"
#include "framework/PoolElement.h"
#include "framework/Singleton.h"

// The three overloads differ in where idle objects wait and where they come from: a root made by
// the pool manager, a given root with ready-made objects, or a given root to be filled from the
// template.
class IPoolManager {
  public:
    virtual ~IPoolManager() = default;
    virtual void InitPool(const Prefab& objectOrigin, EnumKey objectPoolType, int size = 10) = 0;
    virtual void InitPool(const Prefab& objectOrigin, EnumKey objectPoolType, Transform* objPool,
                          const std::vector<GameObject*>& objects, int size = 10) = 0;
    virtual void InitPool(const Prefab& objectOrigin, EnumKey objectPoolType, Transform* root,
                          int size = 10) = 0;
};

// The scene's pools, one per pool type.
class PoolManager : public Singleton<PoolManager>, public IPoolManager {
  public:
    void InitPool(const Prefab& objectOrigin, EnumKey objectPoolType, int size = 10) override;
    void InitPool(const Prefab& objectOrigin, EnumKey objectPoolType, Transform* objPool,
                  const std::vector<GameObject*>& objects, int size = 10) override;
    void InitPool(const Prefab& objectOrigin, EnumKey objectPoolType, Transform* root,
                  int size = 10) override;

    // Returns null when the pool has nothing to give, so callers must check. Pass autoActive as
    // false to set the object up before activating it.
    static GameObject* GetObjectFromPool(const Prefab& poolObj, EnumKey objectPoolType,
                                         bool autoActive = true, int initCount = 10);
    static GameObject* GetObjectFromPool(EnumKey objectPoolType, bool autoActive = true, int initCount = 10);
    // Leave type empty to have it read from the object's own marker.
    static void ReturnObjectToPool(GameObject* go, std::optional<EnumKey> type = std::nullopt);
    static void ReturnObjectToPool(ObjectPoolElement* marker);

    void CreateObjectPools(EnumKey poolType, int initialCount = 10);
    void OnCleanAllPool();
    void OnCleanPool(EnumKey keyPool);

    const std::unordered_map<EnumKey, std::unique_ptr<PoolElement>>& PoolDictionary() const {
        return _poolDictionary;
    }
    // Null for an unregistered type. Pools are emptied but not erased, so the pointer holds as
    // long as the manager lives.
    PoolElement* Pool(EnumKey key) const;

  private:
    std::unordered_map<EnumKey, std::unique_ptr<PoolElement>> _poolDictionary;
};

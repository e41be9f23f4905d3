#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "progress/WorldMap.h"

// The record's plain fields, each declared once: X(type, Name, first-run value, rule). From this
// list come the getter Name(), the setter SetName(value), the stored form's element <Name> (written
// in this order, after the world map), and the simulator's `set` and `state`. A new field is one
// more line here; its type must be int32_t or bool. The rule is Plain, or StaysTrue for a flag that,
// once set, ignores every later set.
#define BM_SAVED_FIELDS(X)                       \
    X(int32_t, CurrentMapID, 1, Plain)           \
    X(int32_t, AchievedStarsForChest, 0, Plain)  \
    X(int32_t, CurrentLevelID, 1, Plain)         \
    X(int32_t, SkinIndex, 0, Plain)              \
    X(int32_t, ThemeIndex, 0, Plain)             \
    X(int32_t, Gold, 0, Plain)                   \
    X(int32_t, RewindTurns, 6, Plain)            \
    X(int32_t, HintTurns, 6, Plain)              \
    X(int32_t, ReloadTurns, 6, Plain)            \
    X(bool, SoundBGMOn, true, Plain)             \
    X(bool, SoundSFXOn, true, Plain)             \
    X(bool, HasSkippedAds, false, StaysTrue)     \
    X(bool, HasCompletedTutorial1, false, Plain) \
    X(bool, HasCompletedTutorial2, false, Plain) \
    X(bool, HasCompletedTutorial3, false, Plain) \
    X(bool, HasCompletedTutorial4, false, Plain)

class SavedData;

// One plain field of the record as code that walks all of them sees it.
template <class T>
struct SavedField {
    using Type = T;
    std::string_view name;
    T (SavedData::*get)() const;
    void (SavedData::*set)(T);
};

// Everything the player keeps between runs. Every setter stores its value and then runs the save
// actions, also when the value did not change, so each change is written at once.
class SavedData {
  public:
    // All zero, false or absent, with no save action: the form a stored record is read into.
    SavedData() = default;
    SavedData(const SavedData&) = delete;
    SavedData& operator=(const SavedData&) = delete;
    SavedData(SavedData&&) = default;
    SavedData& operator=(SavedData&&) = default;

    // A new record holding the first-run values.
    static std::unique_ptr<SavedData> Default();

    // Appends; every appended action runs after each change.
    void SetSaveAction(std::function<void()> saveAction) { _save.push_back(std::move(saveAction)); }

    // One change of meaning made of several fields (a purchase, a win, a reward): while a Batch
    // lives, setters change the values and the save actions run once, when the outermost Batch
    // ends, and only if something changed. A game killed inside it keeps all of it or none.
    class Batch {
      public:
        explicit Batch(SavedData& record) : _record(record) { ++_record._batchDepth; }
        ~Batch() {
            if (--_record._batchDepth == 0 && _record._changedInBatch) {
                _record._changedInBatch = false;
                _record.RunSaveActions();
            }
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        SavedData& _record;
    };
    bool InBatch() const { return _batchDepth > 0; }

    const std::shared_ptr<::WorldMap>& WorldMap() const { return _worldMap; }
    void SetWorldMap(std::shared_ptr<::WorldMap> worldMap);

#define BM_SAVED_ACCESSORS_(Type, Name, First, Rule) \
    Type Name() const {                              \
        return _fields.Name;                         \
    }                                                \
    void Set##Name(Type value) {                     \
        Store<Rule>(_fields.Name, value);            \
    }
    BM_SAVED_FIELDS(BM_SAVED_ACCESSORS_)
#undef BM_SAVED_ACCESSORS_

    // Calls visit(SavedField<T>) for every plain field, in the order of the list.
    template <class Visit>
    static void ForEachField(Visit&& visit) {
#define BM_SAVED_VISIT_(Type, Name, First, Rule) \
    visit(SavedField<Type>{#Name, &SavedData::Name, &SavedData::Set##Name});
        BM_SAVED_FIELDS(BM_SAVED_VISIT_)
#undef BM_SAVED_VISIT_
    }

  private:
    enum Rule { Plain, StaysTrue };
    template <Rule R, class T>
    void Store(T& field, T value) {
        if constexpr (R == StaysTrue)
            if (field) return;
        field = std::move(value);
        Changed();
    }
    void Changed();
    void RunSaveActions();

    struct Fields {
#define BM_SAVED_MEMBER_(Type, Name, First, Rule) Type Name{};
        BM_SAVED_FIELDS(BM_SAVED_MEMBER_)
#undef BM_SAVED_MEMBER_
    };

    std::shared_ptr<::WorldMap> _worldMap;
    Fields _fields;
    std::vector<std::function<void()>> _save;
    int _batchDepth = 0;
    bool _changedInBatch = false;
};

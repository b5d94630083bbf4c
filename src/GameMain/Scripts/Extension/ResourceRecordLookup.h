// How the form, sound, entity and item operations find the row of a table id: the asset path,
// the group and the settings they need. By default they read the resource data managers
// (DataUI, DataSound, DataEntity, DataItem) once those exist; until then, and in tests, a
// lookup can be installed here. A lookup answers nothing for an id without a row.
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "Framework/Sound/PlaySoundParams.h"

namespace Quillo {

struct UIFormRecord {
    std::string AssetPath;
    std::string UIGroupName;
    int UIGroupDepth = 0;
    bool AllowMultiInstance = false;
    bool PauseCoveredUIForm = false;
};

struct SoundRecord {
    std::string AssetPath;
    std::string SoundGroupName;
    GameFramework::PlaySoundParams PlayParams;  // from the play-parameter row
};

struct PoolRecord {
    float InstanceAutoReleaseInterval = 60;
    int InstanceCapacity = 16;
    float InstanceExpireTime = 60;
    int InstancePriority = 0;
};

struct EntityRecord {
    std::string AssetPath;
    std::string EntityGroupName;
    std::optional<PoolRecord> PoolParam;  // the group's pool settings, when its row names some
};

struct ItemRecord {
    std::string AssetPath;
    std::string ItemGroupName;
};

class ResourceRecordLookup {
public:
    static std::optional<UIFormRecord> UIForm(int uiFormId);
    static std::optional<SoundRecord> Sound(int soundId);
    static std::optional<EntityRecord> Entity(int entityId);
    static std::optional<ItemRecord> Item(int itemId);
    // The same look-ups written into a record the caller keeps (no allocation once its texts have
    // room); false, and the record untouched, for an id without a row.
    static bool SoundInto(int soundId, SoundRecord& out);
    static bool EntityInto(int entityId, EntityRecord& out);

    static void SetUIForm(std::function<std::optional<UIFormRecord>(int)> f) { s_UIForm = std::move(f); }
    static void SetSound(std::function<std::optional<SoundRecord>(int)> f) { s_Sound = std::move(f); }
    static void SetEntity(std::function<std::optional<EntityRecord>(int)> f) { s_Entity = std::move(f); }
    static void SetItem(std::function<std::optional<ItemRecord>(int)> f) { s_Item = std::move(f); }
    // Back to the data managers.
    static void Reset();

private:
    static inline std::function<std::optional<UIFormRecord>(int)> s_UIForm;
    static inline std::function<std::optional<SoundRecord>(int)> s_Sound;
    static inline std::function<std::optional<EntityRecord>(int)> s_Entity;
    static inline std::function<std::optional<ItemRecord>(int)> s_Item;
};

// Records kept by a caller that may be re-entered (a show can show another entity before it returns):
// each nesting level leases a record of its own, kept for the next call at that level.
template <class Record>
class ReusedRecords {
public:
    class Lease {
    public:
        explicit Lease(ReusedRecords& owner) : owner_(owner) {
            if (owner.records_.size() <= static_cast<size_t>(owner.depth_)) owner.records_.emplace_back();
            record_ = &owner.records_[static_cast<size_t>(owner.depth_++)];
        }
        ~Lease() { --owner_.depth_; }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Record& operator*() const { return *record_; }
        Record* operator->() const { return record_; }

    private:
        ReusedRecords& owner_;
        Record* record_;
    };

private:
    std::deque<Record> records_;  // a deque: a record keeps its place while deeper ones are added
    int depth_ = 0;
};

}  // namespace Quillo

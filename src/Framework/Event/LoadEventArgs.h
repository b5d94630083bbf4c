// The framework's load events of data tables, configs and dictionaries: fired once per request
// with the asset name, the error message (failures) and the requester's user data.
#pragma once
#include <string>

#include "Framework/Event/EventIds.h"
#include "Framework/Event/GameEventArgs.h"
#include "Framework/ReferencePool.h"

namespace GameFramework {

// Success of a load: the asset name, how long it took and the requester's user data.
template <int EventId>
class LoadSuccessEventArgsT : public GameEventArgs {
public:
    // The trailing underscore is needed: a member may not reuse the name of the template parameter
    // EventId. The concrete classes below are not templates and can declare a plain EventId.
    static constexpr int EventId_ = EventId;
    int Id() const override { return EventId; }
    // Refers to the string inside the pooled event, so a handler that needs the name after it
    // returns must copy it.
    const std::string& AssetName() const { return m_AssetName; }
    float Duration() const { return m_Duration; }
    // The same untyped pointer that was given to Create; the receiver must cast it back to the
    // pointer type the requester passed in.
    void* UserData() const { return m_UserData; }

    // Self is the concrete event class, so the pool supplies an object of that exact type.
    // EventHandler::Bind casts to the handler's parameter type without a check, so a handler
    // taking LoadConfigSuccessEventArgs& needs a real object of that class.
    template <class Self = LoadSuccessEventArgsT>
    static Self* Create(const std::string& assetName, float duration, void* userData) {
        auto* e = ReferencePool::Acquire<Self>();
        e->m_AssetName = assetName;
        e->m_Duration = duration;
        e->m_UserData = userData;
        return e;
    }
    // Puts the fields back to their initial values. The user data pointer is dropped, not deleted,
    // as the event does not own it.
    void Clear() override {
        m_AssetName.clear();
        m_Duration = 0;
        m_UserData = nullptr;
    }

private:
    std::string m_AssetName;
    float m_Duration = 0;
    void* m_UserData = nullptr;
};

// Failure of a load: the asset name, the error message and the requester's user data.
template <int EventId>
class LoadFailureEventArgsT : public GameEventArgs {
public:
    static constexpr int EventId_ = EventId;
    int Id() const override { return EventId; }
    const std::string& AssetName() const { return m_AssetName; }
    const std::string& ErrorMessage() const { return m_ErrorMessage; }
    void* UserData() const { return m_UserData; }

    // Both strings are copied into the event, so the caller's may go away once this returns.
    template <class Self = LoadFailureEventArgsT>
    static Self* Create(const std::string& assetName, const std::string& errorMessage, void* userData) {
        auto* e = ReferencePool::Acquire<Self>();
        e->m_AssetName = assetName;
        e->m_ErrorMessage = errorMessage;
        e->m_UserData = userData;
        return e;
    }
    void Clear() override {
        m_AssetName.clear();
        m_ErrorMessage.clear();
        m_UserData = nullptr;
    }

private:
    std::string m_AssetName;
    std::string m_ErrorMessage;
    void* m_UserData = nullptr;
};

// Id() returns 23 from the template argument, and EventId gives the same value without an object
// for use when subscribing. Both must name the same constant, or Deliver would look up a different
// id from the one subscribed to.
class LoadDataTableSuccessEventArgs final : public LoadSuccessEventArgsT<EventIds::LoadDataTableSuccess> {
public:
    static constexpr int EventId = EventIds::LoadDataTableSuccess;
    const std::string& DataTableAssetName() const { return AssetName(); }
    static LoadDataTableSuccessEventArgs* Create(const std::string& a, float d, void* u) {
        // The qualification is needed because this class's own Create hides the template of the
        // same name.
        return LoadSuccessEventArgsT::Create<LoadDataTableSuccessEventArgs>(a, d, u);
    }
};
// Carries id 24, apart from the success id 23, so a listener that wants both outcomes has to
// subscribe to each.
class LoadDataTableFailureEventArgs final : public LoadFailureEventArgsT<EventIds::LoadDataTableFailure> {
public:
    static constexpr int EventId = EventIds::LoadDataTableFailure;
    const std::string& DataTableAssetName() const { return AssetName(); }
    static LoadDataTableFailureEventArgs* Create(const std::string& a, const std::string& m, void* u) {
        return LoadFailureEventArgsT::Create<LoadDataTableFailureEventArgs>(a, m, u);
    }
};
class LoadConfigSuccessEventArgs final : public LoadSuccessEventArgsT<EventIds::LoadConfigSuccess> {
public:
    static constexpr int EventId = EventIds::LoadConfigSuccess;
    const std::string& ConfigAssetName() const { return AssetName(); }
    static LoadConfigSuccessEventArgs* Create(const std::string& a, float d, void* u) {
        return LoadSuccessEventArgsT::Create<LoadConfigSuccessEventArgs>(a, d, u);
    }
};
class LoadConfigFailureEventArgs final : public LoadFailureEventArgsT<EventIds::LoadConfigFailure> {
public:
    static constexpr int EventId = EventIds::LoadConfigFailure;
    const std::string& ConfigAssetName() const { return AssetName(); }
    static LoadConfigFailureEventArgs* Create(const std::string& a, const std::string& m, void* u) {
        return LoadFailureEventArgsT::Create<LoadConfigFailureEventArgs>(a, m, u);
    }
};
class LoadDictionarySuccessEventArgs final : public LoadSuccessEventArgsT<EventIds::LoadDictionarySuccess> {
public:
    static constexpr int EventId = EventIds::LoadDictionarySuccess;
    const std::string& DictionaryAssetName() const { return AssetName(); }
    static LoadDictionarySuccessEventArgs* Create(const std::string& a, float d, void* u) {
        return LoadSuccessEventArgsT::Create<LoadDictionarySuccessEventArgs>(a, d, u);
    }
};
class LoadDictionaryFailureEventArgs final : public LoadFailureEventArgsT<EventIds::LoadDictionaryFailure> {
public:
    static constexpr int EventId = EventIds::LoadDictionaryFailure;
    const std::string& DictionaryAssetName() const { return AssetName(); }
    static LoadDictionaryFailureEventArgs* Create(const std::string& a, const std::string& m, void* u) {
        // Names this class as Self; the default would yield a pointer to the base template, which
        // does not convert to the return type.
        return LoadFailureEventArgsT::Create<LoadDictionaryFailureEventArgs>(a, m, u);
    }
};

}  // namespace GameFramework

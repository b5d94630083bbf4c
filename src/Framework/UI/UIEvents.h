// Events of the UI-form component, fired through the event component (queued).
#pragma once
#include <string>

#include "Framework/Event/GameEventArgs.h"
#include "Framework/Event/TypeHashId.h"

namespace GameFramework {

// Forward declarations are enough, as the events only store and return pointers to these types.
class UIForm;
class UIGroup;

// Tells listeners that a form has opened. The form and user data are plain pointers that the event
// neither owns nor releases.
class OpenUIFormSuccessEventArgs : public GameEventArgs {
public:
    // Computed at compile time from the name text, so changing the string changes the id that
    // listeners match on.
    static constexpr int EventId = TypeHashId("GameFramework.UI.OpenUIFormSuccessEventArgs");
    int Id() const override { return EventId; }
    // Takes the object from the reference pool and sets every field, so nothing depends on what an
    // earlier use left behind.
    static OpenUIFormSuccessEventArgs* Create(UIForm* form, int serialId, float duration, IReference* userData) {
        auto* e = ReferencePool::Acquire<OpenUIFormSuccessEventArgs>();
        e->m_UIForm = form;
        e->m_SerialId = serialId;
        e->m_Duration = duration;
        e->m_UserData = userData;
        return e;
    }
    // The form as it opened; check it is still open under SerialId before using it.
    GameFramework::UIForm* UIForm() const { return m_UIForm; }
    int SerialId() const { return m_SerialId; }
    float Duration() const { return m_Duration; }
    IReference* UserData() const { return m_UserData; }
    // Returns every field to its declared default, so an event at rest holds no pointer to a form
    // or user data. A field added to the class must be reset here as well.
    void Clear() override {
        m_UIForm = nullptr;
        m_SerialId = 0;
        m_Duration = 0;
        m_UserData = nullptr;
    }

private:
    // The qualified type name is needed because the method UIForm() hides the class name inside
    // this class.
    GameFramework::UIForm* m_UIForm = nullptr;
    int m_SerialId = 0;
    float m_Duration = 0;
    IReference* m_UserData = nullptr;
};

// Describes an open that failed. There is no form to point to, so it carries the serial id and the
// arguments of the request together with the error text.
class OpenUIFormFailureEventArgs : public GameEventArgs {
public:
    static constexpr int EventId = TypeHashId("GameFramework.UI.OpenUIFormFailureEventArgs");
    int Id() const override { return EventId; }
    // The strings are taken by value and moved into the event, so it keeps its own text however
    // long it waits in the queue.
    static OpenUIFormFailureEventArgs* Create(int serialId, std::string assetName, std::string groupName, bool pause,
                                              std::string error, IReference* userData) {
        auto* e = ReferencePool::Acquire<OpenUIFormFailureEventArgs>();
        e->m_SerialId = serialId;
        e->m_UIFormAssetName = std::move(assetName);
        e->m_UIGroupName = std::move(groupName);
        e->m_PauseCoveredUIForm = pause;
        e->m_ErrorMessage = std::move(error);
        e->m_UserData = userData;
        return e;
    }
    int SerialId() const { return m_SerialId; }
    const std::string& UIFormAssetName() const { return m_UIFormAssetName; }
    const std::string& UIGroupName() const { return m_UIGroupName; }
    bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }
    const std::string& ErrorMessage() const { return m_ErrorMessage; }
    IReference* UserData() const { return m_UserData; }
    // Drops the user data pointer without releasing it; releasing is left to the pointer's owner.
    void Clear() override {
        m_SerialId = 0;
        m_UIFormAssetName.clear();
        m_UIGroupName.clear();
        m_PauseCoveredUIForm = false;
        m_ErrorMessage.clear();
        m_UserData = nullptr;
    }

private:
    int m_SerialId = 0;
    std::string m_UIFormAssetName, m_UIGroupName;
    bool m_PauseCoveredUIForm = false;
    std::string m_ErrorMessage;
    IReference* m_UserData = nullptr;
};

// Reports a finished close by serial id and asset name instead of by form: UIForm::OnRecycle sets
// the form's serial id to 0, so a form pointer could no longer tell which opening ended.
class CloseUIFormCompleteEventArgs : public GameEventArgs {
public:
    static constexpr int EventId = TypeHashId("GameFramework.UI.CloseUIFormCompleteEventArgs");
    int Id() const override { return EventId; }
    static CloseUIFormCompleteEventArgs* Create(int serialId, std::string assetName, UIGroup* group,
                                                IReference* userData) {
        auto* e = ReferencePool::Acquire<CloseUIFormCompleteEventArgs>();
        e->m_SerialId = serialId;
        e->m_UIFormAssetName = std::move(assetName);
        // Stored as a plain pointer, so it is valid only as long as the group itself; UIManager
        // destroys its groups in Shutdown.
        e->m_UIGroup = group;
        e->m_UserData = userData;
        return e;
    }
    int SerialId() const { return m_SerialId; }
    const std::string& UIFormAssetName() const { return m_UIFormAssetName; }
    GameFramework::UIGroup* UIGroup() const { return m_UIGroup; }
    IReference* UserData() const { return m_UserData; }
    // Must cover every field, as in the other events here, or a reused object would show values
    // from an earlier close.
    void Clear() override {
        m_SerialId = 0;
        m_UIFormAssetName.clear();
        m_UIGroup = nullptr;
        m_UserData = nullptr;
    }

private:
    int m_SerialId = 0;
    std::string m_UIFormAssetName;
    GameFramework::UIGroup* m_UIGroup = nullptr;
    IReference* m_UserData = nullptr;
};

}  // namespace GameFramework

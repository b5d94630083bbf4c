/*
 * Runs the resource download as one procedure state: entering resets the counters, subscribes to
 * four resource update events and starts the update, and the per-frame update waits for a flag
 * before moving on to ProcedurePreload. The start, changed, success and failure events maintain a
 * list with one length entry per resource name, and the progress ratio is computed from that list.
 * The group's completion callback sets the flag only for a result without errors; otherwise the
 * procedure stays in this state. Leaving destroys the form and drops the subscriptions.
 */
#include "GameMain/Scripts/Procedure/ProcedureUpdateResources.h"

#include "Engine/Object.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Components/ResourceComponent.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/BuiltinData/BuiltinDataComponent.h"
#include "GameMain/Scripts/Procedure/ProcedurePreload.h"
#include "GameMain/Scripts/UI/UIUpdateResourceForm.h"

namespace Quillo {
using namespace GameFramework;

void ProcedureUpdateResources::OnEnter(ProcedureOwner& owner) {
    ProcedureBase::OnEnter(owner);
    m_UpdateResourcesComplete = false;
    auto* count = owner.GetData<VarInt32>("UpdateResourceCount");
    m_UpdateCount = count ? count->Value() : 0;
    // The value was copied out above, so the entry can go; a later entry without a new count then
    // starts from 0 instead of an old number.
    owner.RemoveData("UpdateResourceCount");
    m_UpdateSuccessCount = 0;
    m_UpdateLengthData.clear();
    m_UpdateResourceForm = nullptr;
    m_Progress = 0;
    // Subscribed before the update starts, so that events raised during the start call already
    // reach the handlers.
    Subscribe(true);
    StartUpdateResources();
}

void ProcedureUpdateResources::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    // The state change waits for this poll because ChangeState needs the owner, which the
    // completion callback does not receive.
    if (!m_UpdateResourcesComplete) return;
    ChangeState<ProcedurePreload>(owner);
}

void ProcedureUpdateResources::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    if (m_UpdateResourceForm) {
        Engine::GameObject::Destroy(m_UpdateResourceForm);
        m_UpdateResourceForm = nullptr;
    }
    Subscribe(false);
    ProcedureBase::OnLeave(owner, isShutdown);
}

void ProcedureUpdateResources::Subscribe(bool on) {
    // A repeated call with the same value does nothing, so a handler is not added or removed
    // twice.
    if (on == m_Subscribed) return;
    EventComponent* events = GameEntry::Event();
    if (!events) return;
    m_Subscribed = on;
    // The handlers are bound anew for both directions, so unsubscribing relies on the object and
    // method matching, not on a stored handler.
    auto start = EventHandler::Bind(this, &ProcedureUpdateResources::OnResourceUpdateStart);
    auto changed = EventHandler::Bind(this, &ProcedureUpdateResources::OnResourceUpdateChanged);
    auto success = EventHandler::Bind(this, &ProcedureUpdateResources::OnResourceUpdateSuccess);
    auto failure = EventHandler::Bind(this, &ProcedureUpdateResources::OnResourceUpdateFailure);
    if (on) {
        events->Subscribe(ResourceUpdateStartEventArgs::EventId, start);
        events->Subscribe(ResourceUpdateChangedEventArgs::EventId, changed);
        events->Subscribe(ResourceUpdateSuccessEventArgs::EventId, success);
        events->Subscribe(ResourceUpdateFailureEventArgs::EventId, failure);
    } else {
        events->Unsubscribe(ResourceUpdateStartEventArgs::EventId, start);
        events->Unsubscribe(ResourceUpdateChangedEventArgs::EventId, changed);
        events->Unsubscribe(ResourceUpdateSuccessEventArgs::EventId, success);
        events->Unsubscribe(ResourceUpdateFailureEventArgs::EventId, failure);
    }
}

void ProcedureUpdateResources::StartUpdateResources() {
    if (!m_UpdateResourceForm) {
        BuiltinDataComponent* builtin = GameEntry::BuiltinData();
        // The form is optional: without the component or its template the download still starts,
        // just with nothing shown.
        if (builtin && builtin->UpdateResourceFormTemplate())
            m_UpdateResourceForm = Engine::GameObject::Instantiate(builtin->UpdateResourceFormTemplate()->gameObject());
    }
    Log::Info("Start update resources...");
    GameEntry::Resource()->UpdateResources(
        "0", [this](const ResourceGroup*, bool result) { OnUpdateResourcesComplete(result); });
}

// Linear search by name. The result points into the vector, so it must not be used after an entry
// is added or erased.
ProcedureUpdateResources::UpdateLengthData* ProcedureUpdateResources::Find(const std::string& name) {
    for (auto& d : m_UpdateLengthData)
        if (d.Name() == name) return &d;
    return nullptr;
}

void ProcedureUpdateResources::RefreshProgress() {
    int64_t current = 0;
    int64_t total = 0;
    for (auto& d : m_UpdateLengthData) {
        current += d.Length;
        total += d.TotalZipLength;
    }
    // Two entries at 50 of 100 and 0 of 300 give 50 / 400 = 0.125. The check on the total avoids a
    // division by zero when the list is empty.
    m_Progress = total > 0 ? static_cast<float>(current) / static_cast<float>(total) : 0.0f;
}

void ProcedureUpdateResources::OnUpdateResourcesComplete(bool result) {
    if (result) {
        m_UpdateResourcesComplete = true;
        Log::Info("Update resources complete with no errors.");
    } else {
        Log::Error("Update resources complete with errors.");
    }
}

void ProcedureUpdateResources::OnResourceUpdateStart(void*, ResourceUpdateStartEventArgs& e) {
    // A start for a name already listed keeps the entry and resets its length, so its size is not
    // counted twice in the total.
    if (auto* d = Find(e.Name())) {
        Log::Warning("Update resource '{0}' is invalid.", e.Name());
        d->Length = 0;
        RefreshProgress();
        return;
    }
    // The ratio is not refreshed here, so the new size counts from the next refresh on. Progress
    // can therefore fall: 100 of 100 gives 1, and a new entry of 300 with nothing loaded brings it
    // to 0.25.
    m_UpdateLengthData.emplace_back(e.Name(), e.ZipLength());
}

void ProcedureUpdateResources::OnResourceUpdateChanged(void*, ResourceUpdateChangedEventArgs& e) {
    auto* d = Find(e.Name());
    if (!d) {
        Log::Warning("Update resource '{0}' is invalid.", e.Name());
        return;
    }
    d->Length = e.CurrentLength();
    RefreshProgress();
}

void ProcedureUpdateResources::OnResourceUpdateSuccess(void*, ResourceUpdateSuccessEventArgs& e) {
    Log::Info("Update resource '{0}' success.", e.Name());
    auto* d = Find(e.Name());
    if (!d) {
        Log::Warning("Update resource '{0}' is invalid.", e.Name());
        return;
    }
    // Set to the full size whatever the last changed event reported, so a finished entry counts
    // completely.
    d->Length = e.ZipLength();
    ++m_UpdateSuccessCount;
    RefreshProgress();
}

void ProcedureUpdateResources::OnResourceUpdateFailure(void*, ResourceUpdateFailureEventArgs& e) {
    std::string text =
        Text::Format("Update resource '{0}' failure from '{1}' with error message '{2}', retry count '{3}'.", e.Name(),
                     e.DownloadUri(), e.ErrorMessage(), e.RetryCount());
    // With a total of 3, counts 0 to 2 go on to drop the entry below, while count 3 only logs the
    // error and leaves the entry in the list.
    if (e.RetryCount() >= e.TotalRetryCount()) {
        Log::Error("{0}", text);
        return;
    }
    Log::Info("{0}", text);
    for (auto it = m_UpdateLengthData.begin(); it != m_UpdateLengthData.end(); ++it) {
        if (it->Name() == e.Name()) {
            // Dropping the entry lets the next start event for this name add a fresh one. Erasing
            // invalidates the iterator, hence the return right after it.
            m_UpdateLengthData.erase(it);
            RefreshProgress();
            return;
        }
    }
    Log::Warning("Update resource '{0}' is invalid.", e.Name());
}

}  // namespace Quillo

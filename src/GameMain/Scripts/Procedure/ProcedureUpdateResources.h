// Updatable mode: downloads the missing resources of group "0" and tracks their progress.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Framework/Procedure/ProcedureManager.h"
#include "Framework/Resource/ResourceUpdateEventArgs.h"

namespace Engine {
class GameObject;
}

namespace Quillo {

// State of the download step. The event handlers are bound to this object, so it has to stay alive
// while m_Subscribed is true.
class ProcedureUpdateResources : public GameFramework::ProcedureBase {
public:
    // Download record of one resource. The name is private with a read-only getter because Find
    // uses it as the key.
    class UpdateLengthData {
    public:
        UpdateLengthData(std::string name, int totalZipLength)
            : m_Name(std::move(name)), TotalZipLength(totalZipLength) {}
        const std::string& Name() const { return m_Name; }

    private:
        std::string m_Name;

    public:
        int TotalZipLength;
        // Starts at 0, follows the changed events and ends at the zip length on success.
        int Length = 0;
    };

    // Downloaded bytes over the bytes to download; 0 while nothing is known.
    float Progress() const { return m_Progress; }
    // A view of the live list: start and failure events add and erase entries, so do not keep
    // pointers into it.
    const std::vector<UpdateLengthData>& LengthData() const { return m_UpdateLengthData; }
    int UpdateSuccessCount() const { return m_UpdateSuccessCount; }

protected:
    void OnEnter(GameFramework::ProcedureOwner& owner) override;
    void OnUpdate(GameFramework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(GameFramework::ProcedureOwner& owner, bool isShutdown) override;

private:
    void StartUpdateResources();
    void RefreshProgress();
    // Null when no entry has that name.
    UpdateLengthData* Find(const std::string& name);
    void OnUpdateResourcesComplete(bool result);
    void OnResourceUpdateStart(void* sender, GameFramework::ResourceUpdateStartEventArgs& e);
    void OnResourceUpdateChanged(void* sender, GameFramework::ResourceUpdateChangedEventArgs& e);
    void OnResourceUpdateSuccess(void* sender, GameFramework::ResourceUpdateSuccessEventArgs& e);
    void OnResourceUpdateFailure(void* sender, GameFramework::ResourceUpdateFailureEventArgs& e);
    void Subscribe(bool on);

    // Set by an error-free completion, cleared on each entry.
    bool m_UpdateResourcesComplete = false;
    int32_t m_UpdateCount = 0;
    int64_t m_UpdateTotalZipLength = 0;
    int32_t m_UpdateSuccessCount = 0;
    std::vector<UpdateLengthData> m_UpdateLengthData;
    // Instance made from the builtin template; null when there was none. Destroyed in OnLeave.
    Engine::GameObject* m_UpdateResourceForm = nullptr;
    float m_Progress = 0;
    // Changes only when an event component was there to take the request.
    bool m_Subscribed = false;
};

}  // namespace Quillo

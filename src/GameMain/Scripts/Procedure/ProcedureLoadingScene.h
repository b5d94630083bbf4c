// Scene loading: unloads every loaded scene, closes every form, loads the scene of the Scene row
// named by "NextSceneId" and then changes to the procedure that row names.
#pragma once
#include <cstdint>

#include "Framework/Event/GameEventArgs.h"
#include "Framework/Procedure/ProcedureManager.h"

namespace Quillo {

class SceneData;

enum class EnumScene : int32_t { None = 0, StartScene = 1, GameScene = 2, ShellScene = 3 };

class ProcedureLoadingScene : public GameFramework::ProcedureBase {
public:
    int32_t LoadingSceneId() const { return loadingSceneId; }

protected:
    void OnEnter(GameFramework::ProcedureOwner& owner) override;
    void OnUpdate(GameFramework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(GameFramework::ProcedureOwner& owner, bool isShutdown) override;

private:
    void Subscribe(bool on);
    void OnLoadSceneSuccess(void* sender, GameFramework::GameEventArgs& e);
    void OnLoadSceneFailure(void* sender, GameFramework::GameEventArgs& e);
    void OnLoadSceneUpdate(void* sender, GameFramework::GameEventArgs& e);
    void OnLoadSceneDependencyAsset(void* sender, GameFramework::GameEventArgs& e);

    bool loadSceneCompleted = false;
    const SceneData* sceneData = nullptr;
    int32_t loadingSceneId = -1;
    bool m_Subscribed = false;
};

}  // namespace Quillo

#include "GameMain/Scripts/Managers/ServiceBridgeSetup.h"

#include "Engine/Object.h"
#include "GameMain/Scripts/Managers/DravoParloomSDK.h"
#include "GameMain/Scripts/Managers/GoogleManager.h"
#include "ParloomSDK/bridge/ParloomSDK.h"
#include "Platform/MainThreadDispatcher.h"
#include "Platform/NativeRuntime.h"

namespace Quillo {

void ServiceBridgeSetup::Create() {
    Platform::NativeRuntime::Instance().LoadScenarioFromDataDir();
    // Messages first, then the queue, so work posted by a message runs in the same frame.
    auto* queue = Engine::GameObject::Create("MainThreadDispatcher");
    queue->AddComponent<Platform::NativeMessagePump>();
    queue->AddComponent<Platform::MainThreadDispatcher>();
    // The facade must exist before the adapter starts.
    Engine::GameObject::Create("ParloomSDK")->AddComponent<Parloom::ParloomSDK>();
    Engine::GameObject::Create("DravoParloomSDK")->AddComponent<DravoParloomSDK>();
    Engine::GameObject::Create("GoogleManager")->AddComponent<GoogleManager>();
}

}  // namespace Quillo

/*
 * Runs the store's review flow in two steps: request a review info object, then launch the flow
 * with it. OpenReview does this in a coroutine that waits for both operations, while RequireRate
 * chains the launch to the request's completion callback and does not follow the launch's result.
 * Each run creates its own ReviewManager, so runs share no client. The component also keeps the
 * single static instance through Awake and OnDestroy.
 */
#include "GameMain/Scripts/Managers/GoogleManager.h"

#include <memory>

#include "Engine/Debug.h"
#include "Framework/Text.h"
#include "Platform/StoreReviewService.h"

namespace Quillo {
using Engine::Debug;
using GameFramework::Text::Format;
using Platform::ReviewErrorCode;

void GoogleManager::Awake() {
    // An instance already marked destroyed does not count as a holder, so a new manager can take
    // over before the old one's OnDestroy has run.
    if (instance_ && instance_ != this && !instance_->IsDestroyed()) {
        Engine::GameObject::Destroy(gameObject());
        return;
    }
    instance_ = this;
}

void GoogleManager::OnDestroy() {
    // By now a newer manager may hold the slot, so it is cleared only when it still points here.
    if (instance_ == this) instance_ = nullptr;
}

void GoogleManager::OpenReview() {
    StartCoroutine(Google_Review());
}

// Local variables live in the coroutine frame, so the client and both operations last across the
// waits.
Engine::Routine GoogleManager::Google_Review() {
    auto client = std::make_shared<Platform::ReviewManager>();
    auto request = client->RequestReviewFlow();
    Debug::Log("requestFlowOperation Start");
    // Raw pointers in the wait: the frame keeps the operations alive, and a shared_ptr copied into
    // a co_await temporary is released twice by some compilers.
    auto* requestOp = request.get();
    co_await Engine::WaitUntil{[requestOp] { return requestOp->IsDone(); }};
    if (request->Error() != ReviewErrorCode::NoError) {
        Debug::LogError(Format("requestFlowOperation Error:{0}", Platform::ToText(request->Error())));
        co_return;
    }
    // GetResult is read only after the error check above, so the launch gets the info of a
    // successful request.
    auto launch = client->LaunchReviewFlow(request->GetResult());
    Debug::Log("launchFlowOperation Start");
    auto* launchOp = launch.get();
    co_await Engine::WaitUntil{[launchOp] { return launchOp->IsDone(); }};
    Debug::Log("launchFlowOperation Complete");
    if (launch->Error() != ReviewErrorCode::NoError)
        Debug::LogError(Format("launchFlowOperation Error:{0}", Platform::ToText(launch->Error())));
    else
        Debug::Log("launchFlowOperation Ok");
}

void GoogleManager::RequireRate() {
    auto client = std::make_shared<Platform::ReviewManager>();
    auto request = client->RequestReviewFlow();
    Debug::Log("playReviewInfoAsyncOperation start");
    // Capturing the client by value keeps it alive after this method returns, until the callback
    // has used it for the launch.
    request->Completed([client](Platform::ReviewOperation<Platform::ReviewInfo>& op) {
        Debug::Log("playReviewInfoAsyncOperation complete");
        if (op.Error() != ReviewErrorCode::NoError) {
            Debug::LogError(Format("playReviewInfoAsyncOperation Error:{0}", Platform::ToText(op.Error())));
            return;
        }
        client->LaunchReviewFlow(op.GetResult());
        Debug::Log("playReviewInfoAsyncOperation NoError");
    });
}

}  // namespace Quillo

/*
 * Simulates a store review client whose requests return an operation at once and complete it later
 * through the main-thread dispatcher. The outcome and the delay come from static settings of
 * StoreReviewService, read when the request is made, so changing them does not affect operations
 * already under way. Static counters record the clients created and the flows launched.
 */
#include "Platform/StoreReviewService.h"

#include "Platform/MainThreadDispatcher.h"

namespace Platform {
namespace {
// Completes the operation after the configured number of queue passes.
template <class T>
void CompleteLater(std::shared_ptr<ReviewOperation<T>> op, int frames, ReviewErrorCode error, T result) {
    // With no passes to wait, the operation is already complete when the caller receives it.
    if (frames <= 0) {
        op->Complete(error, std::move(result));
        return;
    }
    // Each pass queues the next with one frame fewer. The captured pointer keeps the operation
    // alive even if the caller drops it.
    MainThreadDispatcher::Enqueue(
        [op, frames, error, result]() mutable { CompleteLater(op, frames - 1, error, std::move(result)); });
}
int g_nextFlow = 1;
}  // namespace

const char* ToText(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::ErrorRequestingFlow:
            return "ErrorRequestingFlow";
        case ReviewErrorCode::ErrorLaunchingFlow:
            return "ErrorLaunchingFlow";
        case ReviewErrorCode::StoreNotFound:
            return "StoreNotFound";
    }
    return "Unknown";
}

ReviewManager::ReviewManager() {
    ++StoreReviewService::clientsCreated;
}

std::shared_ptr<ReviewOperation<ReviewInfo>> ReviewManager::RequestReviewFlow() {
    auto op = std::make_shared<ReviewOperation<ReviewInfo>>();
    ReviewErrorCode error = StoreReviewService::requestError;
    // Only a successful request uses up a flow number; a failed one carries 0.
    CompleteLater(op, StoreReviewService::framesToComplete, error,
                  ReviewInfo{error == ReviewErrorCode::NoError ? g_nextFlow++ : 0});
    return op;
}

std::shared_ptr<ReviewOperation<ReviewVoid>> ReviewManager::LaunchReviewFlow(const ReviewInfo&) {
    // Counts the attempt, even when launchError makes it fail.
    ++StoreReviewService::flowsLaunched;
    auto op = std::make_shared<ReviewOperation<ReviewVoid>>();
    CompleteLater(op, StoreReviewService::framesToComplete, StoreReviewService::launchError, ReviewVoid{});
    return op;
}

// Flow numbers continue across a reset, and operations already queued still complete.
void StoreReviewService::Reset() {
    requestError = ReviewErrorCode::NoError;
    launchError = ReviewErrorCode::NoError;
    framesToComplete = 1;
    clientsCreated = 0;
    flowsLaunched = 0;
}

}  // namespace Platform

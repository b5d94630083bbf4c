// Stand-in for the store's in-app review service: a client requests a review flow and launches
// it; each step is an asynchronous operation with a done flag, an error code, a result and a
// completion notice. Outcomes (error codes, frames to complete) are set by tests or the scenario.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

enum class ReviewErrorCode { NoError = 0, ErrorRequestingFlow = 1, ErrorLaunchingFlow = 2, StoreNotFound = 3 };
// The code as the service names it ("NoError", "ErrorRequestingFlow", ...).
const char* ToText(ReviewErrorCode code);

struct ReviewInfo {
    int flowId = 0;
};
struct ReviewVoid {};

template <class T>
class ReviewOperation {
public:
    bool IsDone() const { return done_; }
    ReviewErrorCode Error() const { return error_; }
    const T& GetResult() const { return result_; }
    // Runs once the operation completes; at once if it already has.
    void Completed(std::function<void(ReviewOperation<T>&)> handler) {
        if (done_)
            handler(*this);
        else
            handlers_.push_back(std::move(handler));
    }
    // Service side.
    void Complete(ReviewErrorCode error, T result) {
        if (done_) return;
        done_ = true;
        error_ = error;
        result_ = std::move(result);
        auto handlers = std::move(handlers_);
        for (auto& h : handlers) h(*this);
    }

private:
    bool done_ = false;
    ReviewErrorCode error_ = ReviewErrorCode::NoError;
    T result_{};
    std::vector<std::function<void(ReviewOperation<T>&)>> handlers_;
};

// One client of the review service.
class ReviewManager {
public:
    ReviewManager();
    std::shared_ptr<ReviewOperation<ReviewInfo>> RequestReviewFlow();
    std::shared_ptr<ReviewOperation<ReviewVoid>> LaunchReviewFlow(const ReviewInfo& info);
};

// The service's behaviour and what it saw; operations complete through the main-thread queue.
struct StoreReviewService {
    static inline ReviewErrorCode requestError = ReviewErrorCode::NoError;
    static inline ReviewErrorCode launchError = ReviewErrorCode::NoError;
    static inline int framesToComplete = 1;
    static inline int clientsCreated = 0;
    static inline int flowsLaunched = 0;
    static void Reset();
};

}  // namespace Platform

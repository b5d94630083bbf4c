// The store-review facade: starts the store's in-app review flow, either waiting for the launch
// (OpenReview) or firing it from the request's completion (RequireRate). Outcomes are only logged.
#pragma once
#include "Engine/Object.h"

namespace Quillo {

class GoogleManager : public Engine::Component {
public:
    static GoogleManager* Instance() { return instance_; }

    void OpenReview();
    Engine::Routine Google_Review();
    void RequireRate();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline GoogleManager* instance_ = nullptr;
};

}  // namespace Quillo

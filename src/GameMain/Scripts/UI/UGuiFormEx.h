// The base of every concrete form: an event subscriber and entity and item loaders made on first
// use within an open, all released when the form closes (closed forms hold none).
#pragma once
#include "GameMain/Scripts/Entity/EntityLogic/LogicWithLoaders.h"
#include "GameMain/Scripts/UI/UGuiForm.h"

namespace Quillo {

class UGuiFormEx : public LoaderOwner<UGuiForm> {
public:
    // Runs first in every form's close, so the form's own closing steps find no subscriptions.
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override {
        UGuiForm::OnClose(isShutdown, userData);
        ReleaseLoaders();
    }
};

}  // namespace Quillo

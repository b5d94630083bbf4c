// The first-start agreement form: a plain scene component on a template object. Accepting sets
// the "Agreement" setting; declining quits the application.
#pragma once
#include "Engine/Object.h"

namespace Quillo {

class UIAgreementForm : public Engine::CloneableComponent<UIAgreementForm> {
public:
    void OnYesButtonClick();
    void OnCancelButtonClick();
};

}  // namespace Quillo

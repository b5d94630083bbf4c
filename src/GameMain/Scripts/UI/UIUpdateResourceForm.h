// The loading form shown while start-up works: a plain scene component with no behaviour of its
// own. Its template lives on the built-in data component; copies are created and destroyed whole.
#pragma once
#include "Engine/Object.h"

namespace Quillo {

class UIUpdateResourceForm : public Engine::CloneableComponent<UIUpdateResourceForm> {};

}  // namespace Quillo

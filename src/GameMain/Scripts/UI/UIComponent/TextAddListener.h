// Puts a text handed over by a UI event on the label of its own object.
#pragma once
#include <string>

#include "Engine/Object.h"

namespace Quillo {

class TextAddListener : public Engine::CloneableComponent<TextAddListener> {
public:
    void UpdateText(const std::string& value);
};

}  // namespace Quillo

// Shows a word of the dictionaries on the label of its own object, looked up each time the object
// is enabled, so a layout names the word and never the text.
#pragma once
#include <string>

#include "Engine/Object.h"

namespace Quillo {

class WordLabel : public Engine::CloneableComponent<WordLabel> {
public:
    std::string key;

protected:
    void OnEnable() override;
    // A label added to the object after this component still gets its word.
    void Start() override { OnEnable(); }
};

// Layouts name it "WordLabel" (also "UIWordLabel" and "ImproveWordLabel") with its "key".
void RegisterWordLabel();

}  // namespace Quillo

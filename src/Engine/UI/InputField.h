// A one-line text input (the debug forms): a press focuses it; typed text and backspace reach the
// focused field; submitting ends the edit. The shown label is textComponent (the placeholder
// shows while the text is empty).
#pragma once
#include <string>

#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

namespace Engine {

class InputField : public CloneableComponent<InputField, Selectable>, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };
    Text* textComponent = nullptr;
    Text* placeholder = nullptr;
    std::string textComponentPath, placeholderPath;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string t);
    bool isFocused() const { return Focused() == this; }

    void OnPointerClick(PointerEventData& e) override;
    void UpdateVisuals() override;

    // Keyboard feed (from the window's text events).
    static InputField* Focused();
    static void TypeText(const std::string& utf8);
    static void Backspace();
    static void Submit();

    InputField() = default;
    InputField(const InputField& o)
        : CloneableComponent<InputField, Selectable>(o),
          textComponentPath(o.textComponentPath),
          placeholderPath(o.placeholderPath),
          contentType(o.contentType),
          characterLimit(o.characterLimit),
          text_(o.text_) {}
    ~InputField() override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    bool Accepts(char c) const;
    std::string text_;
};

}  // namespace Engine

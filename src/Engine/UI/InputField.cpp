/*
 * Keeps at most one text field focused for the whole program and routes keyboard input to it. A
 * click stores the field in g_focused, the static typing functions edit whatever is stored there,
 * and Submit clears it and reports the final text. The destructor and OnDisable drop the pointer,
 * so keys never reach a field that is gone or disabled.
 */
#include "Engine/UI/InputField.h"

namespace Engine {
namespace {
InputField* g_focused = nullptr;
}

InputField::~InputField() {
    if (g_focused == this) g_focused = nullptr;
}

// Copies take over only the paths, not the label pointers, so each clone looks up its own labels
// here.
void InputField::Awake() {
    Selectable::Awake();
    if (!textComponentPath.empty()) textComponent = FindByPath<Text>(gameObject(), textComponentPath);
    if (!placeholderPath.empty()) placeholder = FindByPath<Text>(gameObject(), placeholderPath);
}

// Losing focus this way does not invoke onEndEdit.
void InputField::OnDisable() {
    Selectable::OnDisable();
    if (g_focused == this) g_focused = nullptr;
}

void InputField::SetText(std::string t) {
    if (characterLimit > 0 && static_cast<int>(t.size()) > characterLimit) t.resize(characterLimit);
    // Setting the same text raises no event, so a handler that writes the value back does not
    // loop.
    if (t == text_) return;
    text_ = std::move(t);
    onValueChanged.Invoke(text_);
}

bool InputField::Accepts(char c) const {
    if (contentType == ContentType::IntegerNumber) return (c >= '0' && c <= '9') || (c == '-' && text_.empty());
    if (contentType == ContentType::DecimalNumber)
        return (c >= '0' && c <= '9') || (c == '-' && text_.empty()) ||
               (c == '.' && text_.find('.') == std::string::npos);
    // Bytes of multi-byte UTF-8 characters are negative where char is signed, so the high bit is
    // tested separately; control characters are refused.
    return c >= 0x20 || (c & 0x80);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    // Must come before the assignment, as Submit ends the edit of whichever field g_focused holds.
    if (g_focused && g_focused != this) Submit();
    g_focused = this;
}

void InputField::UpdateVisuals() {
    Selectable::UpdateVisuals();
    if (textComponent && !textComponent->IsDestroyed()) textComponent->SetText(text_ + (isFocused() ? "|" : ""));
    if (placeholder && !placeholder->IsDestroyed())
        placeholder->crossFadeAlpha = text_.empty() && !isFocused() ? 1.0f : 0.0f;
}

InputField* InputField::Focused() {
    return g_focused;
}

void InputField::TypeText(const std::string& utf8) {
    InputField* f = g_focused;
    if (!f) return;
    std::string t = f->text_;
    for (char c : utf8)
        if (f->Accepts(c)) t.push_back(c);
    // One call for the whole string, so onValueChanged fires at most once per input.
    f->SetText(t);
}

void InputField::Backspace() {
    InputField* f = g_focused;
    if (!f || f->text_.empty()) return;
    std::string t = f->text_;
    // Drops one whole UTF-8 character.
    size_t n = t.size() - 1;
    while (n > 0 && (static_cast<unsigned char>(t[n]) & 0xC0) == 0x80) --n;
    t.resize(n);
    f->SetText(t);
}

void InputField::Submit() {
    InputField* f = g_focused;
    if (!f) return;
    // Cleared before the event, so a handler can focus another field and keep it.
    g_focused = nullptr;
    f->onEndEdit.Invoke(f->text_);
}

}  // namespace Engine

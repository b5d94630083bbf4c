// A slider's value between its minimum and maximum, shown by a fill rectangle whose right edge
// (or top, for a vertical slider) follows the normalised value. Display only: it takes no drags.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Engine/Math.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

class Slider : public CloneableComponent<Slider>, public IUIVisual {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool vertical = false;
    RectTransform* fillRect = nullptr;
    std::string fillRectPath;  // by path from this object, for layouts and copies

    float value() const { return value_; }
    void SetValue(float v) {
        v = Clamp(v);
        if (v == value_) return;
        value_ = v;
        auto list = onValueChanged;
        for (auto& l : list)
            if (l) l(value_);
    }
    // Sets the value without telling the listeners.
    void SetValueWithoutNotify(float v) { value_ = Clamp(v); }
    float normalizedValue() const { return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue); }
    void SetNormalizedValue(float n) { SetValue(minValue + Mathf::Clamp01(n) * (maxValue - minValue)); }
    std::vector<std::function<void(float)>> onValueChanged;

    void UpdateVisuals() override;

    Slider() = default;
    Slider(const Slider& o)
        : CloneableComponent<Slider>(o),
          minValue(o.minValue),
          maxValue(o.maxValue),
          wholeNumbers(o.wholeNumbers),
          vertical(o.vertical),
          fillRectPath(o.fillRectPath),
          value_(o.value_) {}

protected:
    void Awake() override;

private:
    float Clamp(float v) const {
        v = Mathf::Clamp(v, minValue, maxValue);
        return wholeNumbers ? std::round(v) : v;
    }
    float value_ = 0;
};

}  // namespace Engine

// A slider's value between its minimum and maximum; listeners hear every change.
#pragma once
#include <functional>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Object.h"

namespace Engine {

class Slider : public CloneableComponent<Slider> {
public:
    float minValue = 0;
    float maxValue = 1;
    float value() const { return value_; }
    void SetValue(float v) {
        v = Mathf::Clamp(v, minValue, maxValue);
        if (v == value_) return;
        value_ = v;
        for (auto& l : onValueChanged) if (l) l(value_);
    }
    // Sets the value without telling the listeners.
    void SetValueWithoutNotify(float v) { value_ = Mathf::Clamp(v, minValue, maxValue); }
    float normalizedValue() const { return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue); }
    std::vector<std::function<void(float)>> onValueChanged;

private:
    float value_ = 0;
};

}  // namespace Engine

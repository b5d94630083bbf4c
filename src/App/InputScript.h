// The --input driver of test runs: a JSON list of steps, each at a frame number (frames count
// from 0), run in file order for equal frames:
//   {"frame": 400, "press": "UIBattlePrepareForm/battle_btn"}  press a widget of a form
//   {"frame": 410, "press": "UIBattlingForm/go_in_btn/unit_img"} a path of names below the first
//   {"frame": 500, "tap": [375, 780]}                          tap a layout point (y down)
//   {"frame": 200, "screenshot": "a.png"}                      write the frame once drawn
// A press names the class of a form (or of a plain scene component such as the agreement popup)
// and then the widget by the name the form's own code finds it by; it goes through the real hit
// test: a hidden, covered or non-interactable widget is not pressed and the log says why. A
// missing form or widget is logged, never fatal. Presses and taps are injected before their frame
// runs; a tap takes two frames (press, then release).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Object.h"
#include "Engine/Renderer.h"

namespace App {

class InputScript {
public:
    struct Step {
        int frame = 0;
        enum class Kind { Press, Tap, Screenshot } kind = Kind::Tap;
        std::string target;  // press: "Class/name[/name...]"; screenshot: file
        Engine::Vector2 point;
    };

    // Limits of a script: frames run from 0 to 2^31-1, tap points are finite.
    static constexpr size_t MaxSteps = 100000;
    static constexpr size_t MaxFileBytes = 32u << 20;
    static constexpr double MaxCoordinate = 1e6;

    // Null (with the reason) when the file can not be read or is not a list of steps.
    static std::optional<InputScript> Load(const std::string& path, std::string* error);
    static std::optional<InputScript> Parse(const std::string& text, std::string* error);
    bool HasScreenshots() const;
    bool HasScreenshotAt(int frame) const;
    int LastFrame() const;

    // Before frame `frame` runs: injects its presses and taps.
    void BeforeFrame(int frame);
    // After frame `frame` was drawn: writes its screenshots.
    void AfterFrame(int frame, Engine::IRenderer& renderer);

    // Finds what a press names; null with the reason when it can not be pressed.
    struct Resolved {
        Engine::GameObject* widget = nullptr;
        Engine::Vector2 layoutPoint;
        std::string problem;
    };
    static Resolved Resolve(const std::string& target);
    // Presses it now (injects the tap) when it can be; logs either way. True when injected.
    static bool Press(const std::string& target);

    int failures = 0;  // presses that were refused or screenshots that failed

private:
    std::vector<Step> steps_;
};

}  // namespace App

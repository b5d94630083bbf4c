/*
 * Turns a JSON list of timed steps into injected taps and saved pictures. Load reads the file and
 * hands its text to Parse, which yields either a complete script or one reason for refusing it.
 * The main loop then calls BeforeFrame and AfterFrame around each frame with the same frame
 * number. A press is looked up in the live scene only when its frame comes, so its form need not
 * exist earlier. A refused press or an unsaved picture adds to failures and the run goes on.
 */
#include "App/InputScript.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Engine/Debug.h"
#include "Engine/Input.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/World.h"
#include "Framework/AtomicFile.h"
#include "Framework/JsonReader.h"
#include "Framework/TypeName.h"
#include "GameMain/Scripts/UI/UIComponent/UIBehavior.h"

namespace App {
namespace {

// Keeps what follows the last dot, so a script can write UIBattlingForm without its namespace.
// Classes that differ only in namespace can not be told apart here.
std::string ShortName(const Engine::Component& c) {
    std::string full = GameFramework::TypeFullName(typeid(c));
    size_t dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

// The first component of that class, preferring one whose object is shown.
Engine::Component* FindOwner(const std::string& cls, bool* onlyHidden) {
    // Both candidates are remembered because a hidden copy of a form may come before the shown one
    // in the walk.
    Engine::Component* hidden = nullptr;
    Engine::Component* shown = nullptr;
    for (Engine::Scene* s : Engine::World::Instance().Scenes())
        for (auto& r : s->roots())
            r->Walk([&](Engine::GameObject* o) {
                if (shown || o->IsDestroyed()) return;
                for (auto& c : o->components()) {
                    if (c->IsDestroyed() || ShortName(*c) != cls) continue;
                    // A disabled component on a visible object counts as hidden too.
                    if (o->activeInHierarchy() && c->enabled())
                        shown = c.get();
                    else if (!hidden)
                        hidden = c.get();
                }
            });
    *onlyHidden = !shown && hidden;
    // The hidden one is still returned, so that Resolve can report "is hidden" instead of "does
    // not exist".
    return shown ? shown : hidden;
}

// Empty parts are dropped: "Form//btn/" gives the same two parts as "Form/btn", and "/" gives
// none. Callers therefore test the number of parts, not the slashes.
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string part;
    while (std::getline(ss, part, '/'))
        if (!part.empty()) out.push_back(part);
    return out;
}

// A value for a message: numbers too large for a double would print as null.
std::string Shown(const nlohmann::json& v) {
    if (v.is_number_float() && !std::isfinite(v.get<double>())) return "not a finite number";
    std::string text = v.dump();
    return text.size() > 40 ? text.substr(0, 40) + "..." : text;
}

// What went wrong in text that is not JSON, and where: the step and its field when inside one.
std::string LocateJsonError(const std::string& text) {
    using Event = nlohmann::json::parse_event_t;
    size_t steps = 0;
    std::string field;
    // The outer list opens at depth 0, its steps at depth 1 and their keys at depth 2. For
    // [{"frame": 1}, {"frame": x}] the second object makes steps 2 and the key sets field, so the
    // message starts with: step 1, "frame". Keys of deeper objects are ignored.
    auto track = [&](int depth, Event event, nlohmann::json& value) {
        if (depth == 1 && (event == Event::object_start || event == Event::array_start)) {
            ++steps;
            field.clear();
        } else if (depth == 2 && event == Event::key) {
            field = value.get<std::string>();
        }
        // True keeps the value; the callback only watches and must not filter.
        return true;
    };
    try {
        [[maybe_unused]] auto walked = nlohmann::json::parse(text, track);
    } catch (const nlohmann::json::exception& e) {
        std::string what = e.what();
        // The library starts its messages with a bracketed exception id, which is cut off up to
        // and including "] ".
        if (size_t end = what.find("] "); end != std::string::npos) what.erase(0, end + 2);
        if (steps == 0) return what;
        return "step " + std::to_string(steps - 1) + (field.empty() ? "" : ", \"" + field + "\"") + ": " + what;
    }
    // Reached only when this second parse accepts text that JsonReader refused.
    return "it is not JSON";
}

}  // namespace

// The path is added only to read errors; Parse's reasons are passed on as they are. A null error
// pointer is allowed and drops the reason.
std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
    std::string why;
    auto text = GameFramework::AtomicFile::ReadAll(path, MaxFileBytes, &why);
    if (!text) {
        if (error) *error = "can not read '" + path + "' (" + why + ")";
        return std::nullopt;
    }
    return Parse(*text, error);
}

// All or nothing: the first bad step refuses the whole script, so a run never starts with part of
// one. Messages count steps from 0 in file order, because sorting comes last.
std::optional<InputScript> InputScript::Parse(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<InputScript> {
        if (error) *error = why;
        return std::nullopt;
    };
    GameFramework::JsonReader::Status status{};
    auto doc = GameFramework::JsonReader::Parse(text, MaxFileBytes, GameFramework::JsonReader::kMaxDepth, &status);
    if (!doc && status == GameFramework::JsonReader::Status::NotJson)
        return fail("the input file is not JSON: " + LocateJsonError(text));
    if (!doc || !doc->is_array())
        return fail(doc ? "the input file must be a JSON list of steps"
                        : std::string("the input file must be a JSON list of steps (") +
                              GameFramework::JsonReader::Describe(status) + ")");
    const nlohmann::json& j = *doc;
    if (j.size() > MaxSteps)
        return fail("the input file has " + std::to_string(j.size()) + " steps; at most " + std::to_string(MaxSteps) +
                    " are allowed");
    InputScript script;
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& e = j[i];
        std::string at = "step " + std::to_string(i);
        if (!e.is_object() || !e.contains("frame")) return fail(at + " needs a \"frame\" number of 0 or more");
        const auto& frame = e["frame"];
        // The library stores non-negative literals as unsigned and negative ones as signed, so
        // each is compared in its own type. 4294967296 is thus refused instead of wrapping to
        // frame 0, -1 fails the lower bound, and 1.0 is refused as a float.
        bool whole = frame.is_number_integer() &&
                     (frame.is_number_unsigned() ? frame.get<uint64_t>() <= INT32_MAX
                                                 : frame.get<int64_t>() >= 0 && frame.get<int64_t>() <= INT32_MAX);
        if (!whole)
            return fail(at + ": \"frame\" must be a whole number from 0 to " + std::to_string(INT32_MAX) + " (it is " +
                        Shown(frame) + ")");
        Step s;
        s.frame = static_cast<int>(frame.get<int64_t>());
        // The first key with a usable value decides the kind, so a step with both a press and a
        // tap is a press. A press of the wrong type falls through to the later branches.
        if (e.contains("press") && e["press"].is_string()) {
            s.kind = Step::Kind::Press;
            s.target = e["press"].get<std::string>();
            if (Split(s.target).size() < 2)
                return fail(at + ": a press names a form class and a widget (\"Form/widget\")");
        } else if (e.contains("tap") && e["tap"].is_array() && e["tap"].size() == 2 && e["tap"][0].is_number() &&
                   e["tap"][1].is_number()) {
            // Checked as a double, before the narrowing to float. Whole numbers up to the limit of
            // 1e6 are exact in a float.
            auto usable = [](const nlohmann::json& v) {
                double d = v.get<double>();
                return std::isfinite(d) && std::fabs(d) <= MaxCoordinate;
            };
            if (!usable(e["tap"][0]) || !usable(e["tap"][1]))
                return fail(at + ": \"tap\" needs two finite numbers (it is [" + Shown(e["tap"][0]) + ", " +
                            Shown(e["tap"][1]) + "])");
            s.kind = Step::Kind::Tap;
            s.point = {e["tap"][0].get<float>(), e["tap"][1].get<float>()};
        } else if (e.contains("screenshot") && e["screenshot"].is_string() &&
                   !e["screenshot"].get<std::string>().empty()) {
            s.kind = Step::Kind::Screenshot;
            s.target = e["screenshot"].get<std::string>();
        } else {
            return fail(at + " needs \"press\", \"tap\" or \"screenshot\"");
        }
        script.steps_.push_back(std::move(s));
    }
    // LastFrame relies on this order. The sort must be stable to keep file order within a frame:
    // frames 30, 10, 30 become 10, 30, 30 with the two 30s as they were.
    std::stable_sort(script.steps_.begin(), script.steps_.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    return script;
}

bool InputScript::HasScreenshots() const {
    return std::any_of(steps_.begin(), steps_.end(), [](const Step& s) { return s.kind == Step::Kind::Screenshot; });
}

bool InputScript::HasScreenshotAt(int frame) const {
    return std::any_of(steps_.begin(), steps_.end(),
                       [frame](const Step& s) { return s.kind == Step::Kind::Screenshot && s.frame == frame; });
}

int InputScript::LastFrame() const {
    // An empty script gives 0, the same as one whose last step is at frame 0.
    return steps_.empty() ? 0 : steps_.back().frame;
}

// The checks run from existence through visibility to the hit test, and the first that fails sets
// problem; an empty problem means it can be pressed. The widget may be set even with a problem, so
// callers must test problem and not the pointer.
InputScript::Resolved InputScript::Resolve(const std::string& target) {
    Resolved r;
    auto parts = Split(target);
    if (parts.size() < 2) {
        r.problem = "names no widget";
        return r;
    }
    bool onlyHidden = false;
    Engine::Component* owner = FindOwner(parts[0], &onlyHidden);
    if (!owner) {
        r.problem = "names a form that does not exist (no " + parts[0] + ")";
        return r;
    }
    Engine::GameObject* root = owner->gameObject();
    Engine::GameObject* widget = nullptr;
    // The form's own lookup: its name map, else the first object of that name below it.
    if (auto* map = root->GetComponent<Quillo::UIBehavior>()) widget = map->FindGameObject(parts[1]);
    // Also used when the form has a name map that lacks the name. The walk goes on after a match,
    // so the test of widget keeps the first one.
    if (!widget)
        root->Walk([&](Engine::GameObject* o) {
            if (!widget && o->name() == parts[1] && !o->IsDestroyed()) widget = o;
        });
    // For "UIBattlingForm/go_in_btn/unit_img" the loop starts at go_in_btn and looks for unit_img
    // from there. A name that is not found makes widget null and ends the loop.
    for (size_t i = 2; widget && i < parts.size(); ++i) {
        Engine::Transform* t = widget->transform()->Find(parts[i]);
        widget = t ? t->gameObject() : nullptr;
    }
    if (!widget) {
        r.problem = "has no widget '" + target.substr(parts[0].size() + 1) + "'";
        return r;
    }
    r.widget = widget;
    // The flag covers a form component that is disabled while its objects are still active, which
    // the widget's own state would not show.
    if (onlyHidden || !widget->activeInHierarchy()) {
        r.problem = "is hidden";
        return r;
    }
    auto* rt = widget->GetComponent<Engine::RectTransform>();
    if (!rt) {
        r.problem = "is not a UI widget";
        return r;
    }
    Engine::Rect w = rt->WorldRect();
    Engine::Vector2 centre{w.x + w.width / 2, w.y + w.height / 2};
    // The hit test below takes the centre as it is; only the tap and the log use the layout point.
    r.layoutPoint = Engine::UIScreen::ToLayout(centre);
    if (auto* sel = widget->GetComponent<Engine::Selectable>(); sel && !sel->IsInteractable()) {
        r.problem = "is not interactable";
        return r;
    }
    // Clicks are compared by the object that handles them. A label lying over a button's centre
    // does not cover it when both lead to the same handler.
    Engine::GameObject* wants = Engine::EventSystem::GetEventHandler<Engine::IPointerClickHandler>(widget);
    Engine::GameObject* top = Engine::EventSystem::RaycastTop(centre);
    Engine::GameObject* gets = top ? Engine::EventSystem::GetEventHandler<Engine::IPointerClickHandler>(top) : nullptr;
    if (!top) {
        r.problem = "takes no presses at its centre";
        return r;
    }
    // A widget with a handler needs the top object to lead to that same handler. One without is
    // refused only if another object is on top and that has no handler either.
    if (wants ? gets != wants : (top != widget && !gets)) {
        r.problem = "is covered by '" + top->name() + "'";
        return r;
    }
    return r;
}

bool InputScript::Press(const std::string& target) {
    Resolved r = Resolve(target);
    if (!r.problem.empty()) {
        Engine::Debug::LogWarning("input: " + target + " not pressed: it " + r.problem + ".");
        return false;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, " at (%.0f, %.0f)", r.layoutPoint.x, r.layoutPoint.y);
    Engine::Debug::Log("input: pressing " + target + buf);
    Engine::Input::InjectTap(r.layoutPoint);
    return true;
}

// Steps are not marked as done, so a second call with the same frame number would inject them
// again. Steps beyond the last frame run are not reported.
void InputScript::BeforeFrame(int frame) {
    for (auto& s : steps_) {
        if (s.frame != frame) continue;
        if (s.kind == Step::Kind::Press) {
            if (!Press(s.target)) ++failures;
        } else if (s.kind == Step::Kind::Tap) {
            // With coordinates limited to 1e6 either way, the longest text is 34 characters and
            // fits.
            char buf[64];
            std::snprintf(buf, sizeof buf, "input: tap at (%.0f, %.0f)", s.point.x, s.point.y);
            Engine::Debug::Log(buf);
            // A tap by point is not resolved first, so it hits whatever is there and never counts
            // as a failure.
            Engine::Input::InjectTap(s.point);
        }
    }
}

// Must follow the drawing of the same frame. The test matches HasScreenshotAt, by which a headless
// run picks the frames it really draws.
void InputScript::AfterFrame(int frame, Engine::IRenderer& renderer) {
    for (auto& s : steps_) {
        if (s.frame != frame || s.kind != Step::Kind::Screenshot) continue;
        if (renderer.SaveScreenshot(s.target)) {
            Engine::Debug::Log("input: screenshot " + s.target);
        } else {
            Engine::Debug::LogWarning("input: screenshot " + s.target + " could not be written.");
            ++failures;
        }
    }
}

}  // namespace App

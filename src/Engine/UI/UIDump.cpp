/*
 * Writes a UI tree as indented text, each parent before its children and those in child order.
 * DumpUITree walks the nodes, calls WidgetKinds for the list in braces, then adds details for the
 * components it finds.
 */
#include "Engine/UI/UIDump.h"

#include <cstdio>
#include <functional>
#include <sstream>

#include "Engine/Debug.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"

namespace Engine {

// Kinds come out in the fixed order of the checks, not in the order of the components. Each check
// above the loop adds its name once; the loop adds "Graphic" per component, so two such graphics
// give it twice.
std::string WidgetKinds(const GameObject* o) {
    std::string out;
    auto add = [&](const char* k) {
        if (!out.empty()) out += ' ';
        out += k;
    };
    if (o->GetComponent<Canvas>()) add("Canvas");
    if (o->GetComponent<CanvasGroup>()) add("CanvasGroup");
    if (o->GetComponent<Image>()) add("Image");
    if (o->GetComponent<RawImage>()) add("RawImage");
    if (o->GetComponent<Text>()) add("Text");
    if (o->GetComponent<Button>()) add("Button");
    if (o->GetComponent<Toggle>()) add("Toggle");
    if (o->GetComponent<ToggleGroup>()) add("ToggleGroup");
    if (o->GetComponent<Slider>()) add("Slider");
    if (o->GetComponent<ScrollRect>()) add("ScrollRect");
    if (o->GetComponent<InputField>()) add("InputField");
    if (o->GetComponent<LayoutGroup>()) add("LayoutGroup");
    for (auto& c : o->components()) {
        if (c->IsDestroyed()) continue;
        // Graphics of other kinds (masks, skeletons) by their class.
        auto* g = dynamic_cast<Graphic*>(c.get());
        // UIParticlePlayer, for one, is named here, being a Graphic without a check of its own.
        if (g && !dynamic_cast<Image*>(g) && !dynamic_cast<RawImage*>(g) && !dynamic_cast<Text*>(g)) add("Graphic");
    }
    return out;
}

std::string DumpUITree(const GameObject* root, bool includeInactive) {
    std::ostringstream os;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const GameObject*, int)> walk = [&](const GameObject* o, int depth) {
        // Leaves out the node with its whole subtree. The flag is the node's own, so when inactive
        // nodes are included, an active child of an inactive parent carries no mark.
        if (!includeInactive && !o->activeSelf()) return;
        os << std::string(depth * 2, ' ') << o->name() << (o->activeSelf() ? "" : " [inactive]");
        std::string kinds = WidgetKinds(o);
        if (!kinds.empty()) os << " {" << kinds << "}";
        if (auto* t = o->GetComponent<Text>()) os << " text=\"" << t->text() << "\"";
        if (auto* i = o->GetComponent<Image>()) {
            // A resolved sprite wins over the name; with neither, no sprite is printed.
            if (i->sprite)
                os << " sprite=" << i->sprite->atlas << "/" << i->sprite->name;
            else if (!i->spriteName.empty())
                os << " sprite=" << i->spriteName;
        }
        if (auto* t = o->GetComponent<Toggle>()) os << " isOn=" << (t->isOn() ? "true" : "false");
        if (auto* s = o->GetComponent<Selectable>(); s && !s->IsInteractable()) os << " non-interactable";
        if (auto* s = o->GetComponent<Slider>()) os << " value=" << s->value();
        if (auto* r = o->GetComponent<RectTransform>()) {
            Rect w = r->WorldRect();
            char buf[96];
            // With a screen height of 1560, a rectangle at x 10, y 100, 200 wide and 60 high
            // prints as rect=(10,1400 200x60).
            std::snprintf(buf, sizeof buf, " rect=(%.0f,%.0f %.0fx%.0f)", w.x, UIScreen::Height - (w.y + w.height),
                          w.width, w.height);
            os << buf;
        }
        os << '\n';
        for (auto& c : o->children()) walk(c.get(), depth + 1);
    };
    // A null root gives an empty string.
    if (root) walk(root, 0);
    return os.str();
}

}  // namespace Engine

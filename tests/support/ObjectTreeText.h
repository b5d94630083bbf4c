// A tree of objects as text: names, active flags, local transforms and component types, one line
// per object, followed by the UI toolkit's dump. Two trees built alike give the same text.
#pragma once
#include <cstdio>
#include <string>
#include <typeinfo>

#include "Engine/Object.h"
#include "Engine/UI/UIDump.h"

namespace TestSupport {

inline void AppendObjectLines(const Engine::GameObject* o, int depth, std::string& out) {
    const Engine::Transform* t = o->transform();
    Engine::Vector3 p = t->localPosition(), r = t->localEulerAngles(), s = t->localScale();
    char buf[192];
    std::snprintf(buf, sizeof buf, " %s pos=(%g,%g,%g) rot=(%g,%g,%g) scale=(%g,%g,%g)", o->activeSelf() ? "on" : "off",
                  p.x, p.y, p.z, r.x, r.y, r.z, s.x, s.y, s.z);
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + o->name() + buf;
    for (auto& c : o->components()) {
        const Engine::Component& component = *c;
        out += std::string(" ") + typeid(component).name();
    }
    out += '\n';
    for (auto& child : o->children()) AppendObjectLines(child.get(), depth + 1, out);
}

inline std::string ObjectTreeText(const Engine::GameObject* root) {
    if (!root) return "(none)";
    std::string out;
    AppendObjectLines(root, 0, out);
    return out + Engine::DumpUITree(root);
}

}  // namespace TestSupport

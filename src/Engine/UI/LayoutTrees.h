// The trees of rectangles the layout pass lays out, kept between frames, each with marks for what
// changed since its last pass. Part of a tree is laid out again only when something the pass
// reads has changed: a rectangle's anchors, pivot or size (its setters report it), its position
// where its parent places or fits its children, the settings of layout groups, fitters, layout
// elements and labels that the pass reads, the object tree itself (parents, order, activity,
// components) or the screen. A change is laid out in the smallest subtree that holds all it can
// move: the changed object and its children, climbing to each parent that places or fits its
// children; the rest of the tree has settled and would come out the same. Changes of parents and
// components are marked the same way, in every tree that held or now holds the object; a change
// of the screen lays out every tree whole.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Engine/Object.h"

namespace Engine {

class RectTransform;

// A component whose settings the layout pass reads; they are compared by digest at each pass
// where the pass reads them (components the pass does not read are never asked).
class LayoutInput {
public:
    LayoutInput();
    LayoutInput(const LayoutInput&);
    LayoutInput& operator=(const LayoutInput&) = delete;
    virtual ~LayoutInput();

    virtual uint64_t LayoutDigest() const = 0;
    virtual const GameObject* LayoutObject() const = 0;
    // Whether the pass reads these settings where the component stands now.
    virtual bool ReadByLayout() const { return true; }

private:
    friend class LayoutTrees;
    uint64_t seenDigest_ = 0;
    bool seen_ = false;
    size_t index_ = 0;
};

// Mixes plain values into a digest, eight bytes at a time (it runs for every label each frame).
class LayoutHasher {
public:
    template <class T>
    LayoutHasher& Add(const T& v) {
        constexpr size_t words = (sizeof(T) + 7) / 8;
        uint64_t w[words] = {};
        std::memcpy(w, &v, sizeof(T));
        for (uint64_t x : w) {
            h_ = (h_ ^ x) * 0x9E3779B97F4A7C15ull;
            h_ ^= h_ >> 29;
        }
        return *this;
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 0x84222325CBF29CE4ull;
};

class LayoutTrees {
public:
    struct Tree {
        GameObject* root;
        RectTransform* rect;
        bool dirty;                      // the whole tree
        std::vector<GameObject*> parts;  // else these subtrees (none inside another)
    };
    // Brings the list of trees up to date (roots, and the positions and settings to watch, are
    // collected again only after the object tree or the set of rectangles changed) and marks
    // what changed since the last call.
    static std::vector<Tree>& Refresh();
    // Marks the part of the tree holding the object that a change of it can move, and every
    // tree below it, for the next pass.
    static void MarkChanged(const GameObject* o);
    // Marks the whole tree holding the object, and every tree below it.
    static void MarkTree(const GameObject* o);
    static void MarkAll();
    // Trees or parts of trees the layout pass has walked since start-up (read by tests).
    static uint64_t& Walks();
    // Positions and settings the passes have compared since start-up (read by tests).
    static uint64_t Compared();

private:
    friend class RectTransform;
    static void Forget(const RectTransform* r);
    static void Report(RectTransform* r);
    static void Unreport(RectTransform* r);
};

}  // namespace Engine

// The UI toolkit: a retained-mode tree of scene objects with layout rectangles and widgets.
//
// Guide
// - Space. Layouts are authored for the 750 x 1560 reference screen. UI world space is layout
//   units with the origin at the screen's lower-left and y up (Transform positions of UI nodes
//   are in it); UIScreen::ToLayout / FromLayout convert to the renderer's y-down layout space.
// - RectTransform: anchors (min/max in the parent's rectangle), pivot, anchored position,
//   sizeDelta, like a phone UI toolkit, set through SetAnchorMin / SetPivot / SetSizeDelta ...
//   (the layout pass learns of a change from them). A rectangle with no RectTransform parent
//   lies on the screen. The Transform owns the position (tweens move it); anchoredPosition()
//   reads it back.
// - Drawing: every Canvas with no canvas above it, or with overrideSorting, is a layer; layers
//   draw after the world in sortingOrder, then hierarchy order; inside a layer, children draw
//   after (over) their parent in child order. CanvasGroup alpha multiplies down the tree;
//   RectMask2D (a scroll view's viewport) clips drawing and presses.
// - Widgets: Image (sprite "Atlas/name" or a Sprite*, sliced by the sprite's borders, filled,
//   "UIGray" material), RawImage, Text (the renderer's rich text: <b> <color> <size> <link>, laid
//   out again only when it changes), Button (onClick), Toggle + ToggleGroup, Slider (display),
//   ScrollRect, InputField, Horizontal/Vertical/Grid layout groups, ContentSizeFitter,
//   LayoutElement, Animator (named triggers and bools), SkeletonGraphic, UIParticlePlayer.
// - Listeners: UIEvent::AddListener returns an id; forms remove theirs in OnClose
//   (RemoveListener(id) or RemoveAllListeners()). Listeners may add or remove listeners while
//   they run.
// - Input: EventSystem hit-tests the top-most raycast-target graphic across all layers and routes
//   down/up/click/enter/exit/drag to the first object up the hierarchy that handles each; a
//   click fires on release over the pressed object. Mouse, touch and injected taps
//   (Engine::Input::InjectTap, in layout y-down coordinates) share this path. Components take
//   pointer events by deriving IPointerDownHandler and the other interfaces in EventSystem.h;
//   a component deriving ICanvasRaycastFilter can refuse hits at points of its object's tree.
// - Non-interactable: Selectable::interactable false, or a CanvasGroup with interactable false
//   above it; such a button still blocks presses but does not click.
// - Layout files (JSON, one per form) are read by GameFramework::Layout; the format is written
//   in Assets/GameMain/README.md. Find widgets by name (the game's UIBehavior maps names).
// - DumpUITree prints a tree for tests and debugging.
#pragma once
#include "Engine/UI/Animator.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/SkeletonGraphic.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIDump.h"
#include "Engine/UI/UIParticlePlayer.h"
#include "Engine/UI/UISprites.h"
#include "Engine/UI/UISystem.h"

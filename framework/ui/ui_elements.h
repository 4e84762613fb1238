#pragma once
// Elements on a canvas in the game's look: bare boxes, pictures, rounded panels and text labels,
// each with the name it is given, so scripts can `click` it and the `ui` dump can list it (names
// must be unique in a scene). The screens' buttons and templates build on these
// (framework/ui/ui_kit.h); a stage uses them for what it shows over its room.
//
//   SceneObject* panel = kit::Panel(scene, "HintCaption", hint, {0, 0}, {580, 104}, kit::kPill);
//   kit::Label(scene, "HintText", panel, {0, 2}, {560, 100}, "", 58, kit::kWhite);
//
// Positions are anchored positions: with the default centred anchors, pixels from the centre
// of the parent (the canvas is the 1080 x 1920 layout, so its centre is (540, 960)).
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "framework/ui/palette.h"

namespace kit {

// Layout pixels (origin bottom left) as an anchored position on the canvas's centre.
inline engine::Vec2 At(float x, float y) { return {x - 540.0f, y - 960.0f}; }

// A bare element (a UIBox) at an anchored position with centred anchors and pivot.
engine::SceneObject* Element(engine::Scene& scene, std::string name, engine::SceneObject* parent,
                             engine::Vec2 pos, engine::Vec2 size);
// An element stretched over its whole parent.
engine::SceneObject* Fill(engine::Scene& scene, std::string name, engine::SceneObject* parent);

// A picture by resource path (empty: a plain tinted shape).
engine::Image* Picture(engine::Scene& scene, std::string name, engine::SceneObject* parent,
                       engine::Vec2 pos, engine::Vec2 size, std::string_view picture,
                       engine::Color tint = kWhite);
// A rounded panel (the art kit's nine-sliced panel), tinted.
engine::SceneObject* Panel(engine::Scene& scene, std::string name, engine::SceneObject* parent,
                           engine::Vec2 pos, engine::Vec2 size, engine::Color tint = kCream);
// A text label; pointer presses pass through it unless it is made a button.
engine::TextLabel* Label(engine::Scene& scene, std::string name, engine::SceneObject* parent,
                    engine::Vec2 pos, engine::Vec2 size, std::string text, int fontSize,
                    engine::Color color = kInk,
                    engine::TextAlign align = engine::TextAlign::Middle);

}  // namespace kit

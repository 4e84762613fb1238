/*
 * Builds interface elements in layers: Element makes the bare box, Picture adds an image to it,
 * Panel restyles a picture, and Label puts text on a box. Pictures and labels let presses through,
 * while panels stop them.
 */
#include "framework/ui/ui_elements.h"

#include <utility>

#include "engine/ui/ui_box.h"
#include "engine/ui/ui_element.h"

namespace kit {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

SceneObject* Element(engine::Scene& scene, std::string name, SceneObject* parent, Vec2 pos,
                     Vec2 size) {
  return engine::CreateUIElement(scene, std::move(name), parent, pos, size);
}

SceneObject* Fill(engine::Scene& scene, std::string name, SceneObject* parent) {
  // Anchors at opposite corners with no size offset make the box exactly the parent's size, and it
  // follows when the parent is resized.
  engine::UIPlacement p;
  p.anchorLow = {0, 0};
  p.anchorHigh = {1, 1};
  p.sizeOffset = {0, 0};
  return engine::CreateUIElement(scene, std::move(name), parent, p);
}

engine::Image* Picture(engine::Scene& scene, std::string name, SceneObject* parent, Vec2 pos,
                       Vec2 size, std::string_view picture, Color tint) {
  SceneObject* o = Element(scene, std::move(name), parent, pos, size);
  auto* img = o->Attach<engine::Image>();
  if (!picture.empty()) img->SetPicture(picture);
  img->color = tint;
  // Pictures are decoration unless something makes them pressable.
  img->catchesPointer = false;
  return img;
}

SceneObject* Panel(engine::Scene& scene, std::string name, SceneObject* parent, Vec2 pos,
                   Vec2 size, Color tint) {
  engine::Image* img = Picture(scene, std::move(name), parent, pos, size,
                               "Framework/Graphics/panel", tint);
  // Nine-slicing keeps the rounded corners from stretching, so panels of 1000 x 90 and 580 x 104
  // can share one picture.
  img->look = engine::Image::Look::NineSlice;
  img->borderScale = 1.4f;
  // A panel swallows presses, so nothing behind it reacts through it.
  img->catchesPointer = true;
  // Callers get the object, not the image, so they can hang children on it.
  return img->object();
}

engine::TextLabel* Label(engine::Scene& scene, std::string name, SceneObject* parent, Vec2 pos,
                    Vec2 size, std::string text, int fontSize, Color color,
                    engine::TextAlign align) {
  SceneObject* o = Element(scene, std::move(name), parent, pos, size);
  auto* t = o->Attach<engine::TextLabel>(std::move(text), fontSize);
  t->color = color;
  t->alignment = align;
  t->catchesPointer = false;
  return t;
}

}  // namespace kit

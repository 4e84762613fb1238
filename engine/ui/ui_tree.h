#pragma once
// Walks the UI trees of a scene: every active object with a UILayer and no UILayer above it
// roots one tree; trees go in ascending UILayer::drawOrder, then creation order. Inside a tree an
// object draws before its children, and children in order, so later siblings are on top.
// Inactive subtrees are skipped by all three walks.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Scene;
class SceneObject;
class UIPainter;

namespace ui_tree {

// The roots of the scene's UI trees in drawing order.
std::vector<SceneObject*> Canvases(const Scene& scene);
// Layout pass: parents before children, anchored positions kept against resized parents,
// grids and scroll bounds applied, world labels placed. The whole walk runs only when the
// scene's shape has changed since the last one (Scene::shapeVersion); otherwise the world
// labels alone are placed, since the points they follow move on their own.
void Layout(const Scene& scene);
// Collects every tree's triangles; `time` drives blinking carets.
void Paint(const Scene& scene, UIPainter& painter, double time);
// The topmost active graphic with catchesPointer under a layout point, or nullptr.
SceneObject* CastRay(const Scene& scene, Vec2 point);

}  // namespace ui_tree
}  // namespace engine

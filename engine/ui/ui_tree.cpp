/*
 * Lays out, paints and hit-tests a scene's UI by recursing through the same object trees, whose
 * roots Canvases picks. Layout updates the placements that painting and hit testing read, so it
 * has to run first; Paint and CastRay do not call it themselves. Painting goes forwards through
 * roots and children and hit testing goes backwards, so what is drawn last is hit first. What the
 * last layout saw is kept in the scene's own state.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>
#include <functional>
#include <typeinfo>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_layer.h"
#include "engine/ui/ui_visual.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/world_label.h"

namespace engine::ui_tree {
namespace {

// What the last layout of a scene saw: the scene's shape then, and the labels that follow a
// point of the world (they move with it, so they are placed every frame).
struct LaidOut {
  // Starts at the largest value so that a scene's first Layout does not match the shape version
  // and takes the full walk.
  unsigned long long shape = ~0ull;
  std::vector<Ref<WorldLabel>> followers;
};

// The layout walks the whole UI when the scene's shape has changed, so it reads each object's
// components in one pass, comparing exact types (all four are final) instead of casting.
void LayoutNode(SceneObject& o, LaidOut& seen) {
  if (!o.liveFlag()) return;
  UIBox* rt = nullptr;
  GridLayout* grid = nullptr;
  WorldLabel* label = nullptr;
  ScrollList* list = nullptr;
  for (const auto& c : o.components()) {
    if (c->destroyed()) continue;
    const Component& component = *c;
    const std::type_info& t = typeid(component);
    if (t == typeid(UIBox)) {
      if (!rt) rt = static_cast<UIBox*>(c.get());
    } else if (t == typeid(GridLayout)) {
      if (!grid) grid = static_cast<GridLayout*>(c.get());
    } else if (t == typeid(WorldLabel)) {
      if (!label) label = static_cast<WorldLabel*>(c.get());
    } else if (t == typeid(ScrollList)) {
      if (!list) list = static_cast<ScrollList*>(c.get());
    }
  }
  // The order matters: the box settles against its parent before the grid is applied, and the
  // children come after both because they measure against this rectangle.
  if (rt) rt->SyncWithParent();
  if (grid && grid->enabled()) grid->Apply();
  if (label && label->enabled()) {
    label->Apply();
    // Kept as a Ref, so that on later frames Layout can skip a label that no longer exists.
    seen.followers.push_back(label->ref<WorldLabel>());
  }
  for (const auto& ch : o.children()) LayoutNode(*ch, seen);
  // After the content's children (and its grid) are placed.
  if (list && list->enabled()) list->Clamp();
}

Color Mul(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// `extra` gathers the press scaling of held buttons on the way down, and `tint` their colours, so
// a held button's whole subtree shrinks and darkens or lightens with it.
void PaintNode(SceneObject& o, UIPainter& p, const Mat4& extra, Color tint, double time) {
  if (!o.liveFlag() || o.destroyPending()) return;
  if (WorldLabel* w = o.Find<WorldLabel>(); w && w->enabled() && !w->visible()) return;
  Mat4 m = extra;
  if (Button* b = o.Find<Button>(); b && b->held() && b->enabled()) {
    tint = Mul(tint, b->pressedTint);
    if (UIBox* rt = o.Find<UIBox>()) {
      const Vec2 c = rt->worldCenter();
      // Scales about the button's centre in reference pixels. With the centre at x 500 and a scale
      // of 0.9, a point at x 600 becomes 100, then 90, then 590.
      m = m * glm::translate(Mat4(1.0f), Vec3(c, 0)) *
          glm::scale(Mat4(1.0f), Vec3(b->pressedScale, b->pressedScale, 1)) *
          glm::translate(Mat4(1.0f), Vec3(-c, 0));
    }
  }
  // toWorld already includes the ancestors' transforms, so the children are handed m and not this
  // matrix; otherwise those transforms would apply twice.
  const Mat4 world = m * o.toWorld();
  for (const auto& comp : o.components()) {
    auto* g = SceneObject::ComponentAs<UIVisual>(comp.get());
    if (!g || !g->enabled() || g->destroyed()) continue;
    p.SetTransform(world);
    p.SetTint(tint);
    g->Draw(p);
  }
  ScrollList* scroll = o.Find<ScrollList>();
  const bool clip = scroll && scroll->enabled() && o.Find<UIBox>();
  // Pushed after the list's own visuals are drawn, so this clip cuts only the children. PopClip
  // must stay paired with it under the same condition.
  if (clip) p.PushClip(o.Find<UIBox>()->worldRect());
  for (const auto& ch : o.children()) PaintNode(*ch, p, m, tint, time);
  if (clip) p.PopClip();
  if (TextField* f = o.Find<TextField>(); f && f->enabled()) {
    // Children painted in between may have left their own tint in the painter.
    p.SetTint(tint);
    f->DrawCaret(p, time);
  }
}

// Tries the children from last to first and then the object itself, the reverse of painting, so
// the first hit is the topmost. Children may reach outside this object's rectangle and still be
// hit, unless an enabled scroll list clips them.
SceneObject* HitNode(SceneObject& o, Vec2 point) {
  if (!o.liveFlag() || o.destroyPending()) return nullptr;
  if (WorldLabel* w = o.Find<WorldLabel>(); w && w->enabled() && !w->visible())
    return nullptr;
  const UIBox* rt = o.Find<UIBox>();
  ScrollList* scroll = o.Find<ScrollList>();
  // Outside the list's rectangle its children are cut away in painting, so they must not take the
  // pointer there either.
  const bool clipped = scroll && scroll->enabled() && rt && !rt->ContainsWorldPoint(point);
  if (!clipped) {
    const auto& kids = o.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if (SceneObject* hit = HitNode(**it, point)) return hit;
  }
  if (!rt) return nullptr;
  for (const auto& comp : o.components()) {
    auto* g = SceneObject::ComponentAs<UIVisual>(comp.get());
    if (g && g->enabled() && !g->destroyed() && g->catchesPointer && rt->ContainsWorldPoint(point))
      return &o;
  }
  return nullptr;
}

}  // namespace

std::vector<SceneObject*> Canvases(const Scene& scene) {
  std::vector<SceneObject*> out;
  for (const auto& w : UILayer::All(scene)) {
    std::shared_ptr<UILayer> c = w.lock();
    if (!c || c->destroyed() || !c->enabled() || !c->object()) continue;
    SceneObject* o = c->object();
    if (!o->liveInTree()) continue;
    // A canvas inside another canvas draws as part of the outer tree.
    bool nested = false;
    // Only an enabled outer canvas counts; under a disabled one, the inner canvas becomes a root
    // of its own.
    for (SceneObject* p = o->parent(); p && !nested; p = p->parent())
      if (UILayer* outer = p->Find<UILayer>(); outer && outer->enabled()) nested = true;
    if (!nested) out.push_back(o);
  }
  // Stable, so equal orders stay in list order: A, B, C with drawOrder 1, 0, 1 come out as B, A,
  // C.
  std::stable_sort(out.begin(), out.end(), [](SceneObject* a, SceneObject* b) {
    return a->Find<UILayer>()->drawOrder < b->Find<UILayer>()->drawOrder;
  });
  return out;
}

void Layout(const Scene& scene) {
  LaidOut& seen = scene.state<LaidOut>();
  if (seen.shape == scene.shapeVersion()) {
    for (const Ref<WorldLabel>& f : seen.followers)
      if (WorldLabel* label = f.get()) label->Apply();
    return;
  }
  // Taken before the walk: a walk that changes the shape itself (a grid sizing its cells) is
  // followed by another, until one finds everything in place.
  seen.shape = scene.shapeVersion();
  // The walk adds every label it places, so without this the labels of earlier walks would be
  // listed again.
  seen.followers.clear();
  for (SceneObject* c : Canvases(scene)) LayoutNode(*c, seen);
}

void Paint(const Scene& scene, UIPainter& painter, double time) {
  for (SceneObject* c : Canvases(scene))
    PaintNode(*c, painter, Mat4(1.0f), Color{1, 1, 1, 1}, time);
}

SceneObject* CastRay(const Scene& scene, Vec2 point) {
  const std::vector<SceneObject*> canvases = Canvases(scene);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (SceneObject* hit = HitNode(**it, point)) return hit;
  return nullptr;
}

}  // namespace engine::ui_tree

namespace engine {

std::optional<Vec2> UIElementCenter(const Scene& scene, std::string_view name) {
  // Brings the rectangles up to date first, so the answer also holds right after objects were
  // added or moved to another parent.
  ui_tree::Layout(scene);
  const UIBox* found = nullptr;
  scene.ForEachObject([&](SceneObject& o) {
    // The visit goes on after a match, so `found` makes later objects return at once. A live
    // object with the right name but no UIBox leaves it null, and the search continues.
    if (found || o.name() != name || !o.liveInTree()) return;
    found = o.Find<UIBox>();
  });
  if (!found) return std::nullopt;
  return found->worldCenter();
}

bool IsPointOverUI(const Scene& scene, Vec2 point) {
  // A graphic with catchesPointer is enough here, even when no pointer handler sits at or above
  // it.
  return ui_tree::CastRay(scene, point) != nullptr;
}

}  // namespace engine

#pragma once
// Keeps a stage hint's caption readable and off the characters: when one of them is under the
// caption's rectangle, or the caption leaves the screen, it moves the caption to the first free
// place of a few around the stone it points at (above, below, further out, to the sides), or
// where it covers least when none is free. It keeps its place while that stays free, so it does
// not jump about.
//
// The places are weighed again only when something they depend on has moved: a character (the
// stage builder wires the cleaner and the lion into `avoid`), the main camera, or the caption's
// rectangle or its anchored position (the hint follows its stone). A frame in which none
// of that moved leaves the caption where it is.
//
// Put it on the caption element (a child of the hint that follows the stone).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_box.h"

namespace engine {
class Camera;
}

namespace stagefile {

class HintPlacement : public engine::Component {
 public:
  // Anchored positions to try, in order of preference (pixels from the hint's centre).
  std::vector<engine::Vec2> places{{0, 0},   {0, -330},    {0, 200},
                                   {0, -520}, {-220, -160}, {220, -160}};
  // The characters the caption keeps off.
  std::vector<engine::Ref<engine::SceneObject>> avoid;

  int place() const { return place_; }
  // The screen rectangle (layout pixels) of a character standing at `feet`: its footprint (a
  // cell wide) and its height, projected.
  static engine::UIRect ScreenBox(const engine::Camera& camera, engine::Vec3 feet);

  void OnBeforeFirstUpdate() override;
  void OnUpdate() override;

 private:
  // What the places were last weighed against.
  struct Seen {
    std::vector<engine::Vec3> feet;  // the live characters' positions, in `avoid`'s order
    const engine::Camera* camera = nullptr;
    unsigned long long cameraVersion = 0;
    float fieldOfView = 0.0f;
    engine::UIRect rect;        // the caption's rectangle
    engine::Vec2 offset{0.0f};  // and its anchored position
    bool valid = false;
    bool operator==(const Seen&) const;
  };
  // Fills `into` with what the places depend on now (its lists keep their room between frames).
  void Look(Seen& into) const;
  // `pos`, moved sideways just enough to keep the caption clear of the screen's sides.
  engine::Vec2 KeptInside(engine::Vec2 pos, const Seen& now) const;
  // How much of the characters the caption would cover at `pos` (0: free; off the screen:
  // more than any cover).
  float Cover(engine::Vec2 pos, const Seen& now,
              const std::vector<engine::UIRect>& characters) const;

  engine::UIBox* box_ = nullptr;
  Seen seen_;
  Seen now_;                                // this frame's look
  std::vector<engine::UIRect> characters_;  // the characters' screen boxes at the last weighing
  int place_ = 0;
};

}  // namespace stagefile

/*
 * Presses and releases are handled as a pair: a press whose ray hits an object tagged Stone arms
 * IsRay and stores the screen point, and the release compares its own point with that one to end
 * the hint or disarm it.
 */
#include "stage/play/tutorial.h"

#include "engine/core/pointer.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/raycast.h"
#include "engine/render/camera.h"
#include "framework/data/global_data_script.h"

namespace {
constexpr float kDragPixels = 0.1f;
const engine::Tag kStone("Stone");
}

void Tutorial::OnBeforeFirstUpdate() {
  if (Brimvale::GlobalDataScript::NowLevel() != 1) scene()->Destroy(object());
}

void Tutorial::OnUpdate() {
  if (engine::Pointer::WentDown()) {
    // Disarm first, so a press that misses every stone cannot inherit an earlier press's state.
    IsRay = false;
    engine::RayHit hit;
    if (auto* cam = engine::Camera::Primary();
        cam &&
        engine::Physics::CastRay(cam->RayThroughScreen(engine::Pointer::Position()),
                                 engine::Physics::kUnlimited, hit) &&
        hit.object && hit.object->HasTag(kStone)) {
      IsRay = true;
      _posTap = engine::Pointer::Position();
    }
  }
  if (engine::Pointer::WentUp() && IsRay) {
    // Any drag that starts on a stone counts, whether or not the stone then slides.
    if (glm::distance(_posTap, engine::Pointer::Position()) > kDragPixels)
      scene()->Destroy(object());
    else
      IsRay = false;
  }
}

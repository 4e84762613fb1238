// The main scene's HUD, panels and buttons (being built).
#include "app/scenes/opening_set_piece.h"

namespace scenes {

void BuildGameMainUI(engine::Scene& /*scene*/, engine::SceneObject& /*canvas*/) {}

}  // namespace scenes

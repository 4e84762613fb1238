#pragma once
// The two components of the main scene that say where its stage stands: the start-up component
// (it owns the stage instance) and the opening (its white cover tells when swipes count).
class GameMainScript;
class OpningManager;

namespace engine {
class Scene;
}

namespace automation {

struct StageControllers {
  const GameMainScript* main = nullptr;
  const OpningManager* opening = nullptr;
};

// The first of each in the scene's objects; empty where the scene (or the scene's kind) has none.
StageControllers FindStageControllers(const engine::Scene* scene);

}  // namespace automation

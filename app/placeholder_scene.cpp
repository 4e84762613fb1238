/*
 * Registers a single scene, "GameMain", through a callback that fills whatever scene it is handed
 * with a tagged, tilted camera and a bare "Stage" object.
 */
#include "app/placeholder_scene.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"

void RegisterPlaceholderScenes(engine::Engine& engine) {
  engine.RegisterScene("GameMain", [](engine::Scene& scene) {
    engine::SceneObject* cam = scene.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetPosition({0.0f, 19.7f, -6.8f});
    cam->SetEulerAngles({71.875f, 0.0f, 0.0f});
    cam->AddComponent<engine::Camera>();
    scene.CreateObject("Stage");
  });
}

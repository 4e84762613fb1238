#pragma once
// A stand-in "GameMain" (a camera and an empty stage root) that keeps the executable and the
// automation runnable while the real scenes are not part of the build.
namespace engine {
class Engine;
}

void RegisterPlaceholderScenes(engine::Engine& engine);

#pragma once
// Stand-ins for the art a stage is built from, registered under the paths the stage loads
// (stage/builder/stage_art.h, floor_mesh.h, the stage file's materials and the skins'), so the
// stage tests build their rooms through the game's builder without the game's art kit. Each
// stand-in is the plainest thing of its kind: a unit box, a white material, a silent clip
// longer than any of the game's sounds (so a sound that should stop is seen to be stopped), a
// looping particle shape, a white picture.
#include <memory>
#include <string>

#include "engine/audio/sound_clip.h"
#include "engine/core/asset_store.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_shape.h"
#include "engine/render/picture.h"
#include "stage/builder/floor_mesh.h"
#include "stage/builder/stage_art.h"
#include "stage/builder/stage_file.h"
#include "stage/startup/game_main_script.h"

namespace stage_test {

inline void RegisterStandInMesh(const std::string& path) {
  engine::MeshBuilder b;
  b.Box({0, 0.5f, 0}, {1, 1, 1});
  engine::AssetStore::Register<engine::Mesh>(path, b.Build(path));
}

inline void RegisterStandInMaterial(const std::string& path) {
  auto m = std::make_shared<engine::Material>();
  m->name = path;
  engine::AssetStore::Register<engine::Material>(path, m);
}

inline void RegisterStandInArt() {
  using engine::AssetStore;
  namespace assets = stagefile::assets;
  for (const char* p : assets::kMeshes) RegisterStandInMesh(p);
  for (const char* p : assets::kMaterials) RegisterStandInMaterial(p);
  for (int i = 1; i <= 5; ++i)
    RegisterStandInMaterial(GameMainScript::PLAYER_PREFAB_PATH + std::to_string(i));
  for (const char* p : assets::kSounds) {
    auto clip = std::make_shared<engine::SoundClip>();
    clip->name = p;
    clip->samples.assign(2 * 44100, 0.0f);
    AssetStore::Register<engine::SoundClip>(p, clip);
  }
  for (const char* p : assets::kEffects)
    AssetStore::Register<engine::ParticleShape>(p, std::make_shared<engine::ParticleShape>());
  for (const char* p : assets::kPictures)
    AssetStore::Register<engine::Picture>(p, std::make_shared<engine::Picture>(4, 4,
                                                                               engine::Color{1, 1, 1, 1}));
}

// What a room of this description adds: its floor's size and the materials its file names.
inline void RegisterStandInArt(const stagefile::StageDesc& d) {
  RegisterStandInMesh(stagefile::FloorMeshPath(d.cols, d.rows));
  for (const std::string& p : {d.sky, d.floor, d.wall}) RegisterStandInMaterial(p);
}

}  // namespace stage_test

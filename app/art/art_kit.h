#pragma once
// The game's art, built in code and registered under the resource paths the game loads:
// meshes, pictures, materials, sounds and particle effects, over the framework's own
// (framework/art/framework_art.h: its pictures and sounds are in the lists below, the tunes too). docs/rendering.md lists every path.
//
//   art::RegisterArtKit();   // once at start-up (idempotent)
//   auto mat = engine::AssetStore::Get<engine::Material>("Player/Player2");
//
// Models face +Z with their origin at the floor (characters, dirt, pick-ups) or at their centre
// (stones, wall pieces); one grid cell is 3 x 3 units.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh.h"
#include "framework/art/framework_art.h"

namespace art {

void RegisterArtKit();

// Every path the kit registers, by kind (tests and the docs).
const std::vector<std::string>& MeshPaths();
const std::vector<std::string>& PicturePaths();
const std::vector<std::string>& MaterialPaths();
const std::vector<std::string>& SoundPaths();  // short effects
const std::vector<std::string>& TunePaths();   // looping background tunes (the framework's)
const std::vector<std::string>& EffectPaths();  // particle shapes

// A floor slab of cols x rows cells (3 units each) centred on the origin, top at y = 0, with
// texture coordinates counting cells, so a repeating floor texture shows once per cell. Every
// size a stage file may have is registered under stagefile::FloorMeshPath(cols, rows).
std::shared_ptr<engine::Mesh> MakeFloor(int cols, int rows);

// Registration by kind (RegisterArtKit calls them all).
void RegisterMeshes();
void RegisterPictures();
void RegisterMaterials();
void RegisterSounds();
void RegisterEffects();

}  // namespace art

#pragma once
// The art a stage is built from, by resource path: what the builder, the characters and the
// stage's components load from engine::AssetStore besides the sky, floor and wall materials a
// stage file names, the room's floor (floor_mesh.h) and the skins' materials. The art kit
// registers each of them (tests/art checks it); the stage tests register stand-ins under the
// same paths. A path the builder starts to load goes here too.
namespace stagefile::assets {

inline constexpr const char* kMeshes[] = {
    "Art/Mesh/Wall",  "Art/Mesh/Stone",   "Art/Mesh/Dirt", "Art/Mesh/DirtUnderStone",
    "Art/Mesh/Blood", "Art/Mesh/Cleaner", "Art/Mesh/Lion", "Art/Mesh/Coin",
    "Art/Mesh/Star"};
inline constexpr const char* kMaterials[] = {"Art/Material/Stone"};
inline constexpr const char* kSounds[] = {"Sound/Slide",    "Sound/Blocked", "Sound/SpotCleared",
                                          "Sound/Cleaning", "Sound/Roar",    "Sound/Catch",
                                          "Sound/Coin"};
inline constexpr const char* kEffects[] = {"Effect/Flies", "Effect/CleanBurst", "Effect/Sparkle"};
inline constexpr const char* kPictures[] = {"Framework/Graphics/panel", "Framework/Graphics/dirt",
                                            "Framework/Graphics/hand"};

}  // namespace stagefile::assets

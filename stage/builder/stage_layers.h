#pragma once
// The collision layers of a stage's colliders. Each collider meets only the layers whose
// contacts some rule reads, so the physics world never tests the other pairs:
//
//   layer        meets                                  read by
//   Scenery      nothing (rays still hit it)            -- (floor and walls: the characters keep
//                                                          off them through the navigation surface)
//   StoneBlock   StoneTie, Cleaner, Lion, Dirt, Pickup  the characters' touch of a stone, the
//                                                       dirt's cover, the pick-ups
//   StoneTie     StoneBlock, StoneTie, Cleaner, Dirt,   two stones heading for one cell, the
//                Pickup                                 cleaner cornered, the dirt's cover
//   Cleaner      everything                             the dirt's cleaning, the catch, the
//                                                       cleaner's touch of a stone, the pick-ups
//   Lion         StoneBlock, Pickup                     the lion's touch of a stone, the pick-ups
//   LionReach    Cleaner, Pickup                        the catch, the pick-ups
//   Dirt         StoneBlock, StoneTie, Cleaner          the dirt's cover and cleaning
//   Pickup       everything                             a pick-up takes any touch
//
// A pair meets when each side's layer is in the other's mask, so the table reads both ways:
// the lion's capsule and the cleaner never meet (the Lion mask leaves the cleaner out), nor the
// lion and the dirt, nor a stone's block and another's block. A rule that starts reading a
// pair left out here must add it to both masks.
#include <cstdint>

namespace stagefile::layers {

inline constexpr uint32_t kScenery = 1u << 1;
inline constexpr uint32_t kStoneBlock = 1u << 2;
inline constexpr uint32_t kStoneTie = 1u << 3;
inline constexpr uint32_t kCleaner = 1u << 4;
inline constexpr uint32_t kLion = 1u << 5;
inline constexpr uint32_t kLionReach = 1u << 6;
inline constexpr uint32_t kDirt = 1u << 7;
inline constexpr uint32_t kPickup = 1u << 8;
inline constexpr uint32_t kAll = 0xffffffffu;

inline constexpr uint32_t kSceneryMeets = 0;
inline constexpr uint32_t kStoneBlockMeets = kStoneTie | kCleaner | kLion | kDirt | kPickup;
inline constexpr uint32_t kStoneTieMeets = kStoneBlock | kStoneTie | kCleaner | kDirt | kPickup;
inline constexpr uint32_t kCleanerMeets = kAll;
inline constexpr uint32_t kLionMeets = kStoneBlock | kPickup;
inline constexpr uint32_t kLionReachMeets = kCleaner | kPickup;
inline constexpr uint32_t kDirtMeets = kStoneBlock | kStoneTie | kCleaner;
inline constexpr uint32_t kPickupMeets = kAll;

}  // namespace stagefile::layers

#pragma once
// Turns a parsed stage file into the template that plays it, and serves "StagePrefab/StageN"
// from assets/StagePrefab/StageN.json.
//
// The hierarchy under the stage root (names are stable, scripts address them):
//   Stage            NavSurface + NavMeshBaker (bake at creation, dress before the first frame)
//     Floor          one static solid box whose top is y = 0
//     Wall           Wall1..N: static solid 3 x 3 x 3 boxes, each with its own renderer
//     Stone1..N      tag "Stone", origin 1.5 above the floor: PieceManager, solid and trigger
//                    boxes, NavObstacle, sound source
//     Cleaner        tag "Player": HumanManager, capsule, NavAgent, AnimPlayer, sound source
//     Lion           tag "Lion": LionManager, capsule, catch-range trigger sphere, NavAgent, ...
//     DirtParent     DirtParent; children Dirt1..N with FloorDirt, FlyEffect, FloatDirt,
//                    CleanEffect; the count label DirtCount floats over the far wall
//     Coin1.., Star1..  pick-ups; TutorialHint and Tutorial when the file names a hint stone
#include <memory>
#include <string>

#include "engine/core/asset_store.h"
#include "stage/builder/stage_file.h"

namespace stagefile {

std::shared_ptr<const engine::Template> BuildStageTemplate(const StageDesc& stage);

// The tuned value of `field` for the object `name` ("Stone3"), else for `wildcard`
// ("Stone*"; empty: none), else `def`.
double Tuned(const StageDesc& s, const std::string& name, const std::string& wildcard,
             const char* field, double def);

// Registers the "StagePrefab/" loader with engine::AssetStore.
void RegisterStageLoader();

// Plays this file in place of every "StagePrefab/StageN" (empty: back to the shipped stages).
void SetStageFileOverride(std::string path);
// Reads the override file again (after a save): "" when it is good and plays from the next stage
// load on, else its error. A broken file leaves the last good version of it playing.
std::string RereadStageFileOverride();

}  // namespace stagefile

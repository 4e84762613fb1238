#pragma once
// A room's floor is one mesh of the art kit's, registered for every size a stage file may have
// (kMinCells to kMaxCells cells each way, stage_file.h) under "Art/Mesh/Floor<cols>x<rows>": a
// slab of 3-unit cells centred on the origin with its top at y = 0, its texture once per cell.
#include <string>

namespace stagefile {

inline std::string FloorMeshPath(int cols, int rows) {
  return "Art/Mesh/Floor" + std::to_string(cols) + "x" + std::to_string(rows);
}

}  // namespace stagefile

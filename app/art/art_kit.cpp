#include "app/art/art_kit.h"

#include "engine/core/log.h"

namespace art {

void RegisterArtKit() {
  // Registering again replaces the assets with fresh equal ones (after AssetStore::Clear in
  // tests, for one).
  RegisterMeshes();
  RegisterPictures();
  RegisterMaterials();
  RegisterSounds();
  RegisterTunes();
  RegisterEffects();
  engine::log::Debug("art kit: ", MeshPaths().size(), " meshes, ", PicturePaths().size(),
                     " pictures, ", MaterialPaths().size(), " materials, ", SoundPaths().size(),
                     " sounds, ", TunePaths().size(), " tunes");
}

}  // namespace art

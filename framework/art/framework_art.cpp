/*
 * Registers the pictures, sounds and tunes, each by resource path.
 */
#include "framework/art/framework_art.h"

namespace art {

void RegisterFrameworkArt() {
  RegisterFrameworkPictures();
  RegisterFrameworkSounds();
  RegisterTunes();
}

}  // namespace art

#pragma once
// The framework's own art, built in code and registered under the resource paths its screens
// load: the pictures under Framework/Graphics/, the screens' sounds and the two stock tunes. A
// game registers it before its own art (which may add pictures and sounds of its own and
// replace any of these):
//
//   art::RegisterFrameworkArt();
#include <string>
#include <vector>

namespace art {

void RegisterFrameworkArt();

// Every path the framework registers, by kind (tests and the docs).
const std::vector<std::string>& FrameworkPicturePaths();
const std::vector<std::string>& FrameworkSoundPaths();
const std::vector<std::string>& TunePaths();  // "Sound/MainTune", "Sound/RewardTune"

// Registration by kind (RegisterFrameworkArt calls them all).
void RegisterFrameworkPictures();
void RegisterFrameworkSounds();
void RegisterTunes();

}  // namespace art

// The `audio` section: the tune that plays, whether the mixer sounds it, the pause, the effects.
#include <nlohmann/json.hpp>

#include "framework/automation/dump.h"
#include "engine/audio/audio_system.h"

namespace automation {

void RegisterAudioDumpSection() {
  RegisterDumpSection("audio", [] {
    const engine::AudioSystem* a = engine::AudioSystem::Current();
    const engine::SoundClip* tune = a ? a->music() : nullptr;
    return nlohmann::json{
        {"music", tune ? tune->name : ""},
        {"musicSounding", a && a->musicSounding()},
        {"paused", a && a->paused()},
        {"device", a && a->hasDevice()},
        {"voices", a ? a->activeVoices() : 0},
    };
  });
}

}  // namespace automation

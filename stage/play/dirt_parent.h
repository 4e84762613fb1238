#pragma once
// The container of a stage's dirt spots: every direct child is a spot (a DirtManager). It shows
// the count as "×N" and sets the game mode to CLEAR when the last spot is cleaned.
//
// Its object carries a SoundSource. Wired: txtDirtCnt (an object with a TextLabel label),
// _soundClear (played for every spot cleaned).
#include <memory>

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class TextLabel;
}

class DirtParent : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> txtDirtCnt;
  engine::Ref<engine::TextLabel> _textDirtCnt;
  int _dirtCount = 0;
  engine::Ref<engine::SoundSource> _audioSource;
  std::shared_ptr<engine::SoundClip> _soundClear;

  // Called by a spot of this container when it has been cleaned.
  void RemoveDirt();

  void OnBeforeFirstUpdate() override;

 private:
  void ShowCount();
};

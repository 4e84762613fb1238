#pragma once
// "Not now": a short wiggle of its UI element with a dull knock, for a press the game turns
// down (a draw the coins do not cover, a skin not owned yet). It only shows; whoever refuses
// keeps its own rules. The wiggle turns the element about the screen's axis, so layouts that
// place the element every frame (a grid) do not undo it.
//
// Put it on the element, with a SoundSource there; set AcpRefuse. The component that refuses
// finds it on its own object and calls Refuse.
#include <memory>

#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"

namespace Brimvale {

class RefusalShake : public engine::Component {
 public:
  static constexpr float SHAKE_TIME = 0.3f;     // seconds
  static constexpr float SHAKE_DEGREES = 7.0f;  // the first swing; later ones die away
  static constexpr float SHAKE_SWINGS = 3.0f;   // full swings in SHAKE_TIME

  std::shared_ptr<engine::SoundClip> AcpRefuse;

  void Refuse();
  bool Shaking() const { return _time >= 0.0f; }
  // The turn drawn now, in degrees (0 at rest).
  float Angle() const;

  void OnUpdate() override;

 private:
  float _time = -1.0f;  // seconds into the shake; < 0: at rest
  float _restAngle = 0.0f;
};

}  // namespace Brimvale

#pragma once
// One frame of the item collection: the skin's picture, dimmed while it is not owned, and the
// selection marker. Releasing an owned skin selects it for the cleaner; an unowned one changes
// nothing and only shakes (with a RefusalShake on the frame).
//
// Lives in the frame template (with a SoundSource, played when the skin is picked); the
// template wires ImgSelect (the marker) and ImgItem (the picture) and binds
// PointerUpSelectItem to the frame's pointer-up.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class Image;
}

namespace Brimvale {

class ItemObjScript;

class ItemControlScript : public engine::Component {
 public:
  // Registers the handlers as named methods, so a scene can bind them by name.
  ItemControlScript();

  static constexpr engine::Color UNOWNED_TINT{0.3f, 0.3f, 0.3f, 0.5f};
  static constexpr engine::Color OWNED_TINT{1.0f, 1.0f, 1.0f, 1.0f};

  engine::Ref<engine::SceneObject> ImgSelect;
  engine::Image* ImgItem = nullptr;
  // The skin this frame shows; set only by Init.
  const std::shared_ptr<ItemObjScript>& ItemObj() const { return itemObj_; }

  void Init(std::shared_ptr<ItemObjScript> itemObj);
  void UpdateItem();
  void PointerUpSelectItem();

 private:
  std::shared_ptr<ItemObjScript> itemObj_;
};

}  // namespace Brimvale

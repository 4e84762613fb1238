#pragma once
// The item collection's list: one frame per skin, in catalogue order, under the scrolling
// list's content (whose layout places them), and the large picture of the selected skin. It
// follows every change of the selection, also the gacha's moving highlight.
//
// Wire RContent (the list's content object), ImgItemFramePrefab (the frame template; its root
// carries an ItemControlScript) and ImgSelectItem (the large picture).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/asset_store.h"
#include "engine/core/scene_object.h"

namespace engine {
class Image;
}

namespace Brimvale {

class ItemCollectionScrollViewScript : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> RContent;
  std::shared_ptr<const engine::Template> ImgItemFramePrefab;
  engine::Image* ImgSelectItem = nullptr;
  std::vector<engine::Ref<engine::SceneObject>> ItemList;
  std::string KeyName;  // the selection the view shows now

  void OnBeforeFirstUpdate() override;
  void OnUpdate() override;
};

}  // namespace Brimvale

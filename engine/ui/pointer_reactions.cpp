#include "engine/ui/pointer_reactions.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

PointerReactions::Reaction PointerReactions::Named(Component* target, std::string method,
                                           const char* kind) {
  if (!target) {
    log::Error("event trigger: ", kind, " reaction \"", method, "\" has no target component");
    return {};
  }
  // Methods are registered when a component is made, so a name it lacks is a wiring mistake
  // that can be told at once, before anyone taps.
  if (!target->HasMethod(method))
    log::Error("event trigger: ", kind, " reaction: component on \"",
               target->object() ? target->object()->name() : std::string("?"),
               "\" has no method \"", method, "\"");
  Ref<Component> ref = target->ref();
  return [ref, method = std::move(method), kind]() {
    Component* c = ref.get();
    if (!c || c->destroyed()) return;
    if (!c->CallMethod(method))
      log::Error("event trigger: ", kind, " reaction: component on \"",
                 c->object() ? c->object()->name() : std::string("?"), "\" has no method \"",
                 method, "\"");
  };
}

void PointerReactions::AddPointerUp(Component* target, std::string method) {
  if (Reaction r = Named(target, std::move(method), "pointer-up")) AddPointerUp(std::move(r));
}

void PointerReactions::AddClick(Component* target, std::string method) {
  if (Reaction r = Named(target, std::move(method), "click")) AddClick(std::move(r));
}

void PointerReactions::RemoveAllReactions() {
  down_.clear();
  up_.clear();
  click_.clear();
}

void PointerReactions::Run(const std::vector<Reaction>& list) {
  // A copy: reactions may add reactions, or destroy this element.
  const std::vector<Reaction> snapshot = list;
  for (const Reaction& r : snapshot)
    if (r) r();
}

void PointerReactions::OnPress(Vec2) {
  Run(down_);
}

void PointerReactions::OnRelease(Vec2, bool inside) {
  // Keep this component alive through reactions that destroy its object.
  auto self = shared_from_this();
  const std::vector<Reaction> click = inside ? click_ : std::vector<Reaction>{};
  Run(up_);
  Run(click);
}

}  // namespace engine

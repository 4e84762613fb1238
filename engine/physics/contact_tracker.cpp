#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace engine {
namespace {

bool KeyLess(const ContactPair& x, const ContactPair& y) {
  return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
}
bool SameKey(const ContactPair& x, const ContactPair& y) {
  return x.idA == y.idA && x.idB == y.idB;
}

void Normalize(ContactPair& p) {
  if (p.idA > p.idB) {
    std::swap(p.idA, p.idB);
    std::swap(p.a, p.b);
  }
  p.toldA = p.toldB = false;
}

// Delivers one event to the components of `self`'s object. Enter and stay need the other side
// live too, before every call: nobody hears of a contact with an object that is already gone.
// An exit needs only the recipient. Returns whether the side was reached (it counts as told even
// if none of its components has the hook).
bool DeliverToSide(ContactEvent event, const std::weak_ptr<Component>& selfRef, uint64_t selfId,
                   const std::weak_ptr<Component>& otherRef, uint64_t otherId, ContactSink& sink) {
  auto self = selfRef.lock();
  auto other = otherRef.lock();
  const bool needOther = event != ContactEvent::TriggerExit;
  auto live = [&] {
    return sink.IsLive(*self, selfId) && (!needOther || sink.IsLive(*other, otherId));
  };
  if (!self || !other || !live()) return false;
  // Keep the object alive through the calls even if a callback tears the scene down.
  auto object = self->object()->shared_from_this();
  // The components the object had when the event came, in list order, without copying the list:
  // the list is in creation order, so a component a callback adds comes after `newest`, and one
  // removed from the list leaves the others in order; the walk goes by creation order.
  const auto& list = object->components();
  if (list.empty()) return true;
  const long long newest = list.back()->creationOrder();
  size_t k = 0;
  while (k < list.size() && list[k]->creationOrder() <= newest) {
    // Its class leaves the event's hook empty: there is nothing to call.
    if (!sink.Hears(event, *list[k])) {
      ++k;
      continue;
    }
    if (!live()) break;
    const std::shared_ptr<Component> r = list[k];
    const long long order = r->creationOrder();
    if (r->IsLive()) sink.Deliver(event, *r, *other);
    if (k >= list.size() || list[k] != r) {
      k = 0;
      while (k < list.size() && list[k]->creationOrder() <= order) ++k;
    } else {
      ++k;
    }
  }
  return true;
}

void DeliverBoth(ContactEvent event, ContactPair& p, bool onlyTold, bool& toldA, bool& toldB,
                 ContactSink& sink) {
  if (!onlyTold || p.toldA) toldA = DeliverToSide(event, p.a, p.idA, p.b, p.idB, sink) || toldA;
  if (!onlyTold || p.toldB) toldB = DeliverToSide(event, p.b, p.idB, p.a, p.idA, sink) || toldB;
}

}  // namespace

void ContactTracker::Retain(Component& collider, uint64_t id) {
  const bool inContact = std::any_of(pairs_.begin(), pairs_.end(), [id](const ContactPair& p) {
    return p.idA == id || p.idB == id;
  });
  if (!inContact) return;
  auto self = collider.weak_from_this().lock();
  if (!self) return;  // already being freed
  retained_.push_back(self);
  if (SceneObject* o = collider.object()) retained_.push_back(o->shared_from_this());
}

void ContactTracker::Clear() {
  pairs_.clear();
  // Release outside of the member: a freed object's destructor must not find it half-cleared.
  std::vector<std::shared_ptr<const void>> held;
  held.swap(retained_);
  ++clears_;
}

void ContactTracker::Update(std::vector<ContactPair> current, ContactSink& sink) {
  for (auto& p : current) Normalize(p);
  std::sort(current.begin(), current.end(), KeyLess);
  current.erase(std::unique(current.begin(), current.end(), SameKey), current.end());

  // Merge against the previous step's sorted list.
  std::vector<ContactPair> exits;
  std::vector<size_t> enters;  // indices into `current`
  std::vector<size_t> stays;
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < current.size()) {
    if (j == current.size() || (i < pairs_.size() && KeyLess(pairs_[i], current[j]))) {
      exits.push_back(std::move(pairs_[i++]));
    } else if (i == pairs_.size() || KeyLess(current[j], pairs_[i])) {
      enters.push_back(j++);
    } else {
      current[j].toldA = pairs_[i].toldA;
      current[j].toldB = pairs_[i].toldB;
      stays.push_back(j);
      ++i;
      ++j;
    }
  }
  pairs_ = current;
  // Whoever left since the last step is held only for the exits below.
  std::vector<std::shared_ptr<const void>> held;
  held.swap(retained_);
  const unsigned clearsBefore = clears_;
  auto cleared = [&] { return clears_ != clearsBefore; };

  for (auto& p : exits) {
    if (cleared()) return;
    if (!p.trigger || !sink.Wants(ContactEvent::TriggerExit)) continue;
    bool ta = false, tb = false;
    DeliverBoth(ContactEvent::TriggerExit, p, true, ta, tb, sink);
  }
  for (size_t k : enters) {
    if (cleared()) return;
    ContactPair& p = current[k];
    const ContactEvent e = p.trigger ? ContactEvent::TriggerEnter : ContactEvent::CollisionEnter;
    if (!sink.Wants(e)) continue;
    // Told flags are written to our own copy first: delivery may clear pairs_.
    bool ta = false, tb = false;
    DeliverBoth(e, p, false, ta, tb, sink);
    p.toldA = ta;
    p.toldB = tb;
    if (!cleared()) {
      pairs_[k].toldA = ta;
      pairs_[k].toldB = tb;
    }
  }
  if (!sink.Wants(ContactEvent::TriggerStay)) return;
  // Stays: the pairs that lasted and the ones that just began, in pair order.
  std::vector<size_t> stayOrder = stays;
  for (size_t k : enters) stayOrder.push_back(k);
  std::sort(stayOrder.begin(), stayOrder.end());
  for (size_t k : stayOrder) {
    if (cleared()) return;
    ContactPair& p = current[k];
    if (!p.trigger) continue;
    bool ta = false, tb = false;
    DeliverBoth(ContactEvent::TriggerStay, p, true, ta, tb, sink);
  }
}

}  // namespace engine

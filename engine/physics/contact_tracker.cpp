#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace engine {
namespace {

template <class X, class Y>
bool KeyLess(const X& x, const Y& y) {
  return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
}
bool SameKey(const FoundPair& x, const FoundPair& y) {
  return x.idA == y.idA && x.idB == y.idB;
}

void Normalize(FoundPair& p) {
  if (p.idA > p.idB) {
    std::swap(p.idA, p.idB);
    std::swap(p.a, p.b);
  }
}

// The entry of a pair that begins now.
ContactPair Begin(const FoundPair& p) {
  ContactPair c;
  c.idA = p.idA;
  c.idB = p.idB;
  c.a = p.a->weak_from_this();
  c.b = p.b->weak_from_this();
  c.trigger = p.trigger;
  return c;
}

bool IsEnter(ContactEvent event) {
  return event == ContactEvent::TriggerEnter || event == ContactEvent::CollisionEnter;
}

// Delivers one event to the components of `self`'s object that hear `hook`. Enter and stay need
// the other side live too, before every call: nobody hears of a contact with an object that is
// already gone. An exit needs only the recipient. For an enter, returns whether the side was
// reached (it counts as told even if none of its components has the hook); a side where nobody
// hears a later event is not even asked whether it is live, and what it returns then is of no use.
bool DeliverToSide(ContactEvent event, Component::Hook hook, Component& self, uint64_t selfId,
                   Component& other, uint64_t otherId, ContactSink& sink) {
  const bool needOther = event != ContactEvent::TriggerExit;
  auto live = [&] {
    return sink.IsLive(self, selfId) && (!needOther || sink.IsLive(other, otherId));
  };
  // A destroyed collider is not live, and its object may be gone: its list is not read.
  if (self.destroyed() || !self.object()) return false;
  // The components the object had when the event came, in list order, without copying the list:
  // the list is in creation order, so a component a callback adds comes after `newest`, and one
  // removed from the list leaves the others in order; the walk goes by creation order.
  const auto& list = self.object()->components();
  // Its class leaves the event's hook empty: there is nothing to call.
  size_t k = 0;
  while (k < list.size() && !list[k]->Hears(hook)) ++k;
  if (k == list.size()) return IsEnter(event) && live();
  if (!live()) return false;
  // Held from the first call on, so that a callback that tears the scene down leaves the list.
  std::shared_ptr<SceneObject> object;
  bool called = false;  // whether a callback has run since `live` was last asked
  const long long newest = list.back()->creationOrder();
  while (k < list.size() && list[k]->creationOrder() <= newest) {
    if (!list[k]->Hears(hook)) {
      ++k;
      continue;
    }
    if (called && !live()) break;
    if (!object) object = self.object()->shared_from_this();
    const std::shared_ptr<Component> r = list[k];
    const long long order = r->creationOrder();
    if (r->IsLive()) {
      sink.Deliver(event, *r, other);
      called = true;
    }
    if (k >= list.size() || list[k] != r) {
      k = 0;
      while (k < list.size() && list[k]->creationOrder() <= order) ++k;
    } else {
      ++k;
    }
  }
  return true;
}

// Both sides of one pair, the lower id's first. `p` may be gone once the first callback has run
// (a callback may clear the list it lives in): what the second side needs is read up front, and
// both colliders are held until the pair is done. `toldA` / `toldB` come out right for an enter.
void DeliverBoth(ContactEvent event, Component::Hook hook, const ContactPair& p, bool onlyTold,
                 bool& toldA, bool& toldB, ContactSink& sink) {
  const bool toA = !onlyTold || p.toldA;
  const bool toB = !onlyTold || p.toldB;
  if (!toA && !toB) return;
  const uint64_t idA = p.idA, idB = p.idB;
  const std::shared_ptr<Component> a = p.a.lock();
  const std::shared_ptr<Component> b = p.b.lock();
  if (!a || !b) return;
  if (toA) toldA = DeliverToSide(event, hook, *a, idA, *b, idB, sink) || toldA;
  if (toB) toldB = DeliverToSide(event, hook, *b, idB, *a, idA, sink) || toldB;
}

// Whether the pairs found now are the ones held, pair for pair (both sorted).
bool SameKeys(const std::vector<ContactPair>& held, const std::vector<FoundPair>& found) {
  if (held.size() != found.size()) return false;
  for (size_t k = 0; k < held.size(); ++k)
    if (held[k].idA != found[k].idA || held[k].idB != found[k].idB) return false;
  return true;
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
  ++generation_;
}

void ContactTracker::Update(std::vector<FoundPair>& current, ContactSink& sink) {
  for (auto& p : current) Normalize(p);
  std::sort(current.begin(), current.end(), KeyLess<FoundPair, FoundPair>);
  current.erase(std::unique(current.begin(), current.end(), SameKey), current.end());
  // Whoever left since the last step is held only for the exits below.
  std::vector<std::shared_ptr<const void>> held;
  held.swap(retained_);
  // A callback that clears the list (or steps the world again) ends this step's deliveries.
  const unsigned generation = ++generation_;
  // Most steps find just the pairs of the last one: nothing began or ended, only stays are due.
  if (!SameKeys(pairs_, current) && !BeginAndEnd(current, sink, generation)) return;
  if (!sink.Wants(ContactEvent::TriggerStay)) return;
  const Component::Hook stay = sink.HookOf(ContactEvent::TriggerStay);
  // Stays: the pairs that lasted and the ones that just began, in pair order.
  for (size_t k = 0; k < pairs_.size(); ++k) {
    if (generation_ != generation) return;
    const ContactPair& p = pairs_[k];
    if (!p.trigger) continue;
    bool ta = false, tb = false;
    DeliverBoth(ContactEvent::TriggerStay, stay, p, true, ta, tb, sink);
  }
}

bool ContactTracker::BeginAndEnd(std::vector<FoundPair>& current, ContactSink& sink,
                                 unsigned generation) {
  // Merge against the previous step's sorted list into the next one. A pair that lasts keeps
  // its entry (its handles and who was told of it); the buffers are the last step's, emptied.
  std::vector<ContactPair> next, exits;
  std::vector<size_t> enters;  // indices into the next list
  next.swap(spare_);
  exits.swap(exits_);
  enters.swap(enters_);
  next.clear();
  exits.clear();
  enters.clear();
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < current.size()) {
    if (j == current.size() || (i < pairs_.size() && KeyLess(pairs_[i], current[j]))) {
      exits.push_back(std::move(pairs_[i++]));
    } else if (i == pairs_.size() || KeyLess(current[j], pairs_[i])) {
      enters.push_back(next.size());
      next.push_back(Begin(current[j++]));
    } else {
      next.push_back(std::move(pairs_[i++]));
      ++j;
    }
  }
  pairs_.swap(next);
  next.clear();
  spare_.swap(next);
  auto cleared = [&] { return generation_ != generation; };

  if (sink.Wants(ContactEvent::TriggerExit)) {
    const Component::Hook exit = sink.HookOf(ContactEvent::TriggerExit);
    for (const auto& p : exits) {
      if (cleared()) return false;
      if (!p.trigger) continue;
      bool ta = false, tb = false;
      DeliverBoth(ContactEvent::TriggerExit, exit, p, true, ta, tb, sink);
    }
  }
  exits.clear();
  exits_.swap(exits);
  for (size_t k : enters) {
    if (cleared()) return false;
    const ContactPair& p = pairs_[k];
    const ContactEvent e = p.trigger ? ContactEvent::TriggerEnter : ContactEvent::CollisionEnter;
    if (!sink.Wants(e)) continue;
    bool ta = false, tb = false;
    DeliverBoth(e, sink.HookOf(e), p, false, ta, tb, sink);
    if (cleared()) return false;
    pairs_[k].toldA = ta;
    pairs_[k].toldB = tb;
  }
  enters_.swap(enters);
  return !cleared();
}

}  // namespace engine

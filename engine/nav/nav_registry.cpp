#include "engine/nav/nav_registry.h"

#include <algorithm>

#include "engine/nav/nav_surface.h"

namespace engine::nav_registry {
namespace {

template <class T>
std::vector<T*>& List() {
  static std::vector<T*> list;
  return list;
}

template <class T>
void Erase(T* p) {
  auto& l = List<T>();
  l.erase(std::remove(l.begin(), l.end(), p), l.end());
}

}  // namespace

void Add(NavSurface* s) {
  List<NavSurface>().push_back(s);
}
void Remove(NavSurface* s) {
  Erase(s);
}

NavSurface* ActiveSurface() {
  NavSurface* best = nullptr;
  for (NavSurface* s : List<NavSurface>())
    if (s->baked() && !s->destroyed() && (!best || s->bakeId() > best->bakeId())) best = s;
  return best;
}

uint64_t NextBakeId() {
  static uint64_t next = 0;
  return ++next;
}

void Add(NavObstacle* o) {
  List<NavObstacle>().push_back(o);
}
void Remove(NavObstacle* o) {
  Erase(o);
}
const std::vector<NavObstacle*>& Obstacles() {
  return List<NavObstacle>();
}

void Add(NavAgent* a) {
  List<NavAgent>().push_back(a);
}
void Remove(NavAgent* a) {
  Erase(a);
}
const std::vector<NavAgent*>& Agents() {
  return List<NavAgent>();
}

}  // namespace engine::nav_registry

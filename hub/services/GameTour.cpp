/*
 * Finds scene objects by name and builds the steps and screen descriptions that tour routes are
 * made of. Hide and Reveal return closures that look the object up only when called, so a route
 * can be built before its objects exist; false reports that none was found.
 */
#include "hub/services/GameTour.hpp"

#include "engine/core/Scene.hpp"

namespace Quorvale::Tour {

using engine::SceneManager;
using engine::SceneObject;

SceneObject* Any(const std::string& name) {
  SceneObject* found = nullptr;
  // The assignment doubles as the callback's result: a match is stored and ends the walk.
  SceneManager::ForEachObjectUntil([&](SceneObject& o) { return (found = o.name() == name ? &o : nullptr); }, true);
  return found;
}

SceneObject* Shown(const std::string& name) {
  SceneObject* found = nullptr;
  SceneManager::ForEachObjectUntil([&](SceneObject& o) { return (found = o.name() == name ? &o : nullptr); });
  return found ? found : Any(name);
}

std::function<bool()> Hide(const std::string& name) {
  return [name] {
    SceneObject* o = Shown(name);
    if (o) o->SetActive(false);
    return o != nullptr;
  };
}

// Takes the first object of that name, active or not, since Shown would prefer one already active.
std::function<bool()> Reveal(const std::string& name) {
  return [name] {
    SceneObject* o = Any(name);
    if (o) o->SetActive(true);
    return o != nullptr;
  };
}

Screen Look(std::string name, std::vector<std::string> bars, std::vector<std::string> cells) {
  Screen s;
  s.name = std::move(name);
  s.bars = std::move(bars);
  s.cells = std::move(cells);
  return s;
}

Screen PopupLook(std::string name, std::string popup, std::vector<std::string> hidden) {
  Screen s;
  s.name = std::move(name);
  s.popups = {std::move(popup)};
  s.hidden = std::move(hidden);
  return s;
}

}  // namespace Quorvale::Tour

#pragma once
// The end of a level or an offer of each game, opened as that game opens it, for the back-key test
// (tests/hub/backkey): each game's folder adds its own cases (tests/games/<name>/parts), so the shared
// test names no game.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Scene.hpp"

namespace hubtest {

struct BackKeyPopupCase {
  const char* tile;            // the game's tile on the hub
  const char* popup;           // the popup's object
  std::function<bool()> open;  // opens it as the game does; false when the game is not there
};

inline std::vector<BackKeyPopupCase>& BackKeyPopupCases() {
  static std::vector<BackKeyPopupCase> cases;
  return cases;
}

// A game's part adds its cases with one object of this at namespace scope.
struct AddBackKeyPopups {
  explicit AddBackKeyPopups(std::vector<BackKeyPopupCase> cases) {
    for (auto& c : cases) BackKeyPopupCases().push_back(std::move(c));
  }
};

// Opens the game's popup of component T by its own OnShow, as its game does at a win.
template <class T>
bool ShowByItsGame() {
  auto* popup = engine::SceneManager::FindObjectOfType<T>(true);
  if (popup) popup->OnShow();
  return popup != nullptr;
}

}  // namespace hubtest

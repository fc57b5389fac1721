#pragma once
// The headless hub with the shop's statics reset, a skin owner that plays a game's part, and a
// restart that keeps the store.
#include <set>
#include <string>

#include "engine/core/Clock.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "hub/menu/ShopComponent.hpp"
#include "hub/services/AdService.hpp"
#include "hub/services/GM_Utils.hpp"
#include "tests/hub/HubFixture.hpp"

namespace hubtest {

// A game's skin store: `known` skins can be selected (and so become owned), others are refused.
struct ToyOwner {
  std::set<std::string> known;
  std::set<std::string> owned;
  std::string current;
  int selects = 0;
  Quorvale::SkinOwner Row() {
    return {[this](const std::string& id) { return owned.count(id) > 0; }, [this] { return current; },
            [this](const std::string& id) {
              ++selects;
              if (!known.count(id)) return;
              owned.insert(id);
              current = id;
            },
            nullptr};
  }
};

class ShopFixture : public HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    Reset();
  }
  void TearDown() override {
    HubFixture::TearDown();
    Reset();
  }
  static void Reset() {
    Quorvale::ShopCatalogue::reader = nullptr;
    Quorvale::ShopComponent::ResetInstance();
    Quorvale::AdService::Reset();
    engine::Clock::Reset();
  }

  // The app closed and started again on the same store: statics back to their first values.
  void Restart() {
    engine::ResetEngineState();
    Quorvale::GM_Utils::ResetStatics();
    Quorvale::HubServices::Reset();
    Quorvale::HubSounds::Reset();
    Quorvale::GM_Controller::action = nullptr;
    Quorvale::ShopComponent::ResetInstance();
    Quorvale::AdService::Reset();
    engine::Templates::Reset();
    Quorvale::HubMenu::RegisterAll();
    BootToMenu();
  }

  std::string TextOf(const std::string& name) {
    engine::SceneObject* o = Find(name);
    if (!o) return "(" + name + " not shown)";
    auto* t = o->GetComponent<engine::Text>();
    return t ? t->text : "(no text)";
  }
  bool Shown(const std::string& name) { return Find(name) != nullptr; }
};

}  // namespace hubtest

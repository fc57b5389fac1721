/*
 * Puts a test inside the running game and lets it act as a player does: taps go in as injected
 * input and time moves on in simulated frames. A test boots to the hub's menu and calls Enter()
 * before it uses the accessors, which dereference the game's singletons. ColourAll() then plays a
 * picture through, choosing each colour by its button and painting cell by cell with TapCell().
 */
#pragma once
// The whole hub, headless, in this process, into the colouring game's main screen; helpers to reach
// its lists and popups and to colour a picture by real taps.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/pixel/GameController.hpp"
#include "games/pixel/PictureListItem.hpp"
#include "games/pixel/Popup.hpp"
#include "games/pixel/ScreenTransitionController.hpp"
#include "games/pixel/UIController.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/AdService.hpp"
#include "hub/services/AnalyticsSink.hpp"
#include "tests/engine/ui/UiFixture.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace Quorvale::PixelArt {

class PixelMenusFixture : public hubtest::WholeAppFixture {
 protected:
  // The order matters: the app goes down first, and the statics it used are reset after it.
  void TearDown() override {
    engine::Renderer::Unbind();
    WholeAppFixture::TearDown();
    engine::StaticResets::RunAll();
    AnalyticsSink::Reset();
  }
  // A software renderer, for what reads the drawn screen.
  void BindRenderer() {
    ASSERT_TRUE(uitest::OffscreenTarget::Get().ok());
    uitest::OffscreenTarget::Get().Bind();
  }
  // Needs the hub's menu on screen. A failed ASSERT leaves only this helper, not the function that
  // called it.
  void Enter() {
    Tap("Paint");
    Seconds(5.5f);  // the hub's overlay, then the game's own
    ASSERT_NE(Find("PAINT"), nullptr);
    ASSERT_EQ(Find("LoadingOverlay"), nullptr);
  }
  GameController& Game() { return *GameController::Instance(); }
  UIController& Ui() { return *UIController::Instance(); }
  ScreenTransitionController& Switcher() { return *ScreenTransitionController::Instance(); }
  Popup* PopupById(const std::string& id) { return PopupController::Instance()->GetPopupById(id); }
  std::string TextOf(const std::string& name) {
    engine::SceneObject* o = Find(name);
    if (!o) return "<none>";
    auto* t = o->GetComponent<engine::Text>();
    return t ? t->text : "<no text>";
  }
  PictureListItem* ItemFor(std::vector<PictureListItem*>& items, const PictureInformation* p) {
    for (PictureListItem* i : items)
      if (i->pictureInfo == p) return i;
    return nullptr;
  }
  // Corner 0 is the origin of cell (0, 0), corner 2 the opposite one. The half aims at the middle:
  // in a picture 10 cells wide, x = 3 lands at 0.35 of the width.
  engine::Vec2 CellCentre(int x, int y) {
    GameController& gc = Game();
    auto c = gc.pictureContentArea->GetWorldCorners();
    const float w = static_cast<float>(gc.ActivePictureInfo->XCells());
    const float h = static_cast<float>(gc.ActivePictureInfo->YCells());
    return {c[0].x + (x + 0.5f) / w * (c[2].x - c[0].x), c[0].y + (y + 0.5f) / h * (c[2].y - c[0].y)};
  }
  void TapCell(int x, int y) {
    const engine::Vec2 p = CellCentre(x, y);
    // Press and release fall in separate frames, so the game sees a whole tap.
    engine::Input::InjectPress(p);
    Frames(1);
    engine::Input::InjectRelease(p);
    Frames(1);
  }
  void ColourAll() {
    GameController& gc = Game();
    PictureInformation& p = *gc.ActivePictureInfo;
    // The last cell can end the picture inside the inner loops, so HasProgress() is asked before
    // each cell is read.
    for (size_t c = 0; c < p.File().colors.size() && !gc.win; ++c) {
      if (p.IsColorComplete(static_cast<int>(c))) continue;
      Tap("Color" + std::to_string(c));
      for (int y = 0; y < p.YCells(); ++y)
        for (int x = 0; x < p.XCells(); ++x)
          if (p.HasProgress() && p.NumberAt(x, y) == static_cast<int>(c) && !p.IsPainted(x, y)) TapCell(x, y);
    }
  }
  static int Events(const std::string& name) {
    int n = 0;
    for (const auto& e : AnalyticsSink::ReadEvents()) n += e.value("name", "") == name;
    return n;
  }
  static int CountHistory(const std::string& line) {
    int n = 0;
    for (auto& h : AdService::history()) n += h == line;
    return n;
  }
};

}  // namespace Quorvale::PixelArt

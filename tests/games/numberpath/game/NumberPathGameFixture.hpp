/*
 * Gives each test a fresh headless engine with the game registered and a camera scene loaded, but
 * no game running yet. A test may set up files or stored values first; StartAt then writes the
 * store, creates the game from its template and runs three frames before handing back the manager.
 */
#pragma once
// The number-path game alone in a headless scene: the real store in a temporary folder, real
// frames, touches injected as a finger makes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/ScriptRunner.hpp"
#include "engine/app/Systems.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/StaticResets.hpp"
#include "engine/core/Store.hpp"
#include "engine/core/Templates.hpp"
#include "engine/ui/Text.hpp"
#include "games/numberpath/CN_Template.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/HubServices.hpp"
#include "tests/games/numberpath/game/NumberPathFixture.hpp"
#include "tests/support/TempDir.hpp"

namespace numberpathtest {

class NumberPathGameFixture : public ::testing::Test {
 protected:
  // BadLevelFile runs TearDown and SetUp again inside one test, so the pair must work more than
  // once per fixture object.
  void SetUp() override {
    hubtest::StartHeadlessEngine(HUB_TEST_RESOURCES, data_.path());
    Quorvale::GM_Utils::ResetStatics();
    Quorvale::HubServices::Reset();
    engine::StaticResets::RunAll();
    Quorvale::ChainsNumber::RegisterNumberPath();
    engine::StaticResets::RunAll();
    hubtest::LoadCameraScene("NumberPathTest");
  }
  // A derived fixture may have pointed the resource folder elsewhere, so the real one is put back
  // for the next test.
  void TearDown() override {
    hubtest::StopHeadlessEngine();
    engine::Paths::SetResourceDir(HUB_TEST_RESOURCES);
  }

  // Enters the game with the first-run keys written and `level` stored as the highest.
  CN_GameManager& StartAt(int level) {
    engine::Store::SetInt("NUMBER CONNECT", 1);
    engine::Store::SetInt("MAX NUMBERCONNECT", level);
    engine::Store::SetInt("HINT NUMBERCONNECT", 5);
    root_ = engine::Instantiate(engine::Resources::Load(Quorvale::ChainsNumber::kTemplatePath));
    Frames(3);
    return Game();
  }

  // Returns a marker text for a missing object or component, so a comparison fails with a readable
  // message instead of a crash.
  std::string TextOf(const std::string& name) {
    engine::SceneObject* o = engine::ScriptRunner::FindActive(name);
    if (!o) return "<missing " + name + ">";
    auto* t = o->GetComponent<engine::Text>();
    return t ? t->text : "<no text>";
  }
  engine::SceneObject* Find(const std::string& name) { return engine::ScriptRunner::FindActive(name); }
  void Tap(const std::string& name) { hubtest::Tap(name); }

  hubtest::TempDir data_{"numberpath-test"};
  engine::SceneObject* root_ = nullptr;
};

}  // namespace numberpathtest

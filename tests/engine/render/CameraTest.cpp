// Which camera places world objects on the screen when several draw: the one drawn on top.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/app/ScriptRunner.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"

using namespace engine;

namespace {

TEST(Camera, TheTopmostCameraPlacesWorldObjectsForScriptedTaps) {
  SceneManager::UnloadAll();
  Screen::SetSize(540, 960);
  SceneObject& hubCam = SceneObject::Create("Main Camera");
  hubCam.SetTag("MainCamera");
  auto& hub = hubCam.AddComponent<Camera>();
  hub.orthographicSize = 9.6f;
  SceneObject& target = SceneObject::Create("Target");
  target.transform().SetPosition({4, 0, 0});
  EXPECT_EQ(Camera::topmost(), &hub) << "alone, the main camera";
  const float onHub = ScriptRunner::ScreenCenter(target)->x;

  SceneObject& gameCam = SceneObject::Create("GameCamera");
  auto& game = gameCam.AddComponent<Camera>();
  game.orthographicSize = 19.2f;  // twice the view: the target sits half as far from the centre
  game.depth = 5;
  EXPECT_EQ(Camera::main(), &hub);
  EXPECT_EQ(Camera::topmost(), &game);
  const float onGame = ScriptRunner::ScreenCenter(target)->x;
  EXPECT_NEAR(onHub - 270.f, 2.f * (onGame - 270.f), 0.5f);

  game.depth = 0;  // equal depth: the main camera
  EXPECT_EQ(Camera::topmost(), &hub);
  SceneManager::UnloadAll();
}

// The cameras as a walk of the loaded scenes meets them: what the list of cameras must always equal.
std::vector<Camera*> WalkedCameras() {
  std::vector<Camera*> out;
  for (Camera* c : SceneManager::FindObjectsOfType<Camera>())
    if (c->enabled) out.push_back(c);
  return out;
}

// Cameras added out of their hierarchy's order, then moved, hidden, turned off, destroyed and kept
// across loads: after each change the list is the walk's, in its order (the first is the main camera's
// fallback and draws first among equal depths).
TEST(Camera, TheCamerasAreListedInTheWalksOrderThroughEveryChange) {
  SceneManager::UnloadAll();
  SceneObject& a = SceneObject::Create("A");
  SceneObject& b = SceneObject::Create("B");
  SceneObject& child = SceneObject::Create("Child", a);
  SceneObject& other = SceneObject::Create("Other", a);
  b.AddComponent<Camera>();
  other.AddComponent<Camera>();
  child.AddComponent<Camera>();
  a.AddComponent<Camera>();
  SceneObject* doomed = nullptr;
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"added out of order", [] {}},
      {"a second camera on one object", [&] { child.AddComponent<Camera>(); }},
      {"children swapped", [&] { other.transform().SetSiblingIndex(0); }},
      {"moved under another root", [&] { child.transform().SetParent(&b.transform()); }},
      {"a root made first", [&] { b.transform().SetSiblingIndex(0); }},
      {"its parent hidden", [&] { a.SetActive(false); }},
      {"shown again", [&] { a.SetActive(true); }},
      {"an inner one hidden", [&] { other.SetActive(false); }},
      {"shown again too", [&] { other.SetActive(true); }},
      {"turned off", [&] { other.GetComponent<Camera>()->enabled = false; }},
      {"a new one made",
       [&] {
         doomed = &SceneObject::Create("Doomed", other);
         doomed->AddComponent<Camera>();
       }},
      {"destroyed, not yet gone", [&] { Destroy(*doomed); }},
      {"gone", [] { SceneManager::ProcessEndOfFrame(); }},
      {"its component destroyed", [&] { Destroy(*a.GetComponent<Camera>()); }},
      {"component gone", [] { SceneManager::ProcessEndOfFrame(); }},
      {"kept across loads", [&] { SceneManager::DontDestroyOnLoad(b); }},
      {"a new scene",
       [] {
         SceneManager::Register("CameraListScene", [](Scene&) { SceneObject::Create("Fresh").AddComponent<Camera>(); });
         SceneManager::LoadSceneNow("CameraListScene");
       }},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(Camera::all(), WalkedCameras()) << "after: " << step.what;
  }
  EXPECT_GE(Camera::all().size(), 3u);
  SceneManager::UnloadAll();
  EXPECT_TRUE(Camera::all().empty());
}

}  // namespace

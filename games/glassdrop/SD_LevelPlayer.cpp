/*
 * Plays levels by script, without a person at the screen. StartLevel writes the progress values
 * and loads the scene, and Play then steps the frame loop itself, injects one press, move and
 * release per drop and watches the dialogs for the result. ReplayLines writes the same drops as
 * text commands, on the same clock of kDt per frame. StartLevel, or something else that readies a
 * level, must come before Play.
 */
#include "games/glassdrop/SD_LevelPlayer.hpp"

#include <cmath>
#include <sstream>

#include "engine/app/FrameLoop.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Store.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "games/glassdrop/Controller.hpp"
#include "games/glassdrop/GameManager.hpp"
#include "games/glassdrop/Popups.hpp"

namespace Quorvale::Shardrop {

void SD_LevelPlayer::Frames(int n) {
  for (int i = 0; i < n; ++i) engine::FrameLoop::Frame(kDt, false);
}

// Turns a world x into a pixel x, taking world 0 as the middle of the screen. At 1080 by 1920 with
// an orthographic size of 9.6, one unit is 100 pixels, so 1.5 becomes 690.
engine::Vec2 SD_LevelPlayer::ScriptPoint(float worldX) {
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  engine::Camera* cam = engine::Camera::main();
  float ortho = cam ? cam->orthographicSize : 9.6f;
  float pixelsPerUnit = h / (2.f * ortho);
  return {std::round(w / 2.f + worldX * pixelsPerUnit), kPressY};
}

bool SD_LevelPlayer::StartLevel(int level) {
  engine::Store::SetInt(Controller::MARKER, 0);
  // The stored index counts from 0 and the real level from 1: level 7 is saved as 6, 6 and 7. The
  // Controller's values are set to match before the scene loads.
  engine::Store::SetInt(Controller::LEVEL_UNLOCKED, level - 1);
  engine::Store::SetInt(Controller::LEVEL_INDEX, level - 1);
  engine::Store::SetInt(Controller::LEVELREAL, level);
  Controller::level_unlocked = Controller::level_current = level - 1;
  Controller::level_real = level;
  engine::SceneManager::LoadSceneNow("Shardrop");
  // The level may need a few frames to set itself up; after ten without success the start counts
  // as failed.
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    if (auto* gm = engine::SceneManager::FindObjectOfType<GameManager>())
      if (gm->levelReady) return true;
  }
  return false;
}

namespace {
// Script points measure y from the opposite edge to input points: on a screen 1920 high, 300
// becomes 1620.
engine::Vec2 ToInput(engine::Vec2 script) {
  return {script.x, static_cast<float>(engine::Screen::height()) - script.y};
}
}  // namespace

PlayResult SD_LevelPlayer::Play(const std::vector<Drop>& drops, float timeout, const PlayOptions& early) {
  PlayResult r;
  GameManager* gm = engine::SceneManager::FindObjectOfType<GameManager>();
  if (!gm || !gm->levelReady) {
    r.error = "no level is set up";
    return r;
  }
  engine::Ref<GameManager> game(*gm);
  float t = 0;
  auto step = [&] {
    Frames(1);
    t += kDt;
  };
  // Besides testing for an end, this declines the skin offer, so it has to run between frames or
  // the win dialog would never be reached. A vanished game also ends the run, with neither won nor
  // lost set here.
  auto outcome = [&] {
    if (!game) return true;
    // The skin offer of every seventh level comes before the win dialog: decline it.
    if (game->reward && game->reward->object().activeSelf()) game->reward->No();
    if (game->WinGame && game->WinGame->activeSelf()) r.won = true;
    if (game->getmoreball && game->getmoreball->object().activeSelf()) r.lost = true;
    // With untilBroken set, the run counts as won once the win flag is set and no glasses remain,
    // without waiting for the dialog.
    if (!r.won && !r.lost && early.untilBroken && game->win && game->numberOfCup <= 0) r.won = r.cutShort = true;
    return r.won || r.lost;
  };
  if (game->Tutorial && game->Tutorial->activeSelf()) {
    game->CloseDialogTutorial();
  }
  // Drops must be in order of time, since the clock only moves forward. Each takes three frames,
  // so one due during the previous drop is made late, not skipped.
  for (const Drop& d : drops) {
    while (t < d.at && !outcome()) step();
    if (outcome()) break;
    engine::Vec2 p = ToInput(ScriptPoint(d.x));
    engine::Input::InjectPress(p);
    step();
    engine::Input::InjectMove(p);
    step();
    engine::Input::InjectRelease(p);
    step();
    ++r.dropsMade;
  }
  while (t < timeout && !outcome()) step();
  // The counts can be read only while the game still exists; otherwise they keep their initial
  // values.
  if (game) {
    r.ballsLeft = game->numberOfBall;
    r.glassesLeft = game->numberOfCup;
  }
  r.seconds = t;
  return r;
}

std::vector<std::string> SD_LevelPlayer::ReplayLines(const std::vector<Drop>& drops, bool tutorial) {
  std::vector<std::string> lines;
  // Entering: the loading bar fills and the play scene sets its level up in this many frames.
  lines.emplace_back("frames " + std::to_string(kEnterFrames));
  float t = 0;
  if (tutorial) {
    lines.emplace_back("tap Tutorial");
    // Sets aside two frames for the tap, so that the waits below come out shorter by that much.
    t += 2 * kDt;
  }
  for (const Drop& d : drops) {
    // Waits are written as differences from the running clock: after a drop at 1, one at 3 waits 2
    // less the three frames used. A drop already due gets no wait line.
    if (d.at > t) {
      std::ostringstream w;
      w << "wait " << (d.at - t);
      lines.push_back(w.str());
      t = d.at;
    }
    // Written as script points, without the flip that Play applies for direct input.
    engine::Vec2 p = ScriptPoint(d.x);
    std::ostringstream a, b, c;
    a << "press " << p.x << " " << p.y;
    b << "move " << p.x << " " << p.y;
    c << "release " << p.x << " " << p.y;
    lines.push_back(a.str());
    lines.push_back(b.str());
    lines.push_back(c.str());
    t += 3 * kDt;
  }
  return lines;
}

}  // namespace Quorvale::Shardrop

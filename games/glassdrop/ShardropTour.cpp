// Glass Drop's tour: the lesson when it shows, play, pause and the end-of-level dialogs; then, by the
// pause's Levels, the game's own menu: its chapters, a chapter's level page, its settings, the rating
// box and the locked notice.
#include <tuple>

#include "engine/core/Scene.hpp"
#include "games/glassdrop/GameManager.hpp"
#include "games/glassdrop/LevelPage.hpp"
#include "hub/services/GameTour.hpp"

namespace Quorvale::Tour {

namespace {

void Menu(Route& r) {
  r.Run("tap Pause\nwait 0.6\ntap Levels\nwait 3").Check(Look("glassdrop/chapters"));
  r.Run("tap Chapter1\nwait 1").Check(Look("glassdrop/levels"));
  r.Run("tap LevelPanel/Back\nwait 1");
  r.Run("tap Settings\nwait 1").Check(Look("glassdrop/settings"));
  r.Run("tap Close\nwait 1");
  r.Run("tap Rate\nwait 1").Check(PopupLook("glassdrop/rate", "RateBox")).Call(Hide("RateBox"));
  // As a locked chapter's tile shows it.
  r.Call([] {
     auto* notice = engine::SceneManager::FindObjectOfType<Shardrop::Locked>(true);
     if (notice) {
       notice->object().SetActive(true);
       notice->Show();
     }
     return notice != nullptr;
   })
      .Run("wait 1")
      .Check(PopupLook("glassdrop/locked", "LockedNotice"))
      .Call(Hide("LockedNotice"));
}

}  // namespace

std::vector<Route> GlassDropRoutes() {
  Route r("glassdrop");
  using Shardrop::GameManager;
  r.Run("tap Games/SD\nwait 3");
  r.IfShown("Tutorial", [](Route& lesson) { lesson.Check(Look("glassdrop/tutorial")).Run("tap Tutorial\nwait 0.6"); });
  r.Check(Look("glassdrop/play"));
  r.Run("tap Pause\nwait 0.6").Check(PopupLook("glassdrop/pause", "PauseGame")).Call(Hide("PauseGame"));
  // The ball waiting to be dropped is no part of an end-of-level dialog. The offer of more balls comes
  // only once every ball is dropped, so none waits in play; here it is called with one up there.
  const std::tuple<const char*, void (GameManager::*)(), bool> dialogs[] = {
      {"GetMoreBall", &GameManager::OpenDialogLoseGame, false},
      {"LoseGame", &GameManager::ShowLoseDialog, true},
      {"WinGame", &GameManager::OpenDialogWinGame, true},
  };
  for (auto [name, open, endOfLevel] : dialogs)
    r.Call(engine::CallOn<GameManager>([open = open](GameManager& g) { (g.*open)(); }))
        .Run("wait 1.5")
        .Check(PopupLook(std::string("glassdrop/") + name, name,
                         endOfLevel ? std::vector<std::string>{"tag:Ball"} : std::vector<std::string>{}))
        .Call(Hide(name));
  Menu(r);
  return {r};
}

}  // namespace Quorvale::Tour

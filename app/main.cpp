// The hub: the splash, the hub menu and the games behind it.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/app/App.hpp"
#include "hub/menu/BuiltGames.hpp"
#include "hub/menu/GM_Loading.hpp"
#include "hub/menu/HubContent.hpp"
#include "tools/layoutcheck/LayoutCheck.hpp"
#include "tools/layoutcheck/PlayerDataCopy.hpp"

int main(int argc, char** argv) {
  engine::AppConfig config;
  config.title = "Quorvale Game Hub";
  config.firstScene = Quorvale::GM_Loading::SCENE;
  Quorvale::HubContentOptions content;
  content.games = &Quorvale::BuiltGames();
  config.extraFlags.push_back(
      {"--ads", "SPEC",
       "how the stand-in advertisements behave, e.g. fill=0.5,delay=1,fail=rewarded,close=auto,duration=5,skip=2",
       [&content](engine::AppOptions&, const std::string& spec) {
         std::string error;
         auto parsed = Quorvale::AdBehaviour::Parse(spec, &error);
         if (!parsed) return error.empty() ? "cannot read " + spec : error;
         content.ads = *parsed;
         return std::string();
       }});
  bool checkLayout = false, lateStore = false;
  std::filesystem::path freshDir;
  std::string layoutPictures;
  config.extraFlags.push_back({"--check-layout", "",
                               "walk to every screen of the hub and its games at the --size given, print each layout "
                               "slip found and exit 1 when there is any (headless)",
                               [&checkLayout](engine::AppOptions& o, const std::string&) {
                                 checkLayout = o.headless = true;
                                 return std::string();
                               }});
  // The walk spends coins, plays levels and opens screens: it runs in a folder of its own, from a new
  // player's store or from a copy of the data in the --data-dir given, which it leaves as it was.
  config.afterFlags = [&checkLayout, &lateStore, &freshDir](engine::AppOptions& o) {
    // It writes over the store: only into the check's own folder.
    if (lateStore && !checkLayout) return std::string("--late-store: only with --check-layout");
    if (!checkLayout) return std::string();
    freshDir = std::filesystem::temp_directory_path() / ("hub-layout-check-" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(freshDir, ec);
    std::filesystem::create_directories(freshDir, ec);
    if (ec) return "--check-layout: cannot make " + freshDir.string() + ": " + ec.message();
    if (!o.dataDir.empty()) {
      std::string error;
      if (!Quorvale::Layout::CopyPlayerData(o.dataDir, freshDir, error))
        return "--data-dir: cannot copy the player's data: " + error;
      std::printf("layout check from a copy of the player's data in %s\n", o.dataDir.c_str());
    }
    o.dataDir = freshDir.string();
    return std::string();
  };
  config.extraFlags.push_back({"--late-store", "",
                               "with --check-layout, walk from a store near each game's last level: its level "
                               "keys at their high end and what a returning player holds besides",
                               [&lateStore](engine::AppOptions&, const std::string&) {
                                 lateStore = true;
                                 return std::string();
                               }});
  config.extraFlags.push_back({"--layout-pictures", "DIR", "with --check-layout, save a picture of every screen in DIR",
                               [&layoutPictures](engine::AppOptions&, const std::string& dir) {
                                 // Refused before the walk rather than failing at its first picture.
                                 std::string why = Quorvale::Layout::PictureFolderProblem(dir);
                                 if (why.empty()) layoutPictures = dir;
                                 return why;
                               }});
  config.runInstead = [&](const engine::AppOptions&, const std::function<bool(const std::string&)>& screenshot) {
    return checkLayout
               ? std::optional<int>(Quorvale::Layout::Run(*content.games, lateStore, layoutPictures, screenshot))
               : std::nullopt;
  };
  config.registerContent = [&content, &lateStore](const engine::AppOptions& options) {
    // As the store of a player who comes back: written before any game reads it.
    if (lateStore) Quorvale::Layout::WriteLateStore(*content.games);
    // A script runs unattended even in a window: no sound device, and nobody to press an advertisement's
    // close button.
    content.headless = options.headless || !options.script.empty();
    Quorvale::RegisterHubContent(content);
  };
  const int rc = engine::RunApp(argc, argv, config);
  if (!freshDir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(freshDir, ec);
  }
  return rc;
}

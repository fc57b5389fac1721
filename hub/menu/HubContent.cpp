#include "hub/menu/HubContent.hpp"

#include "engine/app/Systems.hpp"
#include "engine/device/Device.hpp"
#include "hub/menu/BuiltGames.hpp"
#include "hub/menu/HubMenu.hpp"
#include "hub/services/AnalyticsSink.hpp"

namespace Quorvale {

void RegisterHubContent(HubContentOptions options) {
  // Nobody is there to press an advertisement's close button in a headless run.
  if (!options.ads.closeSet) options.ads.autoClose = options.headless;
  AdService::Configure(options.ads);
  AnalyticsSink::InstallCrashLog();
  engine::InstallDefaultSystems(!options.headless);
  engine::Url::SetHeadless(options.headless);
  HubMenu::RegisterAll();
  if (options.games) RegisterGames(*options.games);
}

}  // namespace Quorvale

#include "engine/device/Device.hpp"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "engine/core/Log.hpp"

#ifndef HUB_APP_ID
#define HUB_APP_ID "com.quorvale.hub"
#endif
#ifndef HUB_APP_VERSION
#define HUB_APP_VERSION "1.0.0"
#endif

namespace engine {
namespace {
std::mutex gMutex;
bool gHeadless = true;
std::vector<std::string> gOpened;
std::vector<std::string> gShared;
}  // namespace

std::string AppInfo::identifier() { return HUB_APP_ID; }
std::string AppInfo::version() { return HUB_APP_VERSION; }
std::string AppInfo::StorePageUrl(const std::string& appId) {
  return "https://play.google.com/store/apps/details?id=" + appId;
}

void Url::SetHeadless(bool headless) { gHeadless = headless; }

void Url::Open(const std::string& url) {
  {
    std::lock_guard lock(gMutex);
    gOpened.push_back(url);
  }
  Log::Info("Open URL: " + url);
  // Only addresses of the web are handed to the desktop; SDL passes them to the browser, no shell involved.
  bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (!gHeadless && web && SDL_WasInit(SDL_INIT_VIDEO)) SDL_OpenURL(url.c_str());
}

const std::vector<std::string>& Url::opened() { return gOpened; }
void Url::Reset() {
  std::lock_guard lock(gMutex);
  gOpened.clear();
}

void ShareSheet::ShareText(const std::string& subject, const std::string& text) {
  {
    std::lock_guard lock(gMutex);
    gShared.push_back(text);
  }
  Log::Info("Share: " + subject + " | " + text);
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

const std::vector<std::string>& ShareSheet::shared() { return gShared; }
void ShareSheet::Reset() {
  std::lock_guard lock(gMutex);
  gShared.clear();
}

namespace {
std::atomic<bool> gReachable{true};
std::atomic<int> gNetworkQueries{0};
}  // namespace

bool Network::IsReachable() {
  ++gNetworkQueries;
  return gReachable;
}
void Network::SetReachable(bool reachable) { gReachable = reachable; }
int Network::queries() { return gNetworkQueries; }
void Network::Reset() {
  gReachable = true;
  gNetworkQueries = 0;
}

}  // namespace engine

/*
 * Answers questions about the app, its language and the network, and carries out requests to open
 * links and share text, all on file-level state. Url::Open and ShareText first record the request,
 * then log it, and only then touch the desktop, so the record exists even when SDL has no video.
 * Writes to the recorded lists and the language override hold gMutex, while reachability and its
 * query count are atomics.
 */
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
// Starts true, so no browser opens until SetHeadless(false) is called.
bool gHeadless = true;
std::vector<std::string> gOpened;
std::vector<std::string> gShared;
std::string gLanguage;  // set by --lang or a test; empty: the environment decides
}  // namespace

std::string AppInfo::identifier() { return HUB_APP_ID; }
std::string AppInfo::version() { return HUB_APP_VERSION; }
std::string AppInfo::StorePageUrl(const std::string& appId) {
  return "https://play.google.com/store/apps/details?id=" + appId;
}

// Collects letters up to the first separator and lowers them: "vi_VN.UTF-8" stops at '_' with
// "vi". A digit or other non-letter before that gives "", and so does a code that is not two or
// three letters long, such as "C".
std::string AppInfo::LanguageOfLocale(const std::string& locale) {
  std::string code;
  for (char c : locale) {
    if (c == '_' || c == '.' || c == '@' || c == '-') break;
    if (c < 'A' || (c > 'Z' && c < 'a') || c > 'z') return {};
    code += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  if (code == "c" || code == "posix" || code.size() < 2 || code.size() > 3) return {};
  return code;
}

std::string AppInfo::systemLanguage() {
  {
    std::lock_guard lock(gMutex);
    if (!gLanguage.empty()) return gLanguage;
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    // The first variable set decides, as the C library's own lookup does.
    std::string code = LanguageOfLocale(value);
    // LC_ALL=C with LANG=vi_VN gives "en": a later variable is not asked once one is set.
    return code.empty() ? "en" : code;
  }
  return "en";
}

void AppInfo::SetSystemLanguage(const std::string& code) {
  // A whole locale name works too: "vi_VN" is stored as "vi", while "C" clears the override.
  std::string c = LanguageOfLocale(code);
  std::lock_guard lock(gMutex);
  gLanguage = c;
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

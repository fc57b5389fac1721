/*
 * Keeps notification channels and the schedule in one JSON file and answers queries from it; the
 * status switch alone lives in memory. An operation that changes something loads the whole
 * document through Read, alters its own part and stores the whole again through Write. No timer
 * fires anything: whether a notification counts as delivered is worked out by comparing its stored
 * fire time with the clock at the moment of asking.
 */
#include "engine/device/LocalNotifications.hpp"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/RegularFile.hpp"
#include "engine/json/JsonNumber.hpp"
#include "engine/json/JsonText.hpp"

namespace engine {
namespace {
bool statusUnknown = false;

std::filesystem::path File() { return Paths::DataDir() / "notifications.json"; }

// A pending notification's id; 0 (no id handed out) when it holds none an int can be.
int IdOf(const nlohmann::json& p) {
  if (!p.is_object()) return 0;
  auto it = p.find("id");
  return it == p.end() ? 0 : NumberAs<int>(*it).value_or(0);
}

// Lets callers index the three keys unchecked: an unreadable file gives a fresh document, and text
// that is not a JSON object gives an empty one whose keys are filled in below. Pending and
// Channels depend on this, because operator[] on a const json needs the key to exist.
nlohmann::json Read() {
  std::string text;
  if (!ReadRegularFileLogged(File(), FileCaps::kPlayer, text))
    return {{"channels", nlohmann::json::array()}, {"pending", nlohmann::json::array()}, {"nextId", 1}};
  nlohmann::json j = engine::ParseJsonOrDiscarded<nlohmann::json>(text);
  if (j.is_discarded() || !j.is_object()) {
    Log::Warning("Notification schedule unreadable, starting a new one: " + File().string());
    j = nlohmann::json::object();
  }
  if (!j.contains("channels")) j["channels"] = nlohmann::json::array();
  if (!j.contains("pending")) j["pending"] = nlohmann::json::array();
  if (!j.contains("nextId")) j["nextId"] = 1;
  // The next id is read into an int and counted on: a number it cannot be starts after the ids held.
  if (auto next = NumberAs<int>(j["nextId"]); !next || *next < 1 || *next == INT_MAX) {
    Log::Warning("Notification schedule's next id is unusable, counting on from the pending ones: " + File().string());
    // With pending ids 3 and 7 the next becomes 8, with none pending it becomes 1. Entries without
    // a usable id count as 0 and do not raise the result.
    int highest = 0;
    for (const auto& p : j["pending"]) highest = std::max(highest, IdOf(p));
    j["nextId"] = highest == INT_MAX ? 1 : highest + 1;
  }
  return j;
}

void Write(const nlohmann::json& j) {
  Paths::WriteFileAtomic(File(), engine::DumpJson(j, 2, engine::InvalidUtf8::Replace));
}
}  // namespace

void LocalNotifications::CancelAllDisplayed() {
  // The stand-in displays nothing: a fire time in the past counts as displayed and is dropped.
  nlohmann::json j = Read();
  nlohmann::json keep = nlohmann::json::array();
  auto now = Clock::Now();
  for (auto& p : j["pending"]) {
    // An entry whose time does not parse is dropped as well. One due exactly now goes too,
    // matching CheckStatus, which already calls it delivered.
    auto t = Clock::Parse(p.value("fireTime", std::string()));
    if (t && *t > now) keep.push_back(p);
  }
  j["pending"] = keep;
  Write(j);
}

void LocalNotifications::RegisterChannel(const NotificationChannel& c) {
  nlohmann::json j = Read();
  // Rebuilt without entries of the same id, so registering again replaces the channel's settings
  // instead of adding a duplicate; the channel moves to the end of the list.
  nlohmann::json channels = nlohmann::json::array();
  for (auto& existing : j["channels"])
    if (existing.value("id", std::string()) != c.id) channels.push_back(existing);
  channels.push_back({{"id", c.id},
                      {"name", c.name},
                      {"description", c.description},
                      {"importance", c.importance},
                      {"canShowBadge", c.canShowBadge},
                      {"enableLights", c.enableLights},
                      {"enableVibration", c.enableVibration},
                      {"canBypassDnd", c.canBypassDnd}});
  j["channels"] = channels;
  Write(j);
}

int LocalNotifications::Schedule(const LocalNotification& n, const std::string& channelId) {
  nlohmann::json j = Read();
  int id = j["nextId"].get<int>();
  // Advanced in the same write that stores the notification, so ids carry on across runs: a nextId
  // of 5 gives this one 5 and leaves 6 in the file.
  j["nextId"] = id + 1;
  j["pending"].push_back({{"id", id},
                          {"channel", channelId},
                          {"title", n.title},
                          {"text", n.text},
                          {"smallIcon", n.smallIcon},
                          {"fireTime", Clock::ToIso8601(n.fireTime)}});
  Write(j);
  Log::Debug("Notification scheduled on " + channelId + " for " + Clock::ToIso8601(n.fireTime));
  return id;
}

NotificationStatus LocalNotifications::CheckStatus(int id) {
  if (statusUnknown) return NotificationStatus::Unknown;
  nlohmann::json j = Read();
  for (auto& p : j["pending"])
    if (IdOf(p) == id) {
      auto t = Clock::Parse(p.value("fireTime", std::string()));
      // A time that does not parse leaves the notification Scheduled.
      return t && *t <= Clock::Now() ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
    }
  return NotificationStatus::Unknown;
}

void LocalNotifications::CancelAll() {
  nlohmann::json j = Read();
  // nextId is left alone, so numbering goes on from where it was.
  j["pending"] = nlohmann::json::array();
  Write(j);
}

std::vector<ScheduledNotification> LocalNotifications::Pending() {
  std::vector<ScheduledNotification> out;
  const nlohmann::json j = Read();
  for (auto& p : j["pending"]) {
    ScheduledNotification s;
    s.id = IdOf(p);
    s.channelId = p.value("channel", std::string());
    s.notification.title = p.value("title", std::string());
    s.notification.text = p.value("text", std::string());
    s.notification.smallIcon = p.value("smallIcon", std::string());
    // A missing or unparsable time becomes a default time point, and the entry is still listed.
    s.notification.fireTime = Clock::Parse(p.value("fireTime", std::string())).value_or(Clock::TimePoint{});
    out.push_back(std::move(s));
  }
  return out;
}

std::vector<NotificationChannel> LocalNotifications::Channels() {
  std::vector<NotificationChannel> out;
  const nlohmann::json j = Read();
  for (auto& c : j["channels"]) {
    NotificationChannel ch;
    ch.id = c.value("id", std::string());
    ch.name = c.value("name", std::string());
    ch.description = c.value("description", std::string());
    ch.importance = 3;
    if (auto it = c.find("importance"); it != c.end()) ch.importance = NumberAs<int>(*it).value_or(3);
    ch.canShowBadge = c.value("canShowBadge", false);
    ch.enableLights = c.value("enableLights", false);
    ch.enableVibration = c.value("enableVibration", false);
    ch.canBypassDnd = c.value("canBypassDnd", false);
    out.push_back(std::move(ch));
  }
  return out;
}

void LocalNotifications::SetStatusUnknown(bool unknown) { statusUnknown = unknown; }
// Touches the in-memory switch alone; the file keeps its channels and schedule.
void LocalNotifications::Reset() { statusUnknown = false; }

}  // namespace engine

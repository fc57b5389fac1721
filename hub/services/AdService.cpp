/*
 * Simulates an advertising service in memory: handles load after a delay, succeed or fail as
 * configured, and one full-screen advertisement at a time runs against a clock. Load and
 * ShowFullScreen only write into the single State and make sure the screen exists; the screen's
 * per-frame Tick then finishes loads, pays the reward and closes what has run out. Handlers are
 * not called directly from any of these: they are posted to the main-thread queue and dropped if
 * the handle has gone by then. No lock guards the State.
 */
#include "hub/services/AdService.hpp"

#include <algorithm>
#include <random>

#include "engine/core/Log.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SpecText.hpp"
#include "hub/services/AdScreen.hpp"

namespace Quorvale {
using namespace engine;

namespace {
struct State {
  AdBehaviour behaviour;
  bool initialized = false;
  // Weak, here and for the banners: a handle its owner drops simply stops loading, and Tick sweeps
  // out the entry.
  std::vector<std::weak_ptr<AdHandle>> loading;
  std::vector<std::weak_ptr<BannerView>> banners;
  // The one strong reference held here: an advertisement on screen stays alive until Close,
  // Destroy or Reset, even if its owner lets go of it.
  std::shared_ptr<AdHandle> showing;
  float elapsed = 0;
  // Set once the reward of the shown advertisement is posted; cleared by the next show.
  bool rewardPaid = false;
  std::vector<std::string> history;
  std::mt19937_64 fillRandom;
  bool fillSeeded = false;
};
State& S() {
  static State s;
  return s;
}

// Raises a handler as the service does: later, on the main thread, and only while the handle lives.
template <class Pick, class... Args>
void Raise(const std::shared_ptr<AdHandle>& handle, Pick pick, Args... args) {
  // Held weakly so that a queued callback does not prolong the life of a handle its owner has
  // released.
  std::weak_ptr<AdHandle> weak = handle;
  MainThread::Post([weak, pick, args...] {
    auto h = weak.lock();
    if (!h || h->IsDestroyed()) return;
    auto fn = pick(*h);  // a copy: the handler may drop the last reference to its handle
    if (fn) fn(args...);
  });
}

// Seconds as a plain decimal: up to an hour, and not below 0.01 s (0 itself only where it means "at once").
bool Seconds(const std::string& text, double& out, bool zeroMeansNow) {
  if (!SpecText::PlainDecimal(text, out) || out > 3600) return false;
  return out >= 0.01 || (zeroMeansNow && out == 0);
}

// Exact names come first, then the short forms; two spellings can therefore mean one kind, which
// the duplicate check in Parse relies on seeing as equal.
std::optional<AdKind> KindByName(const std::string& name) {
  for (AdKind k : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded, AdKind::AppOpen})
    if (name == AdKindName(k)) return k;
  if (name == "full" || name == "fullscreen") return AdKind::Interstitial;
  if (name == "reward") return AdKind::Rewarded;
  if (name == "open") return AdKind::AppOpen;
  return std::nullopt;
}
}  // namespace

const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return "banner";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Rewarded:
      return "rewarded";
    case AdKind::AppOpen:
      return "appopen";
  }
  return "?";
}

std::optional<AdBehaviour> AdBehaviour::Parse(const std::string& spec, std::string* error) {
  AdBehaviour b;
  auto fail = [&](const std::string& why) -> std::optional<AdBehaviour> {
    if (error) *error = why;
    return std::nullopt;
  };
  std::string why;
  // Parsing stops at the first bad item and returns none, so a caller never gets a half-applied
  // behaviour.
  const auto settings = SpecText::Settings(spec, why);
  if (!settings) return fail(why);
  for (const auto& [key, value] : *settings) {
    double f = 0;
    if (key == "fill") {
      if (!SpecText::PlainDecimal(value, f) || f > 1) return fail("fill takes a decimal from 0 to 1, not " + value);
      b.fill = f;
    } else if (key == "delay" || key == "skip") {
      // 0 means at once; anything else at least a frame's worth.
      if (!Seconds(value, f, true)) return fail(key + " takes 0 or seconds from 0.01 to 3600, not " + value);
      (key == "delay" ? b.delay : b.skipAfter) = static_cast<float>(f);
    } else if (key == "duration") {
      if (!Seconds(value, f, false)) return fail("duration takes seconds from 0.01 to 3600, not " + value);
      b.duration = static_cast<float>(f);
    } else if (key == "close") {
      if (value != "auto" && value != "manual") return fail("close is auto or manual, not " + value);
      b.autoClose = value == "auto";
      b.closeSet = true;
    } else if (key == "fail") {
      if (value == "all") {
        b.fail = {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded, AdKind::AppOpen};
        continue;
      }
      if (value == "none") continue;
      const auto names = SpecText::Parts(value, '+', why);
      if (!names) return fail("fail: " + why + " (all or none alone, or kinds joined by +)");
      for (const std::string& name : *names) {
        auto kind = KindByName(name);
        if (!kind) return fail("fail: unknown advertisement kind " + name + " (all and none stand alone)");
        // Compared by kind, not by spelling: "full+interstitial" is refused as interstitial given
        // twice.
        if (!b.fail.insert(*kind).second) return fail("fail gives " + std::string(AdKindName(*kind)) + " twice");
      }
    } else {
      return fail("unknown key: " + key);
    }
  }
  return b;
}

// ---- handles ----

void AdHandle::Load() {
  if (destroyed_) return;
  auto& s = S();
  loaded_ = false;
  loading_ = true;
  // Delay and outcome are fixed here, so a Configure during the load changes neither.
  loadLeft_ = s.behaviour.delay;
  loadSucceeds_ = !s.behaviour.fail.count(kind_);
  if (loadSucceeds_ && s.behaviour.fill < 1.0) {
    // Its own generator, seeded once from the game's, so that advertisements do not shift the games' draws.
    if (!s.fillSeeded) {
      s.fillRandom.seed(Random::Engine()());
      s.fillSeeded = true;
    }
    // The draw lies in [0, 1) and must be below fill: with 0.25, a draw of 0.2 loads and 0.25 does
    // not, and a fill of 0 never loads. Kinds set to fail, and a fill of 1, skip the draw
    // altogether.
    loadSucceeds_ = std::uniform_real_distribution<double>(0.0, 1.0)(s.fillRandom) < s.behaviour.fill;
  }
  // shared_from_this needs a handle already owned by a shared_ptr; one on the stack would throw
  // here.
  AdService::Register(shared_from_this());
  AdService::Record(std::string("load ") + AdKindName(kind_));
}

void AdHandle::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // Cleared so that Tick passes over a pending load and IsLoading, which does not look at
  // destroyed_, turns false.
  loaded_ = loading_ = false;
  auto& s = S();
  if (s.showing.get() == this) {
    // Frees the screen for the next advertisement without raising OnAdClosed; callbacks already
    // queued are dropped too, as Raise checks IsDestroyed.
    s.showing.reset();
    AdService::Record(std::string("withdrawn ") + AdKindName(kind_));
  }
}

void AdHandle::ShowFullScreen() {
  auto& s = S();
  auto self = shared_from_this();
  // An advertisement already running is left untouched, and the refused one stays loaded, so it
  // can be shown later.
  if (!IsLoaded() || s.showing) {
    AdService::Record(std::string("present failed ") + AdKindName(kind_));
    Raise(
        self, [](AdHandle& h) { return h.OnAdFailedToPresent; },
        std::string(s.showing ? "Another advertisement is showing" : "The advertisement is not ready"));
    return;
  }
  loaded_ = false;  // an advertisement is shown once
  shown_ = true;
  s.showing = self;
  s.elapsed = 0;
  s.rewardPaid = false;
  AdService::Record(std::string("show ") + AdKindName(kind_));
  Log::Info(std::string("Showing stand-in ") + AdKindName(kind_) + " advertisement");
  AdService::EnsureScreen();
  Raise(self, [](AdHandle& h) { return h.OnAdOpening; });
  Raise(self, [](AdHandle& h) { return h.OnAdImpressionRecorded; });
  Raise(
      self, [](AdHandle& h) { return h.OnAdPaid; }, std::string("USD"), 1000LL);
}

void BannerView::Show() {
  // Only the wish is stored; a banner still loading appears once its load succeeds.
  hidden_ = false;
  AdService::Record("banner show");
}

void BannerView::Hide() {
  hidden_ = true;
  AdService::Record("banner hide");
}

// ---- service ----

void AdService::Configure(const AdBehaviour& behaviour) { S().behaviour = behaviour; }
const AdBehaviour& AdService::behaviour() { return S().behaviour; }

void AdService::Initialize(std::function<void()> done) {
  S().initialized = true;
  Record("initialize");
  if (done) MainThread::Post(std::move(done));
}

bool AdService::initialized() { return S().initialized; }

void AdService::Register(const std::shared_ptr<AdHandle>& handle) {
  auto& s = S();
  // Loading again while a load is pending must not add a second entry, or Tick would take dt off
  // loadLeft_ twice a frame.
  auto it = std::find_if(s.loading.begin(), s.loading.end(), [&](auto& w) { return w.lock() == handle; });
  if (it == s.loading.end()) s.loading.push_back(handle);
  if (handle->kind() == AdKind::Banner) {
    auto banner = std::static_pointer_cast<BannerView>(handle);
    // A banner loaded again is listed again at the end, which makes it the newest for
    // VisibleBanner.
    s.banners.push_back(banner);
  }
  EnsureScreen();
}

void AdService::Record(const std::string& line) {
  auto& history = S().history;
  // At 4000 lines the oldest 2000 go, so the list stands at 2001 after this call; positions in it
  // are not stable.
  if (history.size() >= 4000) history.erase(history.begin(), history.begin() + 2000);  // a long session
  history.push_back(line);
  Log::Debug("[Ads] " + line);
}

void AdService::Tick(float dt) {
  auto& s = S();
  // Loads that complete now; their handlers may start new loads, which wait for a later tick.
  std::vector<std::shared_ptr<AdHandle>> done;
  for (auto& weak : s.loading) {
    auto h = weak.lock();
    if (!h || h->destroyed_ || !h->loading_) continue;
    h->loadLeft_ -= dt;
    if (h->loadLeft_ <= 0) done.push_back(h);
  }
  // Finished loads leave the list before their results are set; done keeps those handles alive
  // meanwhile.
  std::erase_if(s.loading, [](auto& w) {
    auto h = w.lock();
    return !h || h->destroyed_ || !h->loading_ || h->loadLeft_ <= 0;
  });
  std::erase_if(s.banners, [](auto& w) { return w.expired(); });
  for (auto& h : done) {
    h->loading_ = false;
    if (h->loadSucceeds_) {
      h->loaded_ = true;
      Record(std::string("loaded ") + AdKindName(h->kind_));
      Raise(h, [](AdHandle& a) { return a.OnAdLoaded; });
    } else {
      // Tells a kind set to fail from a load that lost the fill draw, going by the behaviour in
      // force now.
      bool configured = s.behaviour.fail.count(h->kind_) > 0;
      Record(std::string("failed ") + AdKindName(h->kind_));
      Raise(
          h, [](AdHandle& a) { return a.OnAdFailedToLoad; }, std::string(configured ? "Internal error" : "No fill"));
    }
  }

  if (!s.showing) return;
  s.elapsed += dt;
  auto shown = s.showing;
  // Without automatic closing, elapsed stays past the duration frame after frame; rewardPaid keeps
  // the payment to one.
  if (shown->kind_ == AdKind::Rewarded && !s.rewardPaid && s.elapsed >= s.behaviour.duration) {
    s.rewardPaid = true;
    Record("reward rewarded");
    auto rewarded = std::static_pointer_cast<RewardedAd>(shown);
    std::weak_ptr<RewardedAd> weak = rewarded;
    // Posted by hand because Raise passes an AdHandle, which has no OnUserEarnedReward. It is
    // queued before the OnAdClosed that Close may post below.
    MainThread::Post([weak] {
      auto r = weak.lock();
      if (!r || r->IsDestroyed()) return;
      auto fn = r->OnUserEarnedReward;
      if (fn) fn("coins", 1.0);
    });
  }
  // Close cannot refuse here: CanClose asks for no more than the duration, which has passed.
  if (s.behaviour.autoClose && s.elapsed >= s.behaviour.duration) Close();
}

std::shared_ptr<AdHandle> AdService::Showing() { return S().showing; }

std::shared_ptr<BannerView> AdService::VisibleBanner() {
  auto& s = S();
  // Newest first, so a replacement that is still loading, hidden or destroyed leaves the older
  // visible banner on the strip.
  for (auto it = s.banners.rbegin(); it != s.banners.rend(); ++it)
    if (auto b = it->lock(); b && b->IsVisible()) return b;
  return nullptr;
}

float AdService::ShowingElapsed() { return S().showing ? S().elapsed : 0.f; }

bool AdService::CanClose() {
  auto& s = S();
  if (!s.showing) return false;
  // The shorter time counts, so a long skip never outlasts the advertisement: skip 2 and duration
  // 5 allow closing at 2 s, skip 10 and duration 5 at 5 s. Rewarded ones follow it too, and closed
  // at 3 s of 5 they pay nothing.
  return s.elapsed >= std::min(s.behaviour.skipAfter, s.behaviour.duration);
}

bool AdService::Close() {
  auto& s = S();
  if (!CanClose()) return false;
  // Keeps the handle alive for the lines below. Raise holds it only weakly, so OnAdClosed arrives
  // only if someone else still owns the handle.
  auto shown = s.showing;
  s.showing.reset();
  Record(std::string("closed ") + AdKindName(shown->kind_));
  Raise(shown, [](AdHandle& h) { return h.OnAdClosed; });
  return true;
}

const std::vector<std::string>& AdService::history() { return S().history; }

void AdService::Reset() {
  auto& s = S();
  // Handles still held elsewhere are not destroyed, but a load in progress no longer advances. The
  // fill generator is seeded afresh at its next use.
  s = State{};
  AdScreen::Forget();
}

void AdService::EnsureScreen() { AdScreen::Ensure(); }

}  // namespace Quorvale

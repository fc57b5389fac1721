#pragma once
// The advertising service as the app sees it: handles for a banner, an interstitial, a rewarded and
// an app-open advertisement, each loaded and shown with callbacks. This desktop build serves its own
// stand-in advertisements (a full-screen card on a top canvas, a strip for the banner); how they behave
// (fill rate, load delay, failing kinds, closing) is set with `--ads SPEC`, so that every "not ready"
// path can be played. Callbacks arrive as a real service raises them, off the caller's stack: they are
// delivered through engine::MainThread::Post, at the start of a later frame.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Quorvale {

enum class AdKind { Banner = 0, Interstitial = 1, Rewarded = 2, AppOpen = 3 };
const char* AdKindName(AdKind kind);  // "banner", "interstitial", "rewarded", "appopen"

// How the stand-in behaves. `--ads fill=0.5,delay=1,fail=rewarded+banner,close=auto,duration=5,skip=2`.
struct AdBehaviour {
  double fill = 1.0;      // chance that a load succeeds (drawn from engine::Random)
  float delay = 0.5f;     // seconds a load takes
  std::set<AdKind> fail;  // kinds whose loads always fail
  bool autoClose = true;  // shown advertisements close by themselves after `duration`
  bool closeSet = false;  // `close=` was given (a window then keeps it; else it waits for the button)
  float duration = 5.f;   // seconds an advertisement runs (a rewarded one pays at its end)
  float skipAfter = 2.f;  // seconds before an interstitial or app-open one may be closed

  // Answers none (and a reason in `error`) for an unknown key, a key given twice, an empty item or a
  // bad value. Numbers are plain decimals; `fail=all` and `fail=none` stand alone.
  static std::optional<AdBehaviour> Parse(const std::string& spec, std::string* error = nullptr);
};

// One advertisement. Handlers may be replaced or cleared at any time; a destroyed handle raises nothing.
class AdHandle : public std::enable_shared_from_this<AdHandle> {
 public:
  AdHandle(AdKind kind, std::string unitId) : kind_(kind), unitId_(std::move(unitId)) {}
  virtual ~AdHandle() = default;
  AdHandle(const AdHandle&) = delete;
  AdHandle& operator=(const AdHandle&) = delete;

  AdKind kind() const { return kind_; }
  const std::string& unitId() const { return unitId_; }
  bool IsLoaded() const { return loaded_ && !destroyed_; }
  bool IsLoading() const { return loading_; }
  bool IsDestroyed() const { return destroyed_; }
  // It went on screen (a full-screen advertisement is shown once).
  bool WasShown() const { return shown_; }

  // Starts a load; OnAdLoaded or OnAdFailedToLoad follows after the configured delay.
  void Load();
  // Releases the advertisement: nothing is raised after this and it leaves the screen.
  void Destroy();

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& reason)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;  // presented
  std::function<void()> OnAdClosed;   // dismissed
  std::function<void(const std::string& reason)> OnAdFailedToPresent;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void(const std::string& currency, long long valueMicros)> OnAdPaid;

 protected:
  // Shows a loaded full-screen advertisement; raises OnAdFailedToPresent when it is not loaded.
  void ShowFullScreen();

 private:
  friend class AdService;
  friend class AdScreen;
  AdKind kind_;
  std::string unitId_;
  bool loaded_ = false;
  bool loading_ = false;
  bool destroyed_ = false;
  bool shown_ = false;  // a full-screen advertisement is shown once
  float loadLeft_ = 0;
  bool loadSucceeds_ = false;
};

// The bottom strip. It loads visible unless hidden; Hide and Show switch it.
class BannerView : public AdHandle {
 public:
  explicit BannerView(std::string unitId) : AdHandle(AdKind::Banner, std::move(unitId)) {}
  void Show();
  void Hide();
  bool IsVisible() const { return IsLoaded() && !hidden_; }
  bool hidden() const { return hidden_; }

 private:
  bool hidden_ = false;
};

class InterstitialAd : public AdHandle {
 public:
  explicit InterstitialAd(std::string unitId) : AdHandle(AdKind::Interstitial, std::move(unitId)) {}
  void Show() { ShowFullScreen(); }
};

class RewardedAd : public AdHandle {
 public:
  explicit RewardedAd(std::string unitId) : AdHandle(AdKind::Rewarded, std::move(unitId)) {}
  void Show() { ShowFullScreen(); }
  // Raised when the advertisement has been watched to its end; closing it earlier raises nothing.
  std::function<void(const std::string& type, double amount)> OnUserEarnedReward;
};

class AppOpenAd : public AdHandle {
 public:
  explicit AppOpenAd(std::string unitId) : AdHandle(AdKind::AppOpen, std::move(unitId)) {}
  void Show() { ShowFullScreen(); }
};

class AdService {
 public:
  // The service's published test units.
  static constexpr const char* TEST_BANNER = "test/banner";
  static constexpr const char* TEST_INTERSTITIAL = "test/interstitial";
  static constexpr const char* TEST_REWARDED = "test/rewarded";
  static constexpr const char* TEST_APP_OPEN = "test/appopen";

  static void Configure(const AdBehaviour& behaviour);
  static const AdBehaviour& behaviour();
  // Raises `done` (through the main-thread queue) once the service is ready; loads need not wait for it.
  static void Initialize(std::function<void()> done);
  static bool initialized();

  // Advances loads and the advertisement on screen; the stand-in's screen object calls it each frame.
  static void Tick(float unscaledDt);

  // What is on screen: the full-screen advertisement (none when nothing is shown) and the banner.
  static std::shared_ptr<AdHandle> Showing();
  static std::shared_ptr<BannerView> VisibleBanner();
  // Seconds the advertisement on screen has run.
  static float ShowingElapsed();
  // True when the shown advertisement may be closed now (its close button is up).
  static bool CanClose();
  // Closes the shown advertisement as its close button does (no reward before its end). False when
  // nothing is shown or it may not be closed yet.
  static bool Close();

  // Every request and callback in order, e.g. "load interstitial", "loaded interstitial",
  // "failed rewarded", "show rewarded", "reward rewarded", "closed rewarded", "withdrawn rewarded" (its
  // handle destroyed while on screen); for tests and the log.
  static const std::vector<std::string>& history();
  // Back to the first state: behaviour, history, screen and pending loads; for tests.
  static void Reset();

 private:
  friend class AdHandle;
  friend class BannerView;
  static void Register(const std::shared_ptr<AdHandle>& handle);
  static void Record(const std::string& line);
  static void EnsureScreen();
};

}  // namespace Quorvale

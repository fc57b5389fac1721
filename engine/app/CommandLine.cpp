// The flags of the program: one table that both the parser and `hub --help` read, so the two cannot
// disagree. Values are read strictly: a number with anything after it, a sign, an exponent, a value out
// of range, an empty item or a key given twice is refused with the flag named, rather than half-read.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/app/App.hpp"
#include "engine/core/SpecText.hpp"
#include "engine/device/CameraCapture.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/MediaServices.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// True only when the number fills the whole string: from_chars skips no spaces, takes no plus sign
// and stops at the first odd character, so "12a" fails the end test. That case has already written
// 12 to `out`, so callers must not use it after false.
template <typename T>
bool ParseWhole(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && !s.empty();
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

std::string ApplySize(AppOptions& o, const std::string& v) {
  // The first x splits the text, so "540x960x2" leaves "960x2" as the height, which is refused.
  auto x = v.find('x');
  int w = 0, h = 0;
  // The npos test must come first: for "540", x + 1 would wrap to 0 and both halves would read as
  // 540.
  if (x == std::string::npos || !ParseWhole(v.substr(0, x), w) || !ParseWhole(v.substr(x + 1), h))
    return "takes WIDTHxHEIGHT in pixels, e.g. 540x960, not " + Quoted(v);
  if (w < 64 || h < 64 || w > 8192 || h > 8192) return "sides from 64 to 8192 pixels, not " + Quoted(v);
  o.width = w;
  o.height = h;
  return {};
}

std::string ApplySeed(AppOptions& o, const std::string& v) {
  if (!ParseWhole(v, o.seed)) return "takes a whole number from 0 to 18446744073709551615, not " + Quoted(v);
  // Zero is a valid seed, so a flag of its own records that one was given; SetUpSession tests this
  // and not the value.
  o.seedSet = true;
  return {};
}

// Below a millisecond a frame makes no progress worth having, and a script's waits would never end.
constexpr double kMinDt = 0.001, kMaxDt = 1.0;

std::string ApplyDt(AppOptions& o, const std::string& v) {
  double dt = 0;
  // The range is checked on the double, before narrowing to float can move a value at the edge.
  if (!SpecText::PlainDecimal(v, dt) || dt < kMinDt || dt > kMaxDt)
    return "takes seconds from 0.001 to 1, not " + Quoted(v);
  o.dt = static_cast<float>(dt);
  return {};
}

std::string ApplyFrames(AppOptions& o, const std::string& v) {
  // A negative count means no limit inside RunLoop, so it cannot be asked for here; 0 is accepted
  // and runs no frame.
  if (!ParseWhole(v, o.frames) || o.frames < 0) return "takes a whole number of frames, not " + Quoted(v);
  return {};
}

std::string ApplyResources(AppOptions& o, const std::string& v) {
  std::error_code ec;
  // With the error code, a path that cannot be examined counts as no folder instead of throwing.
  if (!fs::is_directory(v, ec)) return "no folder " + Quoted(v);
  o.resourceDir = v;
  return {};
}

std::string ApplyTimings(AppOptions& o, const std::string& v) {
  std::error_code ec;
  // Only a folder is refused here; whether the file can be written shows when RunApp opens it.
  if (fs::is_directory(v, ec)) return Quoted(v) + " is a folder; give a file name";
  o.timings = v;
  return {};
}

// A lone "--" or a single-dash word is not a flag, so "--frames -5" reaches ApplyFrames and gets
// its message about the number.
bool IsFlag(const std::string& word) { return word.size() > 2 && word.rfind("--", 0) == 0; }

}  // namespace

// Built at the first call and kept for the whole run, so pointers to its entries stay valid. Some
// entries fill AppOptions, while others set process-wide device state the moment they are parsed,
// even if a later flag is refused.
const std::vector<AppFlag>& EngineFlags() {
  using O = AppOptions;
  // The member pointer is captured by value because the returned function outlives this call.
  auto on = [](bool O::*member) {
    return [member](O& o, const std::string&) {
      o.*member = true;
      return std::string();
    };
  };
  auto text = [](std::string O::*member) {
    return [member](O& o, const std::string& v) {
      o.*member = v;
      return std::string();
    };
  };
  // Only noted here; RunApp prints the help after the whole line has parsed, so a bad flag further
  // on still ends in an error. The last help flag given wins.
  auto help = [](O::Help which) {
    return [which](O& o, const std::string&) {
      o.help = which;
      return std::string();
    };
  };
  static const std::vector<AppFlag> flags = {
      {"--help", "", "this list of flags", help(O::Help::Flags)},
      {"--help-script", "", "the commands of a script", help(O::Help::Script)},
      {"--data-dir", "DIR", "where player data lives", text(&O::dataDir)},
      {"--resources", "DIR", "the folder of art, sounds and level files (default: the source tree's resources/)",
       ApplyResources},
      {"--size", "WxH", "window or off-screen frame size in pixels (default 540x960)", ApplySize},
      {"--seed", "N", "seed of the shared random numbers", ApplySeed},
      {"--headless", "", "no window and no audio device; a fixed time step", on(&O::headless)},
      {"--dt", "S", "the headless time step in seconds, 0.001 to 1 (default 1/60)", ApplyDt},
      {"--frames", "N", "stop after N frames", ApplyFrames},
      {"--script", "FILE", "run a script of touches and checks, then exit (headless unless --window)",
       text(&O::script)},
      {"--window", "", "run the script in a real window", on(&O::windowRequested)},
      {"--timings", "FILE",
       "per-frame milliseconds as CSV (update, physics, render; then the processor time of the render and of "
       "the frame; then the pictures rasterised in the frame, and 1 where it showed the last frame again); a "
       "one-line summary at exit",
       ApplyTimings},
      {"--render", "", "draw every frame off screen when headless (for timings)", on(&O::render)},
      {"--verbose", "", "print debug messages too (by default only warnings and errors are printed)", on(&O::verbose)},
      {"--lang", "CODE", "the device language, e.g. vi or en_GB (default: from LC_ALL, LC_MESSAGES, LANG)",
       [](O&, const std::string& v) {
         if (AppInfo::LanguageOfLocale(v).empty()) return "takes a language code such as vi or en_GB, not " + Quoted(v);
         AppInfo::SetSystemLanguage(v);
         return std::string();
       }},
      {"--offline", "", "the network stand-in reports no connection",
       [](O&, const std::string&) {
         Network::SetReachable(false);
         return std::string();
       }},
      {"--permissions", "SPEC", "permissions the device stand-in refuses or grants, e.g. camera=0,storage=0,photos=0",
       [](O&, const std::string& v) { return Permissions::Parse(v); }},
      {"--share-apps", "LIST", "the share targets installed: all (default), none, or twitter, instagram joined by +",
       [](O&, const std::string& v) { return ShareTargets::SetInstalled(v); }},
      {"--camera", "SPEC", "the camera stand-in: devices=N,rotation=R,folder=DIR (default two cameras, a test pattern)",
       [](O&, const std::string& v) { return CameraCapture::Configure(v); }},
      {"--pick-image", "ANSWER",
       "what the image picker stand-in answers: a FILE, cancel, error, or choose (our chooser even headless); "
       "default: the chooser with a window, cancel headless",
       [](O&, const std::string& v) { return ImagePicker::SetAnswer(v); }},
      {"--pictures-dir", "DIR", "the Pictures folder the chooser lists and the gallery saves to with a window",
       [](O&, const std::string& v) { return ImagePicker::SetPicturesFolder(v); }},
      {"--check-template", "PATH...",
       "check object templates (resource paths or files) and report what is wrong; no window or audio",
       [](O& o, const std::string& v) {
         // Runs once per path, so repeating the flag adds to the list.
         o.checkTemplates.push_back(v);
         return std::string();
       }},
  };
  return flags;
}

std::string FlagsHelp(const std::string& program, const AppConfig& config) {
  std::vector<const AppFlag*> all;
  for (const AppFlag& f : EngineFlags()) all.push_back(&f);
  for (const AppFlag& f : config.extraFlags) all.push_back(&f);
  std::string text = "usage: " + program + " [FLAG...]\n\nflags:\n";
  std::size_t width = 0;
  // The 1 for the space is counted even for a switch, so no left column is wider than `width` and
  // the subtraction below cannot wrap.
  for (const AppFlag* f : all) width = std::max(width, f->name.size() + 1 + f->value.size());
  for (const AppFlag* f : all) {
    std::string left = f->name + (f->value.empty() ? "" : " " + f->value);
    // With a width of 24, "--size WxH" takes 10 characters and gets 16 spaces; the widest entry
    // still gets 2.
    text += "  " + left + std::string(width - left.size() + 2, ' ') + f->help + "\n";
  }
  return text;
}

// Flags apply in command-line order, so a later plain value replaces an earlier one. After false,
// `o` may be partly filled. Engine flags are searched first and win over a program flag of the
// same name.
bool ParseOptions(int argc, char** argv, const AppConfig& config, AppOptions& o) {
  auto find = [&](const std::string& name) -> const AppFlag* {
    for (const AppFlag& f : EngineFlags())
      if (f.name == name) return &f;
    for (const AppFlag& f : config.extraFlags)
      if (f.name == name) return &f;
    return nullptr;
  };
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    const AppFlag* flag = find(word == "-h" ? "--help" : word);
    if (!flag) {
      std::fprintf(stderr, "unknown flag: %s (see --help)\n", word.c_str());
      return false;
    }
    // Taking a value moves `i` on, so it is not read again as a flag: "--check-template a b
    // --verbose" collects a and b, and the next round starts at --verbose.
    std::vector<std::string> values;
    if (flag->value.empty()) {
      // One empty value makes a switch's apply run exactly once.
      values.push_back("");
    } else if (flag->value.size() > 3 && flag->value.ends_with("...")) {
      while (i + 1 < argc && !IsFlag(argv[i + 1])) values.push_back(argv[++i]);
    } else if (i + 1 < argc && !IsFlag(argv[i + 1])) {
      values.push_back(argv[++i]);
    }
    // "--size --headless" ends here, since a following flag is never taken as the value; so does
    // an explicitly empty word.
    if (values.empty() || (!flag->value.empty() && values[0].empty())) {
      std::fprintf(stderr, "%s needs a value (%s)\n", flag->name.c_str(), flag->value.c_str());
      return false;
    }
    for (const std::string& v : values) {
      std::string why = flag->apply(o, v);
      if (!why.empty()) {
        std::fprintf(stderr, "%s: %s\n", flag->name.c_str(), why.c_str());
        return false;
      }
    }
  }
  // Decided after all flags are read, so --window may stand before or after --script. It does not
  // undo an explicit --headless.
  if (!o.script.empty() && !o.windowRequested) o.headless = true;
  // Checking files needs neither a window nor a sound device.
  if (!o.checkTemplates.empty()) o.headless = true;
  return true;
}

}  // namespace engine

/*
 * Parses a script into checked commands and then plays them across frames. Load splits each line
 * into words, finds the first in the Commands table, checks the others by their kind and stores
 * the row's index. BeforeFrame calls the current command's handler through Step until one returns
 * false, which gives the frame loop its turn. Handlers keep their progress in members such as
 * phase_ and elapsed_ between calls, and end through Next or Fail. Because the arguments are
 * checked at load, handlers parse them again without looking for errors.
 */
#include "engine/app/ScriptRunner.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/core/RegularFile.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Store.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {
namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// Splits a line into its words and drops a comment (# outside quotes). A word in double quotes may
// hold spaces and #; inside them \" is a quote and \\ a backslash. A word that starts with ' runs
// as written to the next ' that ends a word (before a blank or the line's end), so a JSON value or an
// apostrophe needs no escapes. An unclosed quote is an error.
bool Split(const std::string& line, std::vector<std::string>& out, std::string& error) {
  std::string cur;
  // Tells an empty quoted word from no word at all: "" sets it while cur stays empty, so an empty
  // argument is still pushed.
  bool any = false;
  for (std::size_t i = 0; i < line.size();) {
    const char ch = line[i];
    // A ' opens a quote only at the start of a word; in don't it is a plain character. The word
    // 'it's' gives it's, because the inner ' is followed by an s and not by a blank.
    if (ch == '\'' && !any) {
      std::size_t close = i + 1;
      while (close < line.size() && !(line[close] == '\'' && (close + 1 == line.size() || IsBlank(line[close + 1]))))
        ++close;
      if (close >= line.size()) {
        error = "a word opened with ' is not closed";
        return false;
      }
      cur.append(line, i + 1, close - i - 1);
      any = true;
      i = close + 1;
      continue;
    }
    // A double quote may also open in the middle of a word, and the word goes on after it: a"b c"d
    // is the one word ab cd.
    if (ch == '"') {
      ++i;
      while (i < line.size() && line[i] != '"') {
        // Steps over the backslash so that the character after it is added as it stands. Before
        // any other character the backslash itself is kept.
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
        cur += line[i++];
      }
      if (i >= line.size()) {
        error = "a word opened with \" is not closed";
        return false;
      }
      ++i;
      any = true;
      continue;
    }
    // A # also ends the word it touches: A#b gives A, which is pushed after the loop.
    if (ch == '#') break;
    if (IsBlank(ch)) {
      if (any) out.push_back(cur);
      cur.clear();
      any = false;
    } else {
      cur += ch;
      any = true;
    }
    ++i;
  }
  if (any) out.push_back(cur);
  return true;
}

// A word of the script as an error message shows it: short, and without control characters.
std::string Shown(const std::string& word) {
  constexpr std::size_t kMax = 60;
  std::size_t n = word.size();
  if (n > kMax) {
    // The limit is in bytes. If byte 60 continues a character that starts at byte 58, n falls to
    // 58 and that character is left out whole.
    n = kMax;
    while (n > 0 && (static_cast<unsigned char>(word[n]) & 0xC0) == 0x80) --n;  // not inside a character
  }
  std::string out = "'";
  for (std::size_t i = 0; i < n; ++i) {
    // Unsigned, because where char is signed the bytes of a non-ASCII character are negative and
    // would be taken for control characters.
    unsigned char ch = static_cast<unsigned char>(word[i]);
    out += (ch < 0x20 || ch == 0x7F) ? '?' : word[i];
  }
  return out + (n < word.size() ? "...'" : "'");
}

// The number must fill the word: "12px" stops before the end and is refused, as are an empty word
// and a leading blank or plus. from_chars also reads "inf" and "nan", which isfinite turns away.
bool ParseReal(const std::string& s, double& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && !s.empty() && std::isfinite(out);
}

bool ParseFloat(const std::string& s, float& out) {
  double d = 0;
  if (!ParseReal(s, d)) return false;
  out = static_cast<float>(d);
  return true;
}

// A number beyond the range of long long comes back as an error code, so it is refused rather than
// cut down.
bool ParseWhole(const std::string& s, long long& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && !s.empty();
}

// Digits with an optional minus: what the store keeps as an integer rather than as text.
bool LooksWhole(const std::string& s) {
  // An empty word or a lone minus has no digits and counts as text.
  std::size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

using Arg = ScriptRunner::Arg;

// Why `word` cannot be an argument of that kind; empty when it can.
std::string CheckArg(Arg kind, const std::string& word) {
  double d = 0;
  long long n = 0;
  switch (kind) {
    case Arg::Seconds:
      if (!ParseReal(word, d) || d < 0 || d > ScriptRunner::kMaxSeconds)
        return "takes seconds from 0 to " + std::to_string(static_cast<int>(ScriptRunner::kMaxSeconds));
      return {};
    case Arg::Frames:
      if (!ParseWhole(word, n) || n < 0 || n > ScriptRunner::kMaxFrames)
        return "takes a whole number of frames from 0 to " + std::to_string(ScriptRunner::kMaxFrames);
      return {};
    case Arg::Coordinate:
      if (!ParseReal(word, d) || std::abs(d) > ScriptRunner::kMaxCoordinate) return "takes a screen coordinate";
      return {};
    case Arg::StoreValue:
      // A word of digits must fit an int: 3000000000 is an error here and does not fall back to
      // text, so StoreSet can narrow the number without loss. A word such as 2.5 does not look
      // whole and passes as text.
      if (LooksWhole(word) &&
          (!ParseWhole(word, n) || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()))
        return "takes a whole number from " + std::to_string(std::numeric_limits<int>::min()) + " to " +
               std::to_string(std::numeric_limits<int>::max()) + " (or text)";
      return {};
    case Arg::KeyName:
      if (word != "back") return "knows only the key 'back'";
      return {};
    case Arg::PointerId:
      if (!ParseWhole(word, n) || n < 0 || n > ScriptRunner::kMaxPointerId)
        return "takes a pointer id from 0 (the mouse) to " + std::to_string(ScriptRunner::kMaxPointerId);
      return {};
    case Arg::WheelSteps:
      if (!ParseReal(word, d) || std::abs(d) > ScriptRunner::kMaxWheelSteps)
        return "takes wheel steps within ±" + std::to_string(static_cast<int>(ScriptRunner::kMaxWheelSteps));
      return {};
    case Arg::Text:
      return {};
  }
  // Each kind above returns by itself. A kind added to Arg without a case would end here and
  // accept any word.
  return {};
}

// The object's own graphics come before those below it, so a button can be checked through the
// label of its child. Null when no graphic has a text.
const std::string* TextOf(SceneObject& o) {
  for (Graphic* g : o.GetComponents<Graphic>())
    if (auto* t = g->textForDump()) return t;
  for (Graphic* g : o.GetComponentsInChildren<Graphic>())
    if (auto* t = g->textForDump()) return t;
  return nullptr;
}

}  // namespace

// Script points are window pixels, as in a screenshot; the frame may sit between bars.
Vec2 ScriptToScreen(Vec2 p) {
  // With frameX 100 and a height of 960, the script point (150, 200) becomes (50, 760);
  // ScreenToScript takes it back.
  return {p.x - static_cast<float>(Screen::frameX()), static_cast<float>(Screen::height()) - p.y};
}
Vec2 ScreenToScript(Vec2 p) {
  return {p.x + static_cast<float>(Screen::frameX()), static_cast<float>(Screen::height()) - p.y};
}

// The row order is free between runs, but ScriptCommand::kind holds a row's index, so the table
// must not change once a script is loaded. Handlers shared by several rows tell them apart by the
// command's name: a renamed row needs the same change in its handler.
const std::vector<ScriptRunner::CommandSpec>& ScriptRunner::Commands() {
  using R = ScriptRunner;
  static const std::vector<CommandSpec> commands = {
      {"wait", {{"SECONDS", Arg::Seconds}}, "runs frames for that much game time", &R::Wait},
      {"frames", {{"N", Arg::Frames}}, "runs N frames", &R::Frames},
      {"tap",
       {{"NAME", Arg::Text}},
       "presses and releases at the centre of the active object with that name or path suffix Parent/Child",
       &R::Tap},
      {"tap-at", {{"X", Arg::Coordinate}, {"Y", Arg::Coordinate}}, "presses and releases at a screen point", &R::Tap},
      {"press", {{"X", Arg::Coordinate}, {"Y", Arg::Coordinate}}, "presses at a screen point", &R::Pointer},
      {"move", {{"X", Arg::Coordinate}, {"Y", Arg::Coordinate}}, "moves the pointer to a screen point", &R::Pointer},
      {"release", {{"X", Arg::Coordinate}, {"Y", Arg::Coordinate}}, "releases at a screen point", &R::Pointer},
      {"touch-press",
       {{"ID", Arg::PointerId}, {"X", Arg::Coordinate}, {"Y", Arg::Coordinate}},
       "puts finger ID down at a screen point (0 is the mouse; fingers move and lift on their own)",
       &R::TouchPointer},
      {"touch-move",
       {{"ID", Arg::PointerId}, {"X", Arg::Coordinate}, {"Y", Arg::Coordinate}},
       "moves finger ID to a screen point",
       &R::TouchPointer},
      {"touch-release",
       {{"ID", Arg::PointerId}, {"X", Arg::Coordinate}, {"Y", Arg::Coordinate}},
       "lifts finger ID at a screen point",
       &R::TouchPointer},
      {"wheel",
       {{"X", Arg::Coordinate}, {"Y", Arg::Coordinate}, {"DELTA", Arg::WheelSteps}},
       "turns the mouse wheel by DELTA steps with the pointer at a screen point (up is positive)",
       &R::Wheel},
      {"drag",
       {{"X1", Arg::Coordinate},
        {"Y1", Arg::Coordinate},
        {"X2", Arg::Coordinate},
        {"Y2", Arg::Coordinate},
        {"SECONDS", Arg::Seconds}},
       "press, move over the time given, release",
       &R::Drag},
      {"key", {{"back", Arg::KeyName}}, "the back key", &R::KeyPress},
      {"screenshot", {{"FILE.png", Arg::Text}}, "draws the frame and saves it", &R::Screenshot},
      {"dump",
       {{"FILE.json", Arg::Text}},
       "every object: path, active, world position, screen rectangle, components, texts, fill amounts",
       &R::DumpObjects},
      {"store-set",
       {{"KEY", Arg::Text}, {"VALUE", Arg::StoreValue}},
       "writes the store (a whole number as an integer, anything else as text)",
       &R::StoreSet},
      {"expect-store", {{"KEY", Arg::Text}, {"VALUE", Arg::Text}}, "checks a stored value", &R::ExpectStore},
      {"expect-text",
       {{"NAME", Arg::Text}, {"TEXT", Arg::Text}},
       "checks the text an active object shows",
       &R::ExpectText},
      {"expect-active", {{"NAME", Arg::Text}}, "checks that an object is active", &R::ExpectActive},
      {"expect-inactive",
       {{"NAME", Arg::Text}},
       "checks that no active object has that name; a missing one counts",
       &R::ExpectActive},
  };
  return commands;
}

// Two passes: the first finds the widest usage, the second pads the others to it. The widest is
// the drag row with 24 characters, so "wait SECONDS" with 12 gets 14 spaces before its help.
std::string ScriptRunner::HelpText() {
  std::vector<std::string> usage;
  std::size_t width = 0;
  for (const CommandSpec& c : Commands()) {
    std::string u = c.name;
    for (const ArgSpec& a : c.args) u += std::string(" ") + a.name;
    width = std::max(width, u.size());
    usage.push_back(std::move(u));
  }
  std::string text =
      "script commands, one a line; # starts a comment; quoted words may hold spaces;\n"
      "a word in single quotes is taken as written ('{\"level\":2}'), up to the ' before a blank or the\n"
      "line's end; in double quotes \\\" is a quote and \\\\ a backslash;\n"
      "coordinates are screen pixels with the origin at the top left:\n";
  for (std::size_t i = 0; i < usage.size(); ++i)
    text += "  " + usage[i] + std::string(width - usage[i].size() + 2, ' ') + Commands()[i].help + "\n";
  return text;
}

bool ScriptRunner::Load(const std::string& text, std::string& error) {
  commands_.clear();
  std::istringstream in(text);
  std::string line;
  int n = 0;
  // Empties the commands, so a script with one bad line leaves nothing to run, not even the lines
  // before it.
  auto bad = [&](const std::string& why) {
    error = "line " + std::to_string(n) + ": " + why;
    commands_.clear();
    return false;
  };
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the number in an error is the one an editor shows.
    ++n;
    if (n == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // a byte-order mark
    if (!line.empty() && line.back() == '\r') line.pop_back();           // Windows line ends
    std::vector<std::string> words;
    std::string why;
    if (!Split(line, words, why)) return bad(why);
    if (words.empty()) continue;
    ScriptCommand c{n, words[0], {words.begin() + 1, words.end()}};
    const auto& table = Commands();
    auto it = std::find_if(table.begin(), table.end(), [&](const CommandSpec& s) { return c.name == s.name; });
    if (it == table.end()) return bad("unknown command " + Shown(c.name) + " (see hub --help-script)");
    // The count must match exactly, which lets the loop below and the handlers index args without
    // a check of their own.
    if (c.args.size() != it->args.size())
      return bad(c.name + " takes " + std::to_string(it->args.size()) + " argument(s), got " +
                 std::to_string(c.args.size()));
    for (std::size_t i = 0; i < c.args.size(); ++i) {
      std::string why = CheckArg(it->args[i].kind, c.args[i]);
      if (!why.empty()) return bad(c.name + " " + it->args[i].name + " " + why + ", not " + Shown(c.args[i]));
    }
    // The table row's index, so that Step reaches the handler without another search by name.
    c.kind = static_cast<std::size_t>(it - table.begin());
    commands_.push_back(std::move(c));
  }
  pc_ = 0;
  // A script of blanks and comments is finished at once, without a failure.
  done_ = commands_.empty();
  return true;
}

bool ScriptRunner::LoadFile(const std::string& file, std::string& error) {
  // The right side is built in full before it is assigned, so `why` may be `error` itself, as when
  // Load has failed.
  auto bad = [&](const std::string& why) {
    error = "script " + file + ": " + why;
    return false;
  };
  std::string text, why;
  if (ReadRegularFile(file, kMaxFileBytes, text, why) != FileRead::Ok)
    return bad(why == "is a folder" ? "is a folder, not a script" : why);
  if (!Load(text, error)) return bad(error);
  return true;
}

// Ends the whole script at the first failure. It returns false so that a handler can return it
// directly; BeforeFrame then sees done_ and answers false as well.
bool ScriptRunner::Fail(const ScriptCommand& c, const std::string& why) {
  failed_ = true;
  done_ = true;
  failure_ = "script line " + std::to_string(c.line) + " (" + c.name + "): " + why;
  Log::Error(failure_);
  return false;
}

// Commands that need no frame run one after another in a single call. With "expect-active A" and
// then "tap B", the check and the press share one call, and the release comes in the next.
bool ScriptRunner::BeforeFrame(float dt) {
  while (!done_) {
    // False from a handler means that this frame has its input. If that handler was also the last
    // command, done_ is set and the answer is already false.
    if (!Step(dt)) return !done_;
  }
  return false;
}

bool ScriptRunner::Step(float dt) {
  if (pc_ >= commands_.size()) {
    done_ = true;
    return false;
  }
  // Calls through the pointer to member in the row that Load chose.
  const ScriptCommand& c = commands_[pc_];
  return (this->*Commands()[c.kind].run)(c, dt);
}

// Moves on and clears the progress that the next handler expects to find at zero. The result true
// lets that command start in the same frame; handlers that have just queued input drop it and
// return false instead.
bool ScriptRunner::Next() {
  ++pc_;
  elapsed_ = 0;
  phase_ = 0;
  if (pc_ >= commands_.size()) done_ = true;
  return true;
}

namespace {
// Arguments were checked when the script was read, so these cannot fail here.
float Real(const std::string& s) {
  float f = 0;
  ParseFloat(s, f);
  return f;
}
// Reads args i and i + 1. The index is 1 for the touch commands, whose first argument is the
// finger, and 2 for the end point of a drag.
Vec2 PointAt(const ScriptCommand& c, std::size_t i) { return ScriptToScreen({Real(c.args[i]), Real(c.args[i + 1])}); }
}  // namespace

// The small tolerance covers rounding: frames of 0.01 s add up to about 0.99999998 after 100 of
// them, and "wait 1" would otherwise run one more. "wait 0" ends without a frame.
bool ScriptRunner::Wait(const ScriptCommand& c, float dt) {
  // The frames of the wait run between calls; the wait ends once enough frame time has gone by.
  if (elapsed_ + 1e-6 >= Real(c.args[0])) return Next();
  elapsed_ += dt;
  return false;
}

bool ScriptRunner::Frames(const ScriptCommand& c, float) {
  // The count is read on the first call only; reading it again on later calls would start it over.
  // "frames 2" returns false twice, and the third call goes on to the next command.
  if (phase_ == 0) {
    ParseWhole(c.args[0], framesLeft_);
    phase_ = 1;
  }
  if (framesLeft_ <= 0) return Next();
  --framesLeft_;
  return false;
}

// The object is looked up once, when the command starts, with no waiting for it to appear. A
// script that needs time for that puts a wait or frames before the tap.
bool ScriptRunner::Tap(const ScriptCommand& c, float) {
  if (phase_ == 0) {
    if (c.name == "tap") {
      SceneObject* o = FindActive(c.args[0]);
      if (!o) return Fail(c, "no active object named " + Shown(c.args[0]));
      auto centre = ScreenCenter(*o);
      if (!centre) return Fail(c, Shown(c.args[0]) + " has no place on the screen");
      // Kept for the release, which goes to the same point even if the object has moved or gone in
      // the meantime.
      from_ = *centre;
    } else {
      from_ = PointAt(c, 0);
    }
    Input::InjectPress(from_);
    phase_ = 1;
    return false;  // press this frame, release the next
  }
  Input::InjectRelease(from_);
  // Next's answer is dropped: the release needs a frame of its own before the next command may
  // act.
  Next();
  return false;
}

// Serves press, move and release; the last branch takes the name that is left.
bool ScriptRunner::Pointer(const ScriptCommand& c, float) {
  Vec2 p = PointAt(c, 0);
  if (c.name == "press")
    Input::InjectPress(p);
  else if (c.name == "move")
    Input::InjectMove(p);
  else
    Input::InjectRelease(p);
  Next();
  return false;  // one pointer event a frame
}

bool ScriptRunner::TouchPointer(const ScriptCommand& c, float) {
  long long id = 0;
  ParseWhole(c.args[0], id);
  const Vec2 p = PointAt(c, 1);
  // Fits an int, as CheckArg let through only 0 to kMaxPointerId.
  const int finger = static_cast<int>(id);
  if (c.name == "touch-press")
    Input::InjectTouchPress(finger, p);
  else if (c.name == "touch-move")
    Input::InjectTouchMove(finger, p);
  else
    Input::InjectTouchRelease(finger, p);
  Next();
  return false;  // one pointer event a frame
}

bool ScriptRunner::Wheel(const ScriptCommand& c, float) {
  const Vec2 p = PointAt(c, 0);
  // The pointer goes there first, as a real mouse is where it turns its wheel.
  Input::InjectMove(p);
  // Both events are queued in the same call, so the move and the wheel belong to one frame.
  Input::InjectWheel(p, static_cast<float>(Real(c.args[2])));
  Next();
  return false;
}

// Phase 0 presses, phase 1 moves once a frame, phase 2 releases. A drag of 0.05 s at 60 frames a
// second takes five calls: the press, moves at about 1/3, 2/3 and the end, and the release.
bool ScriptRunner::Drag(const ScriptCommand& c, float dt) {
  if (phase_ == 0) {
    from_ = PointAt(c, 0);
    to_ = PointAt(c, 2);
    duration_ = Real(c.args[4]);
    Input::InjectPress(from_);
    phase_ = 1;
    elapsed_ = 0;
    return false;
  }
  if (phase_ == 1) {
    elapsed_ += dt;
    // Capped at 1 so that a long frame does not carry the pointer past the end. A duration of 0
    // skips the division and gives a single move straight to the end point.
    float t = duration_ > 0 ? static_cast<float>(std::min(1.0, elapsed_ / duration_)) : 1.f;
    Input::InjectMove(Vec2::Lerp(from_, to_, t));
    // The release waits for the next call, so the last move gets its own frame first.
    if (t >= 1.f) phase_ = 2;
    return false;
  }
  Input::InjectRelease(to_);
  Next();
  return false;
}

// The argument is not read, because CheckArg accepts only "back", which is sent as the Escape key.
bool ScriptRunner::KeyPress(const ScriptCommand&, float) {
  Input::InjectKey(Key::Escape);
  Next();
  return false;
}

bool ScriptRunner::Screenshot(const ScriptCommand& c, float) {
  // The callback is tested first, as calling an empty std::function throws; without one the
  // command fails like a file that cannot be written.
  if (!screenshot || !screenshot(c.args[0])) return Fail(c, "cannot write " + Shown(c.args[0]));
  return Next();
}

bool ScriptRunner::DumpObjects(const ScriptCommand& c, float) {
  if (!Dump(c.args[0])) return Fail(c, "cannot write " + Shown(c.args[0]));
  // No input is queued, so the next command may follow in the same frame.
  return Next();
}

bool ScriptRunner::StoreSet(const ScriptCommand& c, float) {
  long long n = 0;
  // The same test as in CheckArg, so the cast gets only numbers that fit: 5 is stored as an
  // integer, 5.0 as text.
  if (LooksWhole(c.args[1]) && ParseWhole(c.args[1], n))
    Store::SetInt(c.args[0], static_cast<int>(n));
  else
    Store::SetString(c.args[0], c.args[1]);
  return Next();
}

bool ScriptRunner::ExpectStore(const ScriptCommand& c, float) {
  // Needed before the reads below: their defaults, 0 and the empty text, would let a missing key
  // pass for a stored one.
  if (!Store::HasKey(c.args[0])) return Fail(c, "key " + Shown(c.args[0]) + " is not stored");
  std::string got;
  // The form of the expected value decides how the key is read first: digits as an integer,
  // anything else as text.
  if (LooksWhole(c.args[1]))
    got = std::to_string(Store::GetInt(c.args[0], 0));
  else
    got = Store::GetString(c.args[0], "");
  // A string key holding digits compares as text.
  if (got != c.args[1] && Store::GetString(c.args[0], "") != c.args[1])
    return Fail(c, Shown(c.args[0]) + " is " + Shown(got) + ", expected " + Shown(c.args[1]));
  return Next();
}

bool ScriptRunner::ExpectText(const ScriptCommand& c, float) {
  SceneObject* o = FindActive(c.args[0]);
  if (!o) return Fail(c, "no active object named " + Shown(c.args[0]));
  const std::string* t = TextOf(*o);
  if (!t) return Fail(c, Shown(c.args[0]) + " shows no text");
  // The whole texts are compared, with case and blanks, but the message cuts both to 60 bytes, so
  // two long texts that differ late can look alike in it.
  if (*t != c.args[1]) return Fail(c, Shown(c.args[0]) + " shows " + Shown(*t) + ", expected " + Shown(c.args[1]));
  return Next();
}

bool ScriptRunner::ExpectActive(const ScriptCommand& c, float) {
  // One search serves both commands. An inactive object and a missing one give the same null, and
  // the check is made once, at the moment the command runs.
  bool active = FindActive(c.args[0]) != nullptr;
  if (c.name == "expect-active" && !active) return Fail(c, Shown(c.args[0]) + " is not active");
  if (c.name == "expect-inactive" && active) return Fail(c, Shown(c.args[0]) + " is active");
  return Next();
}

}  // namespace engine

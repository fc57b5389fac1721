// The device stand-ins' flag values (--permissions, --camera, --share-apps): any text is refused with
// a reason or taken whole. Two lines: the first is applied to every parser, then the second; a
// refused second line must leave what the first set, and an accepted one read again changes nothing.
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/device/CameraCapture.hpp"
#include "engine/device/MediaServices.hpp"
#include "fuzz/FuzzSupport.hpp"

namespace {

using engine::CameraCapture;
using engine::Permissions;
using engine::ShareTargets;

struct State {
  std::array<bool, 3> granted{};
  std::size_t cameras = 0;
  int rotation = 0;
  std::string folder;
  std::vector<bool> installed;  // for each name asked about
  bool operator==(const State&) const = default;
};

// Names the share targets could be asked about: the words of both lines, and one nobody names.
std::vector<std::string> Names(const std::string& a, const std::string& b) {
  std::vector<std::string> names{"twitter", "instagram", "\x01unnamed"};
  for (const std::string* s : {&a, &b}) {
    std::string word;
    for (char c : *s + "+") {
      if (c == '+' || c == ',') {
        if (!word.empty()) names.push_back(word);
        word.clear();
      } else {
        word += c;
      }
    }
  }
  return names;
}

State Read(const std::vector<std::string>& names) {
  State s;
  for (int k = 0; k < 3; ++k) s.granted[k] = Permissions::Has(static_cast<Permissions::Kind>(k));
  s.cameras = CameraCapture::devices().size();
  s.rotation = CameraCapture::rotationSetting();
  s.folder = CameraCapture::folderSetting();
  for (const std::string& n : names) s.installed.push_back(ShareTargets::Installed(n));
  return s;
}

// Each parser in turn; true for those that took the text.
std::array<bool, 3> Apply(const std::string& spec) {
  return {Permissions::Parse(spec).empty(), CameraCapture::Configure(spec).empty(),
          ShareTargets::SetInstalled(spec).empty()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  hubfuzz::Quiet();
  const std::string text(hubfuzz::Text(data, size));
  const std::size_t nl = text.find('\n');
  const std::string first = text.substr(0, nl), second = nl == std::string::npos ? "" : text.substr(nl + 1);
  Permissions::Reset();
  CameraCapture::Reset();
  ShareTargets::Reset();
  const auto names = Names(first, second);
  Apply(first);
  const State before = Read(names);
  const auto took = Apply(second);
  const State after = Read(names);
  // Parsers are separate: compare the part each one owns.
  if (!took[0] && after.granted != before.granted) std::abort();
  if (!took[1] &&
      (after.cameras != before.cameras || after.rotation != before.rotation || after.folder != before.folder))
    std::abort();
  if (!took[2] && after.installed != before.installed) std::abort();
  if (after.cameras > 8 || after.rotation < 0 || after.rotation >= 360) std::abort();
  // Taken again, an accepted text is where it already is.
  const auto again = Apply(second);
  if (again != took || Read(names) != after) std::abort();
  Permissions::Reset();  // the record of what was asked grows with every read
  return 0;
}

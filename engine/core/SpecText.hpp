#pragma once
// The small grammar of the flag values that hold several settings, e.g. `--ads fill=0.5,delay=1` or
// `--share-apps twitter+instagram`. Read strictly: a text is taken whole or refused with a reason,
// never half-read, so a typing slip cannot pass as a setting nobody asked for.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::SpecText {

struct Setting {
  std::string key, value;
};

// "key=value,key=value": no empty item, every item a key, '=' and a value, each key once. An empty
// text is no settings. Answers none and a reason in `why` for anything else.
std::optional<std::vector<Setting>> Settings(std::string_view spec, std::string& why);

// "a+b+c" (joined by `sep`): no empty part and none twice. Answers none and a reason in `why`.
std::optional<std::vector<std::string>> Parts(std::string_view list, char sep, std::string& why);

// A plain decimal: digits, or digits, a point and digits ("0", "12", "0.25"). No sign, exponent,
// "inf", "nan" or blank; at most 16 characters, so it reads exactly enough for a setting.
bool PlainDecimal(std::string_view text, double& out);

}  // namespace engine::SpecText

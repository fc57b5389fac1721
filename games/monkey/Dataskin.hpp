#pragma once
// The monkey skins: the data asset "monkey/Dataskin" lists one record per skin index, each with
// its skeleton data (a clip file with the animations "sad low", "happy low" and "swing"), the skin
// variants inside it (each monkey picks one at random) and the names of its three animations.
#include <string>
#include <string_view>
#include <vector>

#include "games/monkey/rules/MonkeyLevel.hpp"

namespace Quorvale::Monkey {

class Dataskin {
 public:
  struct Skin {
    std::string id;                  // the skin's name in the data
    std::string data;                // its clip file ("monkey/skins/monkey_0.anim")
    std::vector<std::string> skins;  // variants inside the clip file
    std::string idle = "sad low";    // while waiting
    std::string win = "happy low";   // after the rescue
    std::string swing = "swing";     // while sliding on the rope
  };
  std::vector<Skin> skins;

  // The asset's text read whole: every record needs its id, its data and at least one variant.
  static ReadResult<Dataskin> Read(std::string_view text);
  // The entry at `id` when it is one of the table's, else entry 0 (a negative index too); none for
  // an empty table.
  const Skin* GetSkinById(int id) const;
};

}  // namespace Quorvale::Monkey

#pragma once
// The table of sound recipes. Each recipes_<group>.cpp adds its own with a static
// RecipeRegistrar, so a game's sounds live in its own file and no central list is edited.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/sfxgen/Synth.hpp"

namespace sfx {

struct Recipe {
  std::string group;  // the folder below the output folder: "hub", "sortball" ...
  std::string name;   // the file name without ".wav"
  std::function<Sound(int rate)> build;
  int rate = 44100;   // 22050 keeps long music small
  float peak = 0.7f;  // the loudest sample after normalising, 0..1 (0.7 is about -3 dBFS)

  // "hub/click": also the file's path below the output folder, without ".wav".
  std::string FullName() const { return group + "/" + name; }
};

class RecipeRegistrar {
 public:
  explicit RecipeRegistrar(Recipe recipe);
};

// Every registered recipe, ordered by full name.
std::vector<const Recipe*> AllRecipes();

// The recipes that the words pick: a full name ("hub/click"), a group ("hub") or a bare name
// ("click") when only one group has it. An empty list picks all. A word that picks nothing or
// more than one bare name is put into `unknown`.
std::vector<const Recipe*> SelectRecipes(std::span<const std::string> words, std::vector<std::string>* unknown);

// Builds the sound and finishes it: DC removed, edges faded (one-shots), normalised to `peak`.
Sound Render(const Recipe& recipe);

}  // namespace sfx

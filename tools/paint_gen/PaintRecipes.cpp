/*
 * Holds the two fixed tables that drive the picture generator: the categories and the recipes
 * drawn for them. Recipes name their category by position in the first table, so the two must be
 * changed together. Each table is built on the first call and then handed out by reference, which
 * lets Generate keep pointers to single recipes.
 */
#include "tools/paint_gen/PaintGenerator.hpp"

namespace Quorvale::PixelArt::PaintGen {

// Order is meaning here: the position is what Recipe::category and Recipe::alsoIn hold, and also
// the order of the lists in categories.json. Putting a category anywhere but at the end shifts the
// later ones and calls for renumbering their recipes. The colour is used only by recipes with
// backdrop set.
const std::vector<CategoryDef>& Categories() {
  static const std::vector<CategoryDef> c = {
      {"Animals", "paint/art/tab_animals_on", "paint/art/tab_animals_off", {0.62f, 0.85f, 0.95f}},
      {"Food", "paint/art/tab_food_on", "paint/art/tab_food_off", {0.98f, 0.9f, 0.62f}},
      {"Nature", "paint/art/tab_nature_on", "paint/art/tab_nature_off", {0.75f, 0.93f, 0.7f}},
      {"Travel", "paint/art/tab_travel_on", "paint/art/tab_travel_off", {0.8f, 0.78f, 0.98f}},
      {"Things", "paint/art/tab_things_on", "paint/art/tab_things_off", {0.98f, 0.75f, 0.82f}},
  };
  return c;
}

// Size and palette rise along each category; a few pictures cost coins (never a category's first
// three), a few pay an award, one per category has no blank cells. Pictures too small to read by
// their mean colours are sampled sharp on a larger grid; a redrawn picture takes a new grid, so a
// player's progress of the old one is refused rather than read onto it.
const std::vector<Recipe>& Recipes() {
  // Values follow Recipe's field order, and a row that stops after alsoIn leaves sharp false. The
  // turtle row reads: category 0, 36 cells a side, at most 10 colours, price 0, award 0, blanks
  // allowed, listed in category 2 as well. An id must be unique because it names the output file,
  // and a second use would replace the first picture's text. Row order decides only between
  // pictures of equal size and equal final palette within a category.
  static const std::vector<Recipe> r = {
      {"cat", 0x1F431, 0, 24, 6, 0, 0, false, -1, true},     {"frog", 0x1F438, 0, 20, 4, 0, 0, false, -1},
      {"rabbit", 0x1F430, 0, 24, 5, 0, 0, false, -1},        {"penguin", 0x1F427, 0, 28, 6, 0, 25, false, -1},
      {"fox", 0x1F98A, 0, 32, 8, 100, 0, false, -1},         {"turtle", 0x1F422, 0, 36, 10, 0, 0, false, 2},
      {"panda", 0x1F43C, 0, 40, 12, 0, 50, true, -1},        {"lion", 0x1F981, 0, 44, 14, 0, 0, false, -1},
      {"tiger", 0x1F42F, 0, 48, 16, 200, 0, false, -1},      {"owl", 0x1F989, 0, 56, 20, 0, 100, false, -1},
      {"octopus", 0x1F419, 0, 64, 24, 0, 0, false, -1},

      {"apple", 0x1F34E, 1, 16, 3, 0, 0, false, -1},         {"banana", 0x1F34C, 1, 20, 4, 0, 0, false, -1},
      {"cherries", 0x1F352, 1, 24, 5, 0, 0, false, 2},       {"strawberry", 0x1F353, 1, 28, 6, 0, 0, false, -1},
      {"watermelon", 0x1F349, 1, 32, 8, 0, 40, false, -1},   {"grapes", 0x1F347, 1, 36, 10, 150, 0, false, -1},
      {"doughnut", 0x1F369, 1, 40, 12, 0, 0, true, -1},      {"pizza", 0x1F355, 1, 44, 14, 0, 0, false, -1},
      {"burger", 0x1F354, 1, 48, 16, 0, 0, false, -1},       {"cake", 0x1F370, 1, 56, 20, 300, 0, false, -1},
      {"icecream", 0x1F366, 1, 64, 24, 0, 0, false, -1},

      {"clover", 0x1F340, 2, 16, 3, 0, 0, false, -1},        {"tulip", 0x1F337, 2, 20, 4, 0, 0, false, -1},
      {"cactus", 0x1F335, 2, 24, 5, 0, 0, false, -1},        {"mushroom", 0x1F344, 2, 28, 6, 0, 0, false, -1},
      {"maple", 0x1F341, 2, 32, 8, 0, 0, true, -1},          {"tree", 0x1F332, 2, 36, 10, 120, 0, false, -1},
      {"hibiscus", 0x1F33A, 2, 40, 12, 0, 0, false, -1},     {"sunflower", 0x1F33B, 2, 44, 14, 0, 60, false, -1},
      {"rainbow", 0x1F308, 2, 48, 16, 0, 0, false, -1},      {"volcano", 0x1F30B, 2, 56, 20, 250, 0, false, -1},
      {"earth", 0x1F30D, 2, 64, 24, 0, 0, false, -1},

      {"car", 0x1F697, 3, 16, 4, 0, 0, false, -1},           {"bicycle", 0x1F6B2, 3, 20, 4, 0, 0, false, -1},
      {"house", 0x1F3E0, 3, 24, 5, 0, 0, false, -1},         {"ship", 0x1F6A2, 3, 28, 6, 0, 0, false, -1},
      {"rocket", 0x1F680, 3, 32, 8, 0, 75, false, -1},       {"airplane", 0x2708, 3, 36, 10, 0, 0, true, -1},
      {"helicopter", 0x1F681, 3, 40, 12, 180, 0, false, -1}, {"train", 0x1F682, 3, 44, 14, 0, 0, false, -1},
      {"bus", 0x1F68C, 3, 48, 16, 0, 0, false, -1},          {"ferriswheel", 0x1F3A1, 3, 56, 20, 0, 0, false, -1},
      {"castle", 0x1F3F0, 3, 64, 24, 280, 0, false, -1},

      {"balloon", 0x1F388, 4, 28, 5, 0, 0, false, -1, true}, {"gift", 0x1F381, 4, 24, 4, 0, 0, false, -1, true},
      {"bulb", 0x1F4A1, 4, 24, 5, 0, 0, false, -1},          {"crown", 0x1F451, 4, 28, 6, 0, 30, false, 3},
      {"gem", 0x1F48E, 4, 32, 8, 0, 0, false, -1},           {"trophy", 0x1F3C6, 4, 36, 10, 0, 0, true, -1},
      {"guitar", 0x1F3B8, 4, 40, 12, 160, 0, false, -1},     {"palette", 0x1F3A8, 4, 48, 16, 0, 0, false, -1},
      {"teddy", 0x1F9F8, 4, 56, 20, 0, 90, false, -1},       {"gamepad", 0x1F3AE, 4, 64, 24, 0, 0, false, -1},
  };
  return r;
}

}  // namespace Quorvale::PixelArt::PaintGen

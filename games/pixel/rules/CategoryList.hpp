#pragma once
// paint/categories.json: {"categories":[{displayName, onSprite, offSprite, pictureFiles}]}. A pure
// reader: an entry that is not well formed is left out with its reason.
#include <string>
#include <string_view>
#include <vector>

namespace Quorvale::PixelArt {

struct CategoryEntry {
  std::string displayName, onSprite, offSprite;
  std::vector<std::string> pictureFiles;
};

struct CategoryParse {
  std::vector<CategoryEntry> categories;
  std::vector<std::string> errors;  // one per entry left out, or one for a file that is not a list
};

CategoryParse ParseCategories(std::string_view text);

}  // namespace Quorvale::PixelArt

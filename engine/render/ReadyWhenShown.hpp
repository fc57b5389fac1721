#pragma once
// An object the warm-up leaves out while it is inactive inside a closed panel: a page of a tab switcher,
// shown only once its tab is chosen. The screen's other pages are not made ready with it (a shop of six
// pages of pictures held for the one that opens); a page's pictures are made when it first shows.
#include <string>

#include "engine/core/Component.hpp"

namespace engine {

class ReadyWhenShown : public Component {
 public:
  std::string TypeName() const override { return "ReadyWhenShown"; }
};

}  // namespace engine

#pragma once
// An interface object whose pictures, once a warm-up has made them ready, stay ready for the whole run:
// a loading overlay that covers every way into and back from a game, whose first frame must only draw.
// Its sprites must stay loaded too (the copies belong to the pictures they were made from).
#include <string>

#include "engine/core/Component.hpp"

namespace engine {

class KeptReady : public Component {
 public:
  std::string TypeName() const override { return "KeptReady"; }
};

}  // namespace engine

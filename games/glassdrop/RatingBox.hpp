#pragma once
// The menu's rate box: "rate now" opens the app's store page and remembers the answer under
// "GM RATE"; "later" closes it. It always closes by shrinking, then stands ready at full size.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Button;
}  // namespace engine

namespace Quorvale::Shardrop {

class RatingBox : public engine::Behaviour {
 public:
  static constexpr const char* kRateKey = "GM RATE";
  std::vector<engine::Ref<engine::Button>> listButtons;
  std::string starGood = "Shardrop/art/star_on";
  std::string starBad = "Shardrop/art/star_off";
  engine::Ref<engine::Button> Submit;

  void CancelRating();
  void Submiting();
  void ClickStar(int) {}
  std::string TypeName() const override { return "Shardrop.RatingBox"; }

 private:
  void Shrink();
};

}  // namespace Quorvale::Shardrop

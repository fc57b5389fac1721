/*
 * Enabling starts a wait that ends by hiding the object; disabling stops it, so no old wait cuts a
 * later showing short.
 */
#include "games/dotpath/ActiveFalseOthers.hpp"

#include "engine/core/SceneObject.hpp"

namespace Trazel {
using namespace engine;

void ActiveFalseOthers::OnEnable() { Run(HideLater()); }

void ActiveFalseOthers::OnDisable() { StopAllSequences(); }

Sequence ActiveFalseOthers::HideLater() {
  co_await Wait{duration};
  object().SetActive(false);
}

}  // namespace Trazel

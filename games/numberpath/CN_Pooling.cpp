/*
 * Lends cells in list order and builds one when the list runs out; RePool hides them all and
 * rewinds, and GetPoint leaves showing a reused cell to its caller.
 */
#include "games/numberpath/CN_Pooling.hpp"

#include "engine/core/SceneObject.hpp"
#include "games/numberpath/CN_Point.hpp"

namespace Quorvale::ChainsNumber {

CN_Point* CN_Pooling::GetPoint() {
  if (index >= listPo.size()) {
    if (!pointPrefabs) return nullptr;
    listPo.push_back(&pointPrefabs(object()));
  }
  return listPo[index++];
}

void CN_Pooling::RePool() {
  index = 0;
  for (CN_Point* p : listPo) p->object().SetActive(false);
}

}  // namespace Quorvale::ChainsNumber

#pragma once
// Settings of the running level, shared by the board's components.
#include <cstdint>

namespace Quorvale::ChainsNumber {

struct CONFIG {
  static inline int32_t WITDH = 0;  // columns
  static inline int32_t HEIGHT = 0;
  static inline int32_t SizeOfOneUnit = 0;
  static inline bool isInTutorial = false;  // guided mode: only the solution's next cell may follow
  static void Reset() {
    WITDH = HEIGHT = SizeOfOneUnit = 0;
    isInTutorial = false;
  }
};

}  // namespace Quorvale::ChainsNumber

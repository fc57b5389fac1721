#pragma once
// Settings of the running level that the car operations read; the level set-up copies them from the
// game manager.
#include <cstdint>

namespace Quorvale::Unblock {

struct CONFIG {
  static inline float sizeOfOneUnit = 0.f;
  static inline int32_t WIDTH = 0;
  static inline int32_t HEIGHT = 0;
  static inline bool isInTutorial = false;

  static void Reset() {
    sizeOfOneUnit = 0.f;
    WIDTH = HEIGHT = 0;
    isInTutorial = false;
  }
};

}  // namespace Quorvale::Unblock

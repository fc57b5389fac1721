#pragma once
// The colour quantiser: colours snapped to a 16-step grid, one entry per distinct colour, then the two
// closest entries merged into their pixel-weighted mean until the palette is small enough and no two
// entries are closer than MinPaletteDiff. Runs on a worker thread.
//
// Entries live in slots (a new entry takes the slot freed last); each keeps only its nearest partner,
// with ties going to the pair made last, which picks the same pairs, in the same order, as keeping
// every entry's full sorted list of distances.
#include <cstdint>
#include <vector>

#include "games/pixel/rules/PaletteItem.hpp"
#include "games/pixel/rules/Worker.hpp"

namespace Quorvale::PixelArt {

class CreatePictureWorker : public Worker {
 public:
  ~CreatePictureWorker() override { StopAndJoin(); }

  std::vector<Rgb> InTexture;  // entry x + y * InTextureWidth
  int32_t InTextureWidth = 0, InTextureHeight = 0;
  int32_t MaxPaletteSize = 50;
  float MinPaletteDiff = 0.1f;
  std::vector<PaletteItem> OutPaletteItems;

  // The quantisation itself, on the calling thread.
  static std::vector<PaletteItem> Quantise(const std::vector<Rgb>& pixels, int width, int height, int maxPaletteSize,
                                           float minPaletteDiff);
  static Rgb Snap(Rgb c);

 protected:
  void Begin() override {}
  void DoWork() override;
};

}  // namespace Quorvale::PixelArt

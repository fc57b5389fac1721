#pragma once
// Colour distances (RGB and the game's Lab-like scale) and the picture-file writer.
#include <cstdint>
#include <string>
#include <vector>

#include "games/pixel/rules/PaletteItem.hpp"
#include "games/pixel/rules/PictureInformation.hpp"

namespace Quorvale::PixelArt::TextureUtilities {

float GetColorDiff2(const Rgb& a, const Rgb& b);
// XYZ stays on 0..1 against a white of 95.047, 100, 108.883, so white lands near L 9.
void RGBToLAB(const Rgb& c, float& l, float& a, float& b);
float GetColorDiff(const Rgb& a, const Rgb& b);
// At most seven significant digits, a point as separator, 1.0 as "1".
std::string FormatFloat(float v);

// The file text for a palette of items (cells given per item); blankItemIndex's cells are written -1
// and its colour left out. Pure: writing the text to disk is the caller's.
std::string PictureFileText(const std::string& id, int xPixels, int yPixels, const std::vector<PaletteItem>& palette,
                            int blankItemIndex, bool isLevelLocked, int32_t unlockAmount, bool awardOnCompletion,
                            int32_t awardAmount);
// The text above written atomically to "<folder>/<filename or id>.csv", folder created; returns the
// text, or empty when the file could not be written.
std::string ExportTextureToFile(const std::string& id, int xPixels, int yPixels,
                                const std::vector<PaletteItem>& palette, const std::string& outputFolderPath,
                                const std::string& filename, int blankItemIndex, bool isLevelLocked,
                                int32_t unlockAmount, bool awardOnCompletion, int32_t awardAmount);

}  // namespace Quorvale::PixelArt::TextureUtilities

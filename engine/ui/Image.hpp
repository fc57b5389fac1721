#pragma once
#include <string>
#include <vector>

#include "engine/render/Sprite.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  SpriteRef sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1.f;
  bool fillClockwise = true;
  bool preserveAspect = false;
  float pixelsPerUnitMultiplier = 1.f;
  // Pointer events only where the sprite's alpha is at least this (0: the whole rectangle).
  float alphaHitTestMinimumThreshold = 0.f;

  // Sprites the game shows here instead later (a star earned, a face that changes): the warm-up makes
  // them ready as this image draws them, so that the swap rasterises nothing.
  std::vector<SpriteRef> shownLater;

  void SetSprite(const std::string& path) { sprite = Sprites::Load(path); }
  void ShowsLater(const std::string& path) { shownLater.push_back(Sprites::Load(path)); }
  void SetNativeSize();
  void DrawUI(const UIDrawContext& ctx) override;
  bool HitTest(Vec2 screenPoint) const override;
  // Whether it draws opaque pixels over the whole screen now (a loading screen's backdrop), faded by
  // `alpha` from the groups above it.
  bool CoversScreen(float alpha) const;
  Vec2 PreferredSize() const override;
  float fillAmountForDump() const override { return type == Type::Filled ? fillAmount : -1.f; }

 private:
  Rect DrawRect() const;
  void DrawRadial(const Sprite& sp, const Rect& r, Color c) const;
};

}  // namespace engine

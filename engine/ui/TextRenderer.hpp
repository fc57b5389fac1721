#pragma once
// Text drawn in the world, beside sprites and sorted with them: one line centred on the object's
// position, `height` world units tall at scale 1 (the object's scale applies, so it pulses with it).
//   auto& label = cell.AddComponent<TextRenderer>();
//   label.text = "12"; label.height = 1.2f; label.sortingOrder = 5;
#include <memory>
#include <string>

#include "engine/render/Renderable.hpp"
#include "engine/render/Texture2D.hpp"

namespace engine {

class TextRenderer : public Renderable {
 public:
  std::string text;
  std::string font;  // empty: the interface's default font
  float height = 1.f;
  Color color = Color::White();
  Color outlineColor = Color::Clear();

  void Render(const RenderContext& ctx) override;
  // The box the text covers, from the glyphs' aspect once drawn (square per character before).
  Rect bounds() const override;

 private:
  struct Cache {
    std::string key;
    std::shared_ptr<Texture2D> texture;
  };
  Cache cache_;
  float aspect_ = 0.6f;  // width / height of the last rendered line, per character count
  float lineBox_ = 1.f;  // the last rendered line's height over its font size
};

}  // namespace engine

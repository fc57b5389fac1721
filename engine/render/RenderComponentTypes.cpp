// The renderer's components as level templates name them ("sprite" in a template is a SpriteRenderer).
#include "engine/render/RenderComponentTypes.hpp"

#include <nlohmann/json.hpp>

#include "engine/data/ComponentRegistry.hpp"
#include "engine/data/TemplateContext.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {

// Hands the component registry one callback that describes SpriteRenderer: the names of two enums'
// values, then the keys a template may set, tied to fields, setters or a reader.
void RegisterRenderComponentTypes() {
  ComponentRegistry::AddDefaults([] {
    ComponentRegistry::RegisterEnum<SpriteDrawMode>(
        {{"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}});
    ComponentRegistry::RegisterEnum<SpriteMaterial>(
        {{"Default", SpriteMaterial::Default}, {"Greyscale", SpriteMaterial::Greyscale}});
    // Setter keys go through a method: sortingLayer takes a name, which becomes an order index at
    // that moment, so a layer not yet declared sorts as "Default".
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer")
        .Setter("path", &SpriteRenderer::SetSprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("size", &SpriteRenderer::size)
        .Field("material", &SpriteRenderer::material)
        .Custom("sortingOrder",
                [](SpriteRenderer& r, const Json& j, TemplateContext& ctx) -> std::string {
                  // Goes by the JSON type, not the value: 3 passes, while 3.0 and true are
                  // refused.
                  if (!j.is_number_integer()) return "expected a whole number";
                  // decltype keeps the codec matched to the field's type.
                  return FieldCodec<decltype(r.sortingOrder)>::Read(j, r.sortingOrder, ctx);
                })
        .Setter("sortingLayer", &SpriteRenderer::SetSortingLayerName);
  });
}

}  // namespace engine

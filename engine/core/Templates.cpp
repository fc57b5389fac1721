#include "engine/core/Templates.hpp"

#include <map>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TemplateRefusal.hpp"

namespace engine {
namespace {
struct Registry {
  std::map<std::string, Template> templates;
  std::vector<Templates::Provider> providers;
};
Registry& Reg() {
  static Registry r;
  return r;
}
}  // namespace

void Templates::Register(const std::string& path, TemplateBuilder builder) {
  Reg().templates[path] = Template{path, std::move(builder)};
}

bool Templates::Has(const std::string& path) { return Find(path) != nullptr; }

void Templates::Unregister(const std::string& path) { Reg().templates.erase(path); }

void Templates::AddProvider(Provider provider) { Reg().providers.push_back(std::move(provider)); }

std::vector<std::string> Templates::RegisteredPaths() {
  std::vector<std::string> out;
  for (auto& [k, v] : Reg().templates) out.push_back(k);
  return out;
}

void Templates::Reset() {
  Reg().templates.clear();
  Reg().providers.clear();
}

const Template* Templates::Find(const std::string& path) {
  auto it = Reg().templates.find(path);
  if (it != Reg().templates.end()) return &it->second;
  for (auto& p : Reg().providers)
    if (const Template* t = p(path)) return t;
  return nullptr;
}

const Template* Resources::Load(const std::string& path) {
  const Template* t = Templates::Find(path);
  if (!t) Log::Error("Template not found: \"" + path + "\"");
  return t;
}

namespace {
bool gBuildRefused = false;
}  // namespace

void RefuseTemplateBuild() { gBuildRefused = true; }

std::unique_ptr<SceneObject> BuildDetached(const Template* tmpl) {
  if (!tmpl) return nullptr;
  auto root = std::make_unique<SceneObject>(tmpl->path);
  // Objects made from a template are named after its last path part, like files.
  auto slash = tmpl->path.rfind('/');
  root->SetName(slash == std::string::npos ? tmpl->path : tmpl->path.substr(slash + 1));
  const bool outer = gBuildRefused;
  gBuildRefused = false;
  if (tmpl->builder) tmpl->builder(*root);
  const bool refused = gBuildRefused;
  gBuildRefused = outer;
  if (refused) return nullptr;  // the builder has said why
  return root;
}

SceneObject& AttachToScene(std::unique_ptr<SceneObject> object, Transform* parent) {
  if (!parent) return SceneManager::Active().Adopt(std::move(object));
  SceneObject& ref = *object;
  SceneObject& p = parent->object();
  ref.parent_ = &p;
  Transform::NoteLinkChange();
  SceneObject::NoteTreeChange();
  const_cast<std::vector<std::unique_ptr<SceneObject>>&>(p.children()).push_back(std::move(object));
  ref.SetSceneRecursive(p.scene());
  if (ref.scene() && ref.activeInHierarchy()) ref.ActivateTree();
  return ref;
}

SceneObject* Instantiate(const Template* tmpl, Transform* parent) {
  auto obj = BuildDetached(tmpl);
  if (!obj) return nullptr;
  return &AttachToScene(std::move(obj), parent);
}

SceneObject* Instantiate(const Template* tmpl, Vec3 position, float rotation, Transform* parent) {
  auto obj = BuildDetached(tmpl);
  if (!obj) return nullptr;
  SceneObject& ref = *obj;
  // Placed in world space before its lifecycle runs, so that Awake already sees its pose. It is
  // held inactive while it goes in, so that the world pose is worked out under its real parent
  // (rotation, mirroring, z, the parent's rectangle for interface objects).
  bool active = ref.activeSelf();
  ref.SetActive(false);
  AttachToScene(std::move(obj), parent);
  ref.transform().SetPosition(position);
  ref.transform().SetRotation(rotation);
  ref.SetActive(active);
  return &ref;
}

}  // namespace engine

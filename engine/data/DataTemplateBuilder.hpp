#pragma once
// Engine-internal: applying template JSON to objects (see the format in TemplateLoader.hpp).
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/TemplateContext.hpp"

namespace engine {

class Component;
struct FieldInfo;

// Where a parsed data file lives, shared by the loader's cache and the builders.
struct TemplateFile {
  std::string path;   // resource path
  std::string label;  // for errors: "Pin/Level/Level 1.json"
  std::shared_ptr<const Json> tree;
};

class DataTemplateBuilder {
 public:
  // The most objects one build may create, templates it uses included: far above any level, low
  // enough that a hostile file cannot stall the game with bodies.
  static constexpr int kMaxObjects = 1500;
  // The longest chain of templates built inside each other.
  static constexpr int kMaxIncludeDepth = 16;
  // The most physics bodies one build may create: packed bodies cost far more a step than other
  // objects (shipped levels hold at most 42).
  static constexpr int kMaxBodies = 300;
  // The most bodies the physics world may hold when a data template is made into it, at any time:
  // objects made at run time from a level's data (bursts, chain links) are bounded as well.
  static constexpr std::size_t kMaxWorldBodies = 2000;
  // The most entries of one object's "colliders", "joints" or "components" (shipped: 2), and of a
  // field's list, such as waypoints or points (shipped: 6).
  static constexpr std::size_t kMaxListEntries = 64;
  static constexpr std::size_t kMaxFieldEntries = 256;

  DataTemplateBuilder(std::vector<std::string>* errors, bool logErrors) : errors_(errors), log_(logErrors) {}
  // Builds a whole file onto `root` (root's name is kept unless the file names it).
  void BuildFile(const TemplateFile& file, SceneObject& root);
  // Whether the build went past one of the bounds above: what was built is not the file. The
  // first such error, with the file, the object and the bound.
  bool pastBounds() const { return pastBounds_; }
  const std::string& boundPassed() const { return boundPassed_; }

 private:
  struct Deferred {
    std::weak_ptr<void> life;
    Component* component;
    const FieldInfo* field;
    Json value;
    std::string objectPath;
    std::string fieldLabel;
  };
  struct FileState {
    const TemplateFile* file;
    SceneObject* root;
    std::vector<Deferred> deferred;
  };

  void ApplyNode(const Json& node, SceneObject& object, FileState& fs, const std::string& objectPath,
                 bool allowTemplate);
  void ApplyTransform(const Json& t, SceneObject& object, TemplateContext& ctx);
  void ApplyComponentList(const Json& list, const char* key, SceneObject& object, FileState& fs,
                          const std::string& objectPath);
  void ApplyComponent(const Json& entry, const std::string& typeName, int ordinal, const std::string& label,
                      SceneObject& object, FileState& fs, const std::string& objectPath);
  void CreateChild(const Json& node, SceneObject& parent, FileState& fs, const std::string& parentPath, int index);
  TemplateContext Context(FileState& fs, const std::string& objectPath) const;
  void PastBound(TemplateContext& ctx, const std::string& field, const std::string& message);

  std::vector<std::string>* errors_;
  bool log_;
  std::vector<std::string> stack_;  // the files being built, to refuse a template that includes itself
  int objects_ = 0;                 // created so far by this build
  bool refusedObjects_ = false;     // the limit was reported
  int bodies_ = 0;
  bool refusedBodies_ = false;
  bool pastBounds_ = false;
  std::string boundPassed_;
};

}  // namespace engine

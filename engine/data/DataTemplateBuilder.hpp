#pragma once
// Engine-internal: applying template JSON to objects (see the format in TemplateLoader.hpp).
#include <memory>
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

  DataTemplateBuilder(std::vector<std::string>* errors, bool logErrors) : errors_(errors), log_(logErrors) {}
  // Builds a whole file onto `root` (root's name is kept unless the file names it).
  void BuildFile(const TemplateFile& file, SceneObject& root);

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

  std::vector<std::string>* errors_;
  bool log_;
  std::vector<std::string> stack_;  // the files being built, to refuse a template that includes itself
  int objects_ = 0;                 // created so far by this build
  bool refusedObjects_ = false;     // the limit was reported
};

}  // namespace engine

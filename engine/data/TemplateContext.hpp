#pragma once
// The state of one template build: where errors are reported, and how references by path resolve.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
using Json = nlohmann::ordered_json;

class TemplateContext {
 public:
  // The file being read, as shown in errors ("Pin/Level/Level 1.json").
  std::string file;
  // The object whose entries are being applied, "Level 1/Pins/Pin 3".
  std::string objectPath;
  // References by path resolve against this root: "" or "." is the root, "A/B" a descendant.
  SceneObject* root = nullptr;
  std::vector<std::string>* errors = nullptr;
  bool logErrors = true;

  void Error(const std::string& field, const std::string& message);
  // The object at a path below root, or none (and an error naming `field`).
  SceneObject* Resolve(const std::string& path, const std::string& field);
  // The text of a JSON value's type, for messages.
  static std::string KindOf(const Json& value);
};

}  // namespace engine

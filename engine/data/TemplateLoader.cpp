/*
 * Turns JSON resource files into templates and builds scene objects from them. Find parses a file
 * once, keeps the tree in a process-wide cache and hands out a Template whose build function
 * returns to that cache by path. BuildStrict starts from the same Template but runs its own
 * builder, so that it can collect the errors and discard a partial result. Check and BuildFromText
 * parse a tree of their own and do not store it. Pointers from Find and DataTemplateFile point
 * into the cache and end with ClearCache.
 */
#include "engine/data/TemplateLoader.hpp"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/RegularFile.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TemplateRefusal.hpp"
#include "engine/core/Templates.hpp"
#include "engine/data/DataTemplateBuilder.hpp"
#include "engine/data/FieldCodec.hpp"
#include "engine/json/JsonText.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The parsed file and the template made from it live in one map node, so they come and go
// together.
struct Entry {
  TemplateFile file;
  Template tmpl;
};

// A path is in entries or in problems, not in both. byTemplate points into the nodes of entries,
// which a std::map does not move when others are added.
struct Cache {
  std::map<std::string, Entry> entries;         // readable files, by resource path
  std::map<std::string, std::string> problems;  // unreadable ones, and why
  std::map<const Template*, const Entry*> byTemplate;
};

// Built on first use, so it is ready even for a call made while other static objects are still
// being set up.
Cache& C() {
  static Cache c;
  return c;
}

std::string LabelOf(const fs::path& file) {
  std::error_code ec;
  fs::path rel = fs::relative(file, Paths::ResourceDir(), ec);
  // The label is relative to the resource folder, as in "Pin/Level/Level 1.json". A file outside
  // it would start with "..", and then the full path is shown.
  return (ec || rel.empty() || rel.native().rfind("..", 0) == 0) ? file.string() : rel.generic_string();
}

// Reads and parses a template file; answers the tree, or none and `problem`.
std::shared_ptr<const Json> ReadTree(const std::string& path, std::string& label, std::string& problem) {
  std::optional<fs::path> file = Paths::FindResource(path, {".json"});
  if (!file) {
    label = path + ".json";
    problem = "no template '" + path + "' (no file resources/" + path + ".json)";
    return nullptr;
  }
  label = LabelOf(*file);
  std::string text, why;
  if (ReadRegularFile(*file, FileCaps::kText, text, why) != FileRead::Ok) {
    problem = label + ": " + why;
    return nullptr;
  }
  Json tree;
  // Depth is measured on the raw text, before the parser builds anything from it.
  if (codec::TextDeeperThan(text, codec::kMaxDepth)) {
    problem = label + ": nested deeper than " + std::to_string(codec::kMaxDepth) + " levels";
    return nullptr;
  }
  try {
    tree = engine::ParseJson<Json>(text);
  } catch (const std::exception& e) {
    problem = label + ": not valid JSON: " + e.what();
    return nullptr;
  }
  if (!tree.is_object()) {
    problem = label + ": the root must be an object, not " + TemplateContext::KindOf(tree);
    return nullptr;
  }
  return std::make_shared<const Json>(std::move(tree));
}

void BuildCached(const std::string& path, SceneObject& root) {
  auto it = C().entries.find(path);
  // The path is looked up again at each build; if its entry is gone, root stays as it was given.
  if (it == C().entries.end()) return;
  DataTemplateBuilder builder(nullptr, true);
  builder.BuildFile(it->second.file, root);
  if (builder.pastBounds()) {
    Log::Error(it->second.file.label + ": not made: " + builder.boundPassed());
    RefuseTemplateBuild();
    return;
  }
  // Made at run time too (bursts, chain links): the bound holds for the whole world, not one build.
  const auto bodies = root.GetComponentsInChildren<Rigidbody2D>(true).size();
  const auto inWorld = static_cast<std::size_t>(PhysicsWorld::Get().world().GetBodyCount());
  // The test runs after the build, when the bodies can be counted. With a bound of 100 and 95 in
  // the world, a template with 5 passes and one with 6 is refused. A template without bodies
  // passes even in a full world.
  if (bodies > 0 && inWorld + bodies > DataTemplateBuilder::kMaxWorldBodies) {
    Log::Error(it->second.file.label + ": not made: its " + std::to_string(bodies) + " bodies with the " +
               std::to_string(inWorld) + " in the world are more than the " +
               std::to_string(DataTemplateBuilder::kMaxWorldBodies) + " a scene may hold");
    RefuseTemplateBuild();
  }
}

}  // namespace

// Compares addresses only, so a template registered in code, or null, simply is not found and
// gives null.
const TemplateFile* DataTemplateFile(const Template* tmpl) {
  auto it = C().byTemplate.find(tmpl);
  return it == C().byTemplate.end() ? nullptr : &it->second->file;
}

// Reports what an earlier Find recorded and reads no file itself, so a broken file that was not
// yet looked up counts as "no template".
std::string DataTemplateProblem(const std::string& path) {
  auto it = C().problems.find(path);
  return it != C().problems.end() ? "template '" + path + "' cannot be used: " + it->second
                                  : "no template '" + path + "'";
}

void TemplateLoader::Install() {
  Templates::AddProvider([](const std::string& path) { return TemplateLoader::Find(path); });
}

const Template* TemplateLoader::Find(const std::string& path) {
  Cache& c = C();
  if (auto it = c.entries.find(path); it != c.entries.end()) return &it->second.tmpl;
  // A file known to be broken is neither read nor logged again until ClearCache.
  if (c.problems.count(path)) return nullptr;
  std::string label, problem;
  std::shared_ptr<const Json> tree = ReadTree(path, label, problem);
  if (!tree) {
    // A missing file is not remembered (it may be a code template's path); a broken one is, once.
    if (Paths::FindResource(path, {".json"})) {
      c.problems[path] = problem;
      Log::Error(problem);
    }
    return nullptr;
  }
  // The entry goes into the map before its address is taken, since byTemplate and the returned
  // pointer need its final place.
  Entry& e = c.entries[path];
  e.file = TemplateFile{path, label, std::move(tree)};
  e.tmpl = Template{path, [path](SceneObject& root) { BuildCached(path, root); }};
  c.byTemplate[&e.tmpl] = &e;
  return &e.tmpl;
}

// Reads the file anew even if Find has it cached, so an edited file is checked as it is now. The
// root is a local object that goes away on return.
std::vector<std::string> TemplateLoader::Check(const std::string& path) {
  std::vector<std::string> errors;
  std::string label, problem;
  std::shared_ptr<const Json> tree = ReadTree(path, label, problem);
  if (!tree) return {problem};
  TemplateFile file{path, label, std::move(tree)};
  auto slash = path.rfind('/');
  // The root is named by the last path part: "Pin/Level/Level 1" gives "Level 1", and a path
  // without a slash is used whole.
  SceneObject root(slash == std::string::npos ? path : path.substr(slash + 1));
  DataTemplateBuilder builder(&errors, false);
  builder.BuildFile(file, root);
  return errors;
}

bool TemplateLoader::BuildFromText(std::string_view text, SceneObject& root, const std::string& fileLabel,
                                   std::vector<std::string>* errors) {
  const bool deep = codec::TextDeeperThan(text, codec::kMaxDepth);
  // Text that is too deep is not parsed; a discarded value takes its place, and the message below
  // tests deep first to name the right cause.
  Json tree = deep ? Json(Json::value_t::discarded) : engine::ParseJsonOrDiscarded<Json>(text);
  if (tree.is_discarded() || !tree.is_object()) {
    std::string problem = fileLabel + (deep ? ": nested deeper than " + std::to_string(codec::kMaxDepth) + " levels"
                                       : tree.is_discarded() ? ": not valid JSON"
                                                             : ": the root must be an object");
    if (errors) errors->push_back(problem);
    Log::Error(problem);
    return false;
  }
  TemplateFile file{fileLabel, fileLabel, std::make_shared<const Json>(std::move(tree))};
  DataTemplateBuilder builder(errors, true);
  builder.BuildFile(file, root);
  // True means only that the text was readable; failed fields show in errors.
  return true;
}

std::unique_ptr<SceneObject> TemplateLoader::BuildStrict(const std::string& path, std::vector<std::string>* errors) {
  std::vector<std::string> found;
  std::unique_ptr<SceneObject> root;
  std::string label = path + ".json";
  // Taken before Templates::Find, which may itself add the path to problems. A first call finds
  // the file broken and Find logs it; on a second call Find is silent and the message is logged
  // below.
  const bool knownBroken = C().problems.count(path) > 0;
  const Template* tmpl = Templates::Find(path);
  if (!tmpl) {
    auto problem = C().problems.find(path);
    if (problem == C().problems.end()) {
      found.push_back("no template '" + path + "' (no file resources/" + path + ".json)");
      Log::Error(found.back());
    } else {
      found.push_back(problem->second);
      if (knownBroken) Log::Error(found.back());  // else Find has just logged it
    }
  } else if (auto data = C().byTemplate.find(tmpl); data != C().byTemplate.end()) {
    label = data->second->file.label;
    auto slash = path.rfind('/');
    root = std::make_unique<SceneObject>(slash == std::string::npos ? path : path.substr(slash + 1));
    DataTemplateBuilder builder(&found, true);
    builder.BuildFile(data->second->file, *root);
  } else {
    root = BuildDetached(tmpl);  // a template in code reports nothing to refuse it for
  }
  // One error is enough to drop the whole object, including the parts that were built well.
  if (!found.empty()) {
    root.reset();
    Log::Error(label + ": not built: " + std::to_string(found.size()) + (found.size() == 1 ? " error" : " errors"));
  }
  if (errors) errors->insert(errors->end(), found.begin(), found.end());
  return root;
}

SceneObject* TemplateLoader::InstantiateStrict(const std::string& path, Transform* parent,
                                               std::vector<std::string>* errors) {
  // Nothing reaches the scene until the build is complete and free of errors.
  std::unique_ptr<SceneObject> built = BuildStrict(path, errors);
  return built ? &AttachToScene(std::move(built), parent) : nullptr;
}

void TemplateLoader::ClearCache() {
  Cache& c = C();
  // The index goes first because it points into entries. Dropping problems as well gives a
  // repaired file another try.
  c.byTemplate.clear();
  c.entries.clear();
  c.problems.clear();
}

}  // namespace engine

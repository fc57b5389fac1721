// `hub --check-template PATH...`: builds each template detached and reports what went wrong. A PATH is a
// file (a template file anywhere, or one under the resources folder) or a resource path ("Pin/Pin",
// "Game/SORTBALL"); a data template's parse error is reported as it is, not as a missing template.
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/RegularFile.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Templates.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/json/JsonText.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file under the resources folder as the resource path the games would name it by.
std::optional<std::string> ResourcePathOf(const fs::path& file) {
  std::error_code ec;
  fs::path rel = fs::relative(fs::canonical(file, ec), fs::canonical(Paths::ResourceDir(), ec), ec);
  if (ec || rel.empty() || rel.native().rfind("..", 0) == 0 || rel.extension() != ".json") return std::nullopt;
  return rel.replace_extension().generic_string();
}

// Lines of the log at warning or above, added to `errors` unless already there.
void AddLogged(const std::vector<LogLine>& lines, std::vector<std::string>& errors) {
  for (const LogLine& l : lines)
    if (l.level >= LogLevel::Warning && std::find(errors.begin(), errors.end(), l.text) == errors.end())
      errors.push_back(l.text);
}

std::vector<std::string> CheckFile(const fs::path& file) {
  std::string text, why;
  if (ReadRegularFile(file, FileCaps::kText, text, why) != FileRead::Ok) return {why};
  try {
    nlohmann::json tree = engine::ParseJson<nlohmann::json>(text);
    if (!tree.is_object()) return {"the root must be an object"};
  } catch (const nlohmann::json::exception& e) {
    return {std::string("not valid JSON: ") + e.what()};
  }
  std::vector<std::string> errors;
  Log::StartCapture();
  SceneObject root(file.stem().string());
  TemplateLoader::BuildFromText(text, root, file.string(), &errors);
  AddLogged(Log::StopCapture(), errors);
  return errors;
}

std::vector<std::string> CheckCodeTemplate(const Template& t) {
  std::vector<std::string> errors;
  Log::StartCapture();
  std::unique_ptr<SceneObject> built = BuildDetached(&t);
  AddLogged(Log::StopCapture(), errors);
  return errors;
}

std::vector<std::string> Check(const std::string& path) {
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  if (fs::is_directory(st)) return {"is a folder, not a template"};
  if (fs::is_regular_file(st)) {
    // Under the resources folder a file is checked as the games would load it.
    if (auto resource = ResourcePathOf(path)) return TemplateLoader::Check(*resource);
    return CheckFile(path);
  }
  if (fs::exists(st)) return {"is not a regular file"};
  // Resource paths are relative and stay inside the resources folder; anything else was meant as a file.
  fs::path p(path);
  if (p.is_absolute() || path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0) return {"missing: no such file"};
  if (Paths::FindResource(path, {".json"})) return TemplateLoader::Check(path);
  if (const Template* t = Templates::Find(path)) return CheckCodeTemplate(*t);
  if (p.extension() == ".json") return {"missing: no such file"};
  return {"missing: no such file, and no template at this resource path"};
}

}  // namespace

int CheckTemplates(const std::vector<std::string>& paths) {
  int bad = 0;
  for (const std::string& path : paths) {
    std::vector<std::string> errors = Check(path);
    if (errors.empty()) std::printf("ok    %s\n", path.c_str());
    for (const std::string& e : errors) std::printf("error %s: %s\n", path.c_str(), e.c_str());
    bad += errors.empty() ? 0 : 1;
  }
  return bad == 0 ? 0 : 1;
}

}  // namespace engine

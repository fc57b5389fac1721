// `hub --check-template PATH...`: builds each template detached and reports what went wrong.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Templates.hpp"
#include "engine/data/TemplateLoader.hpp"

namespace engine {

int CheckTemplates(const std::vector<std::string>& paths) {
  int bad = 0;
  for (const std::string& path : paths) {
    if (TemplateLoader::Find(path)) {
      // Data templates: the loader knows every file they use.
      auto errors = TemplateLoader::Check(path);
      if (errors.empty()) std::printf("ok    %s\n", path.c_str());
      for (auto& e : errors) std::printf("error %s: %s\n", path.c_str(), e.c_str());
      bad += errors.empty() ? 0 : 1;
      continue;
    }
    Log::StartCapture();
    const Template* t = Templates::Find(path);
    std::unique_ptr<SceneObject> built;
    if (t) built = BuildDetached(t);
    auto lines = Log::StopCapture();
    std::vector<std::string> errors;
    if (!t) errors.push_back("no template at this path");
    for (auto& l : lines)
      if (l.level >= LogLevel::Warning) errors.push_back(l.text);
    if (errors.empty()) {
      std::printf("ok    %s\n", path.c_str());
    } else {
      ++bad;
      for (auto& e : errors) std::printf("error %s: %s\n", path.c_str(), e.c_str());
    }
  }
  return bad == 0 ? 0 : 1;
}

}  // namespace engine

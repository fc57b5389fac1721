/*
 * Turns parsed template JSON into scene objects with components, reporting errors and carrying on
 * where it can. BuildFile is the way in: it builds a base template, if there is one, onto the same
 * root, then ApplyNode walks the file's keys and hands them to the transform, component and child
 * steps, which come back to ApplyNode and BuildFile for nested objects and templates. Each file in
 * progress has its own FileState with its root and postponed references. The include stack, counts
 * and bound flags belong to the builder and are shared by nested files; the counts are not reset,
 * so a second build would start from the first one's totals.
 */
#include "engine/data/DataTemplateBuilder.hpp"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Templates.hpp"
#include "engine/data/ComponentRegistry.hpp"
#include "engine/json/JsonText.hpp"
#include "engine/physics/Physics2D.hpp"

namespace engine {

// The loader's side: the parsed file behind a data template, and why a path could not be read.
const TemplateFile* DataTemplateFile(const Template* tmpl);
std::string DataTemplateProblem(const std::string& path);

namespace {

// "Pin/Level/Level 1" gives "Level 1"; a path without a slash comes back whole. CreateChild uses
// it to name an object that its node leaves unnamed.
std::string LastPart(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Objects below one, at any depth.
int CountBelow(SceneObject& object) {
  // The object itself is not counted: one child with two children of its own gives 1 + 2 = 3.
  // CreateChild has already counted the object it passes in.
  int n = 0;
  for (int i = 0; i < object.transform().childCount(); ++i)
    n += 1 + CountBelow(object.transform().GetChild(i).object());
  return n;
}

}  // namespace

// Made afresh for each object, so errors carry the right path. The root is that of the file being
// built, not of the outermost one, so reference paths inside an included template stay relative to
// that template.
TemplateContext DataTemplateBuilder::Context(FileState& fs, const std::string& objectPath) const {
  TemplateContext ctx;
  ctx.file = fs.file->label;
  ctx.objectPath = objectPath;
  ctx.root = fs.root;
  ctx.errors = errors_;
  ctx.logErrors = log_;
  return ctx;
}

// Each call is reported, but only the first is kept in boundPassed_, with the file, object and
// field. The flag stays set for the rest of the build.
void DataTemplateBuilder::PastBound(TemplateContext& ctx, const std::string& field, const std::string& message) {
  ctx.Error(field, message);
  if (!pastBounds_) boundPassed_ = ctx.file + ": " + ctx.objectPath + ": " + field + ": " + message;
  pastBounds_ = true;
}

// The variant order matters: the base is built first with its own FileState, so its references are
// resolved before this file's keys are laid over the result. The two early returns come before the
// push, which keeps stack_ balanced; a refused file leaves the root as it was.
void DataTemplateBuilder::BuildFile(const TemplateFile& file, SceneObject& root) {
  FileState fs{&file, &root, {}};
  // Compares resource paths of files still being built, so a template may be used many times side
  // by side, but not inside itself, even through another file.
  if (std::find(stack_.begin(), stack_.end(), file.path) != stack_.end()) {
    Context(fs, root.name()).Error("template", "'" + file.path + "' includes itself");
    return;
  }
  // With 16 files already on the stack, the 17th is refused.
  if (static_cast<int>(stack_.size()) >= kMaxIncludeDepth) {
    Context(fs, root.name())
        .Error("template",
               "'" + file.path + "' is built " + std::to_string(kMaxIncludeDepth) + " templates deep; refused");
    return;
  }
  stack_.push_back(file.path);
  const Json& tree = *file.tree;
  // The name is set before anything is reported or built below, so error paths show the file's own
  // name. ApplyNode sets it again later. If the tree is not an object, find answers end() and
  // ApplyNode reports the problem.
  if (auto it = tree.find("name"); it != tree.end() && it->is_string()) root.SetName(it->get<std::string>());
  // A root "template" makes this file a variant of another template.
  if (auto it = tree.find("template"); it != tree.end()) {
    const Template* base = it->is_string() ? Templates::Find(it->get<std::string>()) : nullptr;
    if (!base) {
      Context(fs, root.name())
          .Error("template",
                 it->is_string() ? DataTemplateProblem(it->get<std::string>()) : "expected a template path");
    } else if (const TemplateFile* baseFile = DataTemplateFile(base)) {
      // The base file may carry a "name" of its own, and building it renames the shared root. The
      // variant's name is put back only if the variant has one; otherwise the base's name stands.
      std::string keep = root.name();
      BuildFile(*baseFile, root);
      if (tree.contains("name")) root.SetName(keep);
    } else if (base->builder) {
      base->builder(root);
    }
  }
  // Runs over whatever the base left behind: components are matched by type and position, so the
  // variant edits the base's components rather than doubling them.
  ApplyNode(tree, root, fs, root.name(), true);
  // References last: every object of the file exists now.
  for (Deferred& d : fs.deferred) {
    // The component may be gone by now, and the raw pointer beside the weak handle would dangle;
    // the handle is checked before the pointer is used.
    if (d.life.expired()) continue;
    // The context is rebuilt from the recorded path, so a late error still names the object that
    // holds the field.
    TemplateContext ctx = Context(fs, d.objectPath);
    std::string e = d.field->apply(*d.component, d.value, ctx);
    if (!e.empty()) ctx.Error(d.fieldLabel, e);
  }
  stack_.pop_back();
}

// Applies one JSON object to one scene object that already exists. Used for a file's root, for
// children and for overrides, so the three accept the same keys. A bad key is reported and the
// others still apply.
void DataTemplateBuilder::ApplyNode(const Json& node, SceneObject& object, FileState& fs, const std::string& objectPath,
                                    bool /*isRoot*/) {
  TemplateContext ctx = Context(fs, objectPath);
  if (!node.is_object()) {
    ctx.Error("", "expected an object, got " + TemplateContext::KindOf(node));
    return;
  }
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    // Keys with a leading underscore are skipped without an error, which leaves room for notes in
    // the data.
    if (!key.empty() && key[0] == '_') continue;
    if (key == "template") continue;  // handled where the object was made
    if (key == "name") {
      if (!v.is_string())
        ctx.Error(key, "expected a string, got " + TemplateContext::KindOf(v));
      else
        object.SetName(v.get<std::string>());
    } else if (key == "transform") {
      ApplyTransform(v, object, ctx);
    } else if (key == "tag") {
      if (!v.is_string())
        ctx.Error(key, "expected a string, got " + TemplateContext::KindOf(v));
      else
        object.SetTag(v.get<std::string>());
    } else if (key == "layer") {
      // The number must be stored as an integer: 3 sets layer 3, while 3.0 ends in the error
      // although ReadInt itself would take it. The -1 start value is out of range, so n counts
      // only after a successful read.
      long long n = -1;
      if (v.is_number_integer() && codec::ReadInt(v, n).empty() && n >= 0 && n < Physics2D::kLayerCount) {
        object.SetLayer(static_cast<int>(n));
      } else if (v.is_string() && Physics2D::NameToLayer(v.get<std::string>()) >= 0) {
        object.SetLayer(Physics2D::NameToLayer(v.get<std::string>()));
      } else {
        ctx.Error(key, "expected a layer number 0 to 31 or a layer name, got " + engine::DumpJson(v));
      }
    } else if (key == "active") {
      if (!v.is_boolean())
        ctx.Error(key, "expected true or false, got " + TemplateContext::KindOf(v));
      else
        object.SetActive(v.get<bool>());
    } else if (key == "sprite" || key == "body") {
      // Shorthands for a single component. Ordinal 0 means the first one of that type is edited if
      // the object has it, and one is added if not, so "body" in a variant adjusts the base's
      // body.
      const char* type = key == "sprite" ? "SpriteRenderer" : "Rigidbody2D";
      if (!v.is_object())
        ctx.Error(key, "expected an object, got " + TemplateContext::KindOf(v));
      else
        ApplyComponent(v, type, 0, key, object, fs, objectPath);
    } else if (key == "colliders" || key == "joints" || key == "components") {
      ApplyComponentList(v, key.c_str(), object, fs, objectPath);
    } else if (key == "children") {
      if (!v.is_array()) {
        ctx.Error(key, "expected an array, got " + TemplateContext::KindOf(v));
        continue;
      }
      for (std::size_t i = 0; i < v.size(); ++i) CreateChild(v[i], object, fs, objectPath, static_cast<int>(i));
    } else if (key == "overrides") {
      if (!v.is_object()) {
        ctx.Error(key, "expected an object of paths, got " + TemplateContext::KindOf(v));
        continue;
      }
      // The target must exist when its entry is reached, because the lookup happens at once and is
      // not postponed like references are.
      for (auto o = v.begin(); o != v.end(); ++o) {
        Transform* target = object.transform().Find(o.key());
        if (!target) {
          ctx.Error("overrides", "no object at '" + o.key() + "'");
          continue;
        }
        // Only the "template" key is refused; ApplyNode skips that key, so the rest of the
        // override still applies.
        if (o.value().contains("template")) ctx.Error("overrides." + o.key() + ".template", "not allowed here");
        // The same FileState is passed on, so references inside an override are resolved from this
        // file's root, not from the overridden object.
        ApplyNode(o.value(), target->object(), fs, objectPath + "/" + o.key(), false);
      }
    } else {
      ctx.Error(key, "unknown key");
    }
  }
}

void DataTemplateBuilder::ApplyTransform(const Json& t, SceneObject& object, TemplateContext& ctx) {
  if (!t.is_object()) {
    ctx.Error("transform", "expected an object, got " + TemplateContext::KindOf(t));
    return;
  }
  Transform& tr = object.transform();
  for (auto it = t.begin(); it != t.end(); ++it) {
    const std::string field = "transform." + it.key();
    const Json& v = it.value();
    if (it.key() == "position") {
      // Two numbers keep the object's z: [1, 2] on an object at z 5 gives (1, 2, 5). In the object
      // form a missing x or y becomes 0, not the old value: {"y": 2} gives (0, 2, 5).
      float p[3] = {0, 0, tr.localPosition().z};
      std::string e = codec::ReadVec(v, p, 2, 3);
      if (!e.empty())
        ctx.Error(field, e);
      else
        tr.SetLocalPosition({p[0], p[1], p[2]});
    } else if (it.key() == "rotation") {
      if (v.is_number()) {
        float z = 0;
        if (std::string e = codec::ReadFloat(v, z); !e.empty()) {
          ctx.Error(field, e);
          continue;
        }
        // A single number turns about z and keeps the x and y angles. The array form below
        // replaces all three.
        Vec3 e = tr.localEulerAngles();
        tr.SetLocalEulerAngles({e.x, e.y, z});
      } else {
        float r[3] = {0, 0, 0};
        std::string e = codec::ReadVec(v, r, 3, 3);
        if (!e.empty())
          ctx.Error(field, "expected degrees about z or [x, y, z]: " + e);
        else
          tr.SetLocalEulerAngles({r[0], r[1], r[2]});
      }
    } else if (it.key() == "scale") {
      if (v.is_number()) {
        float k = 1;
        if (std::string e = codec::ReadFloat(v, k); !e.empty()) {
          ctx.Error(field, e);
          continue;
        }
        tr.SetLocalScale(k);
      } else {
        // Two numbers leave z at 1, whatever it was before: [2, 3] gives (2, 3, 1).
        float s[3] = {1, 1, 1};
        std::string e = codec::ReadVec(v, s, 2, 3);
        if (!e.empty())
          ctx.Error(field, e);
        else
          tr.SetLocalScale(Vec3{s[0], s[1], s[2]});
      }
    } else if (it.key()[0] != '_') {
      ctx.Error(field, "unknown key");
    }
  }
}

void DataTemplateBuilder::ApplyComponentList(const Json& list, const char* key, SceneObject& object, FileState& fs,
                                             const std::string& objectPath) {
  TemplateContext ctx = Context(fs, objectPath);
  if (!list.is_array()) {
    ctx.Error(key, "expected an array, got " + TemplateContext::KindOf(list));
    return;
  }
  const std::string k = key;
  // An overlong list is dropped whole, before any entry is looked at.
  if (list.size() > kMaxListEntries) {
    PastBound(ctx, k,
              std::to_string(list.size()) + " entries, more than the " + std::to_string(kMaxListEntries) +
                  " an object may hold; none are applied");
    return;
  }
  // Lets the data use short type names: "Box" under "colliders" becomes "BoxCollider2D", and a
  // name that already ends in the suffix is left alone. Entries of "components" need the full
  // name.
  const std::string suffix = k == "colliders" ? "Collider2D" : k == "joints" ? "Joint2D" : "";
  // Counts entries per final type name, after the suffix is added. Box, Circle, Box get the
  // ordinals 0, 0, 1, so the second Box meets the object's second BoxCollider2D. The count starts
  // anew with each list.
  std::map<std::string, int> seen;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string label = k + "[" + std::to_string(i) + "]";
    const Json& entry = list[i];
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
      ctx.Error(label, "expected an object with a \"type\"");
      continue;
    }
    std::string type = entry["type"].get<std::string>();
    if (!suffix.empty() &&
        (type.size() < suffix.size() || type.compare(type.size() - suffix.size(), suffix.size(), suffix) != 0))
      type += suffix;
    ApplyComponent(entry, type, seen[type]++, label + " " + type, object, fs, objectPath);
  }
}

void DataTemplateBuilder::ApplyComponent(const Json& entry, const std::string& typeName, int ordinal,
                                         const std::string& label, SceneObject& object, FileState& fs,
                                         const std::string& objectPath) {
  TemplateContext ctx = Context(fs, objectPath);
  const ComponentTypeInfo* info = ComponentRegistry::Find(typeName);
  if (!info) {
    ctx.Error(label, "unknown component type '" + typeName + "'");
    return;
  }
  std::vector<Component*> existing = info->existing(object);
  // With two existing components of the type, ordinals 0 and 1 edit them and ordinal 2 adds a
  // third.
  const bool adds = ordinal >= static_cast<int>(existing.size());
  // Only a body about to be added counts; editing one that a base template made does not. A
  // refused body returns here, so none of its fields are read.
  if (adds && typeName == "Rigidbody2D") {
    if (bodies_ >= kMaxBodies) {
      if (!refusedBodies_)
        PastBound(ctx, label,
                  "more than " + std::to_string(kMaxBodies) + " bodies; this and every later one are refused");
      refusedBodies_ = true;
      return;
    }
    ++bodies_;
  }
  Component& target = adds ? info->add(object) : *existing[static_cast<std::size_t>(ordinal)];
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    const std::string& key = it.key();
    if (key == "type" || (!key.empty() && key[0] == '_')) continue;
    // List labels already hold the type, as in "colliders[0] BoxCollider2D.size", while a
    // shorthand gets it added: "body Rigidbody2D.mass".
    const std::string fieldLabel =
        (label.find(typeName) == std::string::npos ? label + " " + typeName : label) + "." + key;
    if (it.value().is_array() && it.value().size() > kMaxFieldEntries) {
      PastBound(ctx, fieldLabel,
                std::to_string(it.value().size()) + " entries, more than the " + std::to_string(kMaxFieldEntries) +
                    " a field may hold");
      continue;
    }
    // Handled ahead of the registered fields. On a component that is not a Behaviour, a valid
    // boolean has no effect.
    if (key == "enabled") {
      auto* b = dynamic_cast<Behaviour*>(&target);
      if (!it.value().is_boolean())
        ctx.Error(fieldLabel, "expected true or false, got " + TemplateContext::KindOf(it.value()));
      else if (b)
        b->SetEnabled(it.value().get<bool>());
      continue;
    }
    auto f = info->fields.find(key);
    if (f == info->fields.end()) {
      ctx.Error(fieldLabel, "unknown field");
      continue;
    }
    if (f->second.isReference) {
      // A path may name an object or component that this file has yet to create, so the value is
      // copied and applied at the end of BuildFile. The field pointer leads into the registry's
      // entry, which must stay in place until then.
      fs.deferred.push_back({target.lifeAsVoid(), &target, &f->second, it.value(), objectPath, fieldLabel});
      continue;
    }
    std::string e = f->second.apply(target, it.value(), ctx);
    if (!e.empty()) ctx.Error(fieldLabel, e);
  }
}

void DataTemplateBuilder::CreateChild(const Json& node, SceneObject& parent, FileState& fs,
                                      const std::string& parentPath, int index) {
  const std::string label = "children[" + std::to_string(index) + "]";
  TemplateContext ctx = Context(fs, parentPath);
  if (!node.is_object()) {
    ctx.Error(label, "expected an object, got " + TemplateContext::KindOf(node));
    return;
  }
  if (objects_ >= kMaxObjects) {
    // Reported once; later children are refused silently, so a huge file does not flood the error
    // list.
    if (!refusedObjects_)
      PastBound(ctx, label,
                "more than " + std::to_string(kMaxObjects) + " objects; this and every later one are refused");
    refusedObjects_ = true;
    return;
  }
  // Counted before the template is looked up, so a child whose template is missing still uses up
  // one of the allowed objects.
  ++objects_;
  SceneObject* child = nullptr;
  if (auto t = node.find("template"); t != node.end()) {
    if (!t->is_string()) {
      ctx.Error(label + ".template", "expected a template path, got " + TemplateContext::KindOf(*t));
      return;
    }
    const std::string path = t->get<std::string>();
    const Template* tmpl = Templates::Find(path);
    if (!tmpl) {
      ctx.Error(label + ".template", DataTemplateProblem(path));
      return;
    }
    auto n = node.find("name");
    auto made =
        std::make_unique<SceneObject>(n != node.end() && n->is_string() ? n->get<std::string>() : LastPart(path));
    // A data file is built by this same builder and adds to its counts as it goes. A code builder
    // makes its objects unseen, so they are counted afterwards and weigh on the next child's
    // check.
    if (const TemplateFile* file = DataTemplateFile(tmpl))
      BuildFile(*file, *made);
    else if (tmpl->builder) {
      tmpl->builder(*made);
      objects_ += CountBelow(*made);
    }
    child = &AttachToScene(std::move(made), &parent.transform());  // a detached parent: no lifecycle yet
  } else {
    child = &SceneObject::Create("GameObject", parent);
  }
  // The node's name wins over one set by the template, and that one over the last part of the
  // path. It must be set before ApplyNode, whose error path uses it.
  if (auto n = node.find("name"); n != node.end() && n->is_string()) child->SetName(n->get<std::string>());
  // The node's own keys go on top of the finished template, with the outer FileState: their
  // references start from the including file's root.
  ApplyNode(node, *child, fs, parentPath + "/" + child->name(), false);
}

}  // namespace engine

#pragma once
// Where the loader is while it reads a scene or record: the file, the object
// path and the field path, so that every error names all three. References to
// other objects are collected here and resolved once every object exists.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class LoadContext {
 public:
  explicit LoadContext(std::string file) : file_(std::move(file)) {}

  void setObject(std::string objectPath) { object_ = std::move(objectPath); }
  const std::string& object() const { return object_; }
  const std::string& file() const { return file_; }

  // Field path scope: "Levels", then "[0]", then "Minutes" → "Levels[0].Minutes".
  void pushField(std::string_view name);
  void pushIndex(size_t index);
  void pop();
  std::string fieldPath() const;

  void error(std::string_view message);
  const std::vector<std::string>& errors() const { return errors_; }
  bool ok() const { return errors_.empty(); }

  // Resolves a path within the scene ("Canvas/Panel/Timer") to an object.
  using Resolver = std::function<GameObject*(std::string_view path)>;
  // The fix-up gets the found object (never null) and returns an error text,
  // or an empty string when it is satisfied.
  using Fixup = std::function<std::string(GameObject&)>;
  void deferReference(std::string path, Fixup fixup);
  void resolveReferences(const Resolver& resolve);

 private:
  struct Pending {
    std::string path, object, field;
    Fixup fixup;
  };
  std::string file_, object_;
  std::vector<std::string> fields_;
  std::vector<std::string> errors_;
  std::vector<Pending> pending_;
};

}  // namespace engine

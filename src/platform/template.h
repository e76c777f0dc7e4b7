#pragma once
#include <functional>
#include <string>

namespace Platform {

class GameObject;

// A named builder that makes a fresh object tree under the given root; live objects are never cloned.
struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;
};

}  // namespace Platform

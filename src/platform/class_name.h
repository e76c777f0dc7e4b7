#pragma once
#include <optional>
#include <string>

namespace Platform {

// The qualified name of a plain class from its mangled type name ("6Button" -> "Button",
// "N2UI3Map13EndlessScrollE" -> "UI::Map::EndlessScroll"); nothing for any other kind of type
// (templates, functions, builtins), whose raw name then has to do.
std::optional<std::string> ReadClassName(const char* mangled);

}  // namespace Platform

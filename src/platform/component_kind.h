#pragma once
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace Platform {

class Component;
class IDrawable;
class IPointerDownHandler;
class IPointerUpHandler;
class IPointerClickHandler;
class IInitializePotentialDragHandler;
class IBeginDragHandler;
class IDragHandler;
class IEndDragHandler;

template <typename... T>
struct TypeList {};

// The engine's interfaces: a component is asked for them by the interface's name.
using EngineInterfaces = TypeList<IDrawable, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler,
                                  IInitializePotentialDragHandler, IBeginDragHandler, IDragHandler, IEndDragHandler>;

// A component class that others derive from and that is asked for by its own name (GetComponent
// of a base) says so, with the classes of that kind above it:
//   using AskedBases = TypeList<Graphic>;
// A class derived from it inherits the list. The game is built without the compiler's type
// information, so this is how a component knows what it may be seen as.
template <typename T>
struct AskedBasesOf {
  using type = TypeList<>;
};
template <typename T>
requires requires { typename T::AskedBases; }
struct AskedBasesOf<T> {
  using type = typename T::AskedBases;
};

namespace Detail {

// One address per type, the same in every file: what a type is known by.
template <typename T>
inline char kindTag = 0;

template <typename T>
constexpr std::string_view RawTypeName() {
  return __PRETTY_FUNCTION__;
}

// The class's own name out of the compiler's "... [T = Outer::Name]" (or "[with T = ...]"),
// without the namespaces and classes around it; template arguments stay.
constexpr std::string_view ShortTypeName(std::string_view full) {
  std::size_t start = full.find("T = ");
  if (start == std::string_view::npos) return full;
  start += 4;
  std::size_t end = full.find_first_of("];", start);
  std::string_view name = full.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
  std::size_t arguments = name.find('<');
  std::size_t colon = name.substr(0, arguments).rfind("::");
  return colon == std::string_view::npos ? name : name.substr(colon + 2);
}

template <typename T>
struct KindName {
  static constexpr std::string_view view = ShortTypeName(RawTypeName<T>());
  // Only the short name goes into the program, not the compiler's whole line.
  static constexpr auto chars = [] {
    std::array<char, view.size() + 1> out{};
    for (std::size_t i = 0; i < view.size(); ++i) out[i] = view[i];
    return out;
  }();
};

template <typename T, typename Base>
void* CastIf(T* t, const void* key) {
  if constexpr (std::is_base_of_v<Base, T>)
    if (key == &kindTag<Base>) return static_cast<Base*>(t);
  return nullptr;
}

template <typename T, typename... Interfaces, typename... Asked>
void* CastTo(Component* component, const void* key, TypeList<Interfaces...>, TypeList<Asked...>) {
  T* t = static_cast<T*>(component);
  if (key == &kindTag<T>) return t;
  if (key == &kindTag<Component>) return component;
  void* found = nullptr;
  ((found = found ? found : CastIf<T, Interfaces>(t, key)), ...);
  ((found = found ? found : CastIf<T, Asked>(t, key)), ...);
  return found;
}

}  // namespace Detail

// What a component's class is, told when it is added: its name for messages and what the
// component may be seen as (its own class, Component, the engine's interfaces and the asked
// bases it derives from).
struct ComponentKind {
  const char* name;
  void* (*cast)(Component*, const void* key);
};

template <typename T>
inline constexpr ComponentKind componentKindOf{Detail::KindName<T>::chars.data(), [](Component* c, const void* key) {
                                                 return Detail::CastTo<T>(c, key, EngineInterfaces{},
                                                                          typename AskedBasesOf<T>::type{});
                                               }};

template <typename T>
const void* KindKey() {
  return &Detail::kindTag<std::remove_cv_t<T>>;
}

}  // namespace Platform

#include "platform/engine.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/audio_system.h"
#include "platform/files.h"
#include "platform/guarded_call.h"
#include "platform/log.h"
#include "platform/template.h"

namespace Platform {
namespace {
void Prefetch([[maybe_unused]] const void* address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address);
#endif
}

// Every cache line that holds a byte of [begin, end).
void PrefetchLines(const char* begin, const char* end) {
  constexpr std::uintptr_t Line = 64;
  for (const char* line = begin - reinterpret_cast<std::uintptr_t>(begin) % Line; line < end; line += Line)
    Prefetch(line);
}

// A sweep over many objects reads each object, then its list of components, then those of them
// it calls: asked for some objects ahead, that memory is on its way while the sweep works.
// It reads the first bytes of each object; readsList(object) and reads(object, place) tell what
// it reads beyond it.
template <typename Objects, typename ReadsList, typename Reads>
void PrefetchAhead(const Objects& objects, std::size_t i, ReadsList readsList, Reads reads) {
  constexpr std::size_t ObjectsAhead = 16, ListsAhead = 8, ComponentsAhead = 4;
  auto object = [&objects](std::size_t j) -> const GameObject& { return *objects[j]; };
  const std::size_t n = objects.size();
  if (i + ObjectsAhead < n) {
    Prefetch(&object(i + ObjectsAhead));
  }
  if (i + ListsAhead < n && readsList(object(i + ListsAhead))) Prefetch(object(i + ListsAhead).Components().data());
  if (i + ComponentsAhead < n && readsList(object(i + ComponentsAhead))) {
    const GameObject& o = object(i + ComponentsAhead);
    for (std::size_t c = 0; c < o.Components().size(); ++c)
      if (reads(o, c)) Prefetch(o.Components()[c].get());
  }
}

Engine*& CurrentEngine() {
  static Engine* current = nullptr;
  return current;
}

std::filesystem::path DefaultAssets() {
#ifdef TESSEL_SOURCE_ASSETS
  return TESSEL_SOURCE_ASSETS;
#else
  return "assets";
#endif
}
}  // namespace

Engine::Engine(const EngineConfig& config)
    : dataDir(config.dataDir.empty() ? Files::DefaultDataFolder() : config.dataDir),
      screenWidth(config.screenWidth),
      screenHeight(config.screenHeight),
      pixelsPerMm(config.pixelsPerMillimetre),
      sequences(time),
      eventSystem(*this),
      resources(config.assetsDir.empty() ? DefaultAssets() : config.assetsDir),
      settings(dataDir / "settings.json"),
      activeScene(std::make_unique<Scene>(*this, "")),
      keptScene(std::make_unique<Scene>(*this, "DontDestroyOnLoad")) {
  previousCurrent = CurrentEngine();
  CurrentEngine() = this;
}

Engine::~Engine() {
  UnloadActiveScene();
  for (GameObject* root : keptScene->RootObjects()) DestroyNow(*root);
  graveyard.clear();
  CurrentEngine() = previousCurrent;
}

Engine* Engine::Current() { return CurrentEngine(); }

void Engine::SetScreenSize(int width, int height) {
  screenWidth = width > 0 ? width : 1;
  screenHeight = height > 0 ? height : 1;
}

void Engine::OpenUrl(const std::string& url) {
  openedUrls.push_back(url);
  if (urlOpener)
    urlOpener(url);
  else
    Log::Info("Open " + url);
}

void Engine::SetApplicationPaused(bool paused) {
  if (paused == applicationPaused) return;
  applicationPaused = paused;
  applicationPauseEvent.Raise(paused);
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { sceneBuilders[name] = std::move(builder); }

void Engine::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("No scene named \"" + name + "\"");
    return;
  }
  requestedScene = name;
}

void Engine::LoadSceneImmediate(const std::string& name) {
  auto it = sceneBuilders.find(name);
  if (it == sceneBuilders.end()) {
    Log::Error("No scene named \"" + name + "\"");
    return;
  }
  ++scenesLoaded;
  UnloadActiveScene();
  ClearGraveyard();
  activeScene = std::make_unique<Scene>(*this, name);
  NoteStructureChange();
  ++buildDepth;
  it->second(*activeScene);
  --buildDepth;
  // Creation order, each object's components in turn; objects made by Awake have awoken already.
  std::vector<GameObject*> built;
  for (const auto& object : activeScene->Objects()) built.push_back(object.get());
  for (GameObject* object : built) {
    if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
    for (std::size_t i = 0; i < object->components.size(); ++i) {
      Component& c = *object->components[i];
      if (c.destroyed || c.awoken) continue;
      c.awoken = true;
      GuardedCall(&c, "Awake", [&] { c.Awake(); });
      if (c.behaviourEnabled && !c.destroyed && object->ActiveInHierarchy() && !c.enabledCalled) {
        c.enabledCalled = true;
        GuardedCall(&c, "OnEnable", [&] { c.OnEnable(); });
      }
    }
  }
}

void Engine::UnloadActiveScene() {
  // A scene left goes as a whole: every component of it is disabled, then every one destroyed,
  // each time in the scene's order, which is the order its objects lie in memory. Walking each
  // root's tree would hop about a long interface and read every object several times over. Only
  // the components with a step of their own are called and read; a component passed by is gone
  // with its object all the same (GetComponent asks the object first).
  Scene& scene = *activeScene;
  NoteStructureChange();
  std::vector<GameObject*> leaving;
  leaving.reserve(scene.Objects().size());
  for (const auto& object : scene.Objects()) leaving.push_back(object.get());
  // Checked again at each object: a step may have destroyed it or kept it from the load.
  auto passOver = [&scene](const GameObject& object) { return object.destroyed || object.scene != &scene; };
  // A running sequence is stopped with its component: then every component's place is read.
  auto disablesAny = [](const GameObject& o) { return o.disableSteps || o.sequences; };
  auto disables = [](const GameObject& o, std::size_t place) {
    return (o.disableSteps & GameObject::StepBit(place)) != 0;
  };
  // Only the objects on the leaving roll can have a step to call here; should those steps put
  // others on it, the roll is gone through again (a step already called is not called twice).
  for (std::vector<GameObject*> calling, done;;) {
    calling = scene.Rolled(Scene::Roll::Leaving);
    if (calling == done) break;
    for (std::size_t k = 0; k < calling.size(); ++k) {
      PrefetchAhead(calling, k, disablesAny, disables);
      GameObject* object = calling[k];
      if (passOver(*object) || !object->ActiveInHierarchy() || !disablesAny(*object)) continue;
      for (std::size_t i = 0; i < object->components.size(); ++i) {
        Component& c = *object->components[i];
        if (disables(*object, i) && c.enabledCalled && !c.destroyed) {
          c.enabledCalled = false;
          GuardedCall(&c, "OnDisable", [&c] { c.OnDisable(); });
        }
        sequences.StopAll(c);
      }
    }
    done = std::move(calling);
  }
  // An object with an OnDestroy to call has each of its components marked as it goes, as one
  // destroyed on its own would: those steps may look at their neighbours.
  auto destroysAny = [](const GameObject& o) { return o.destroySteps || o.sequences; };
  auto marks = [](const GameObject& o, std::size_t) { return o.destroySteps != 0; };
  for (std::size_t k = 0; k < leaving.size(); ++k) {
    PrefetchAhead(leaving, k, destroysAny, marks);
    GameObject* object = leaving[k];
    if (passOver(*object)) continue;
    for (std::size_t i = 0; destroysAny(*object) && i < object->components.size(); ++i) {
      Component& c = *object->components[i];
      sequences.StopAll(c);
      if (!marks(*object, i) || c.destroyed) continue;
      if (c.awoken && (object->destroySteps & GameObject::StepBit(i)))
        GuardedCall(&c, "OnDestroy", [&c] { c.OnDestroy(); });
      c.destroyed = true;
    }
    StopLateSequences(*object);
    object->destroyed = true;
    ++scene.destroyedHeld;
    Forget(*object);
  }
  // What those steps made goes the usual way, with anything it makes in turn.
  for (std::size_t i = 0; scene.destroyedHeld != scene.Objects().size() && i < scene.Objects().size(); ++i)
    if (!scene.Objects()[i]->IsDestroyed()) DestroyNow(*scene.Objects()[i], false);
  NoteStructureChange();
  auto dead = scene.TakeDestroyed();
  if (graveyard.empty())
    graveyard = std::move(dead);
  else
    std::move(dead.begin(), dead.end(), std::back_inserter(graveyard));
}

void Engine::ClearGraveyard() {
  // The newest first: a scene just left is still partly in the cache, its last-made part the
  // most, and freeing it in the order it was made would push that part out before the sweep got
  // there. Objects lie in memory in the order they were made, each followed by what was carved
  // for it next (its components and lists), so that stretch is read ahead, all but the part of
  // the object its destructor does not read. Objects not carved in order are read ahead whole.
  // Eight objects ahead (four map buttons): time enough for the lines to come from memory on a
  // machine whose other work slows them.
  constexpr std::size_t Ahead = 8, LongestStretch = std::size_t{16} * 1024;
  auto at = [this](std::size_t k) { return reinterpret_cast<const char*>(graveyard[k].get()); };
  for (std::size_t k = graveyard.size(); k-- > 0;) {
    if (k >= Ahead) {
      // Not freed yet: j + 1 <= k.
      const std::size_t j = k - Ahead;
      const char* object = at(j);
      const char* next = at(j + 1);
      if (next > object && static_cast<std::size_t>(next - object) <= LongestStretch) {
        PrefetchLines(object, object + graveyard[j]->BytesReadWhenFreed());
        PrefetchLines(std::min(object + sizeof(GameObject), next), next);
      } else {
        PrefetchLines(object, object + sizeof(GameObject));
        const auto& parts = graveyard[j]->Components();
        Prefetch(parts.data());
        for (const auto& part : parts) Prefetch(part.get());
      }
    }
    graveyard[k].reset();
  }
  graveyard.clear();
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->GetTransform().Parent()) root = &root->GetTransform().Parent()->GetGameObject();
  if (&root->GetScene() == keptScene.get()) return;
  std::vector<GameObject*> stack{root}, subtree;
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    subtree.push_back(o);
    for (Transform* child : o->GetTransform().Children()) stack.push_back(&child->GetGameObject());
  }
  auto owned = Scene::TakeEach(subtree);
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    subtree[i]->scene = keptScene.get();
    if (owned[i]) keptScene->Adopt(std::move(owned[i]));
  }
}

void Engine::Awaken(GameObject& root) {
  if (root.IsDestroyed() || !root.ActiveInHierarchy()) return;
  for (std::size_t i = 0; i < root.components.size(); ++i) {
    Component& c = *root.components[i];
    if (c.destroyed) continue;
    if (!c.awoken) {
      c.awoken = true;
      GuardedCall(&c, "Awake", [&] { c.Awake(); });
    }
    if (c.behaviourEnabled && !c.enabledCalled && !c.destroyed && root.ActiveInHierarchy()) {
      c.enabledCalled = true;
      GuardedCall(&c, "OnEnable", [&] { c.OnEnable(); });
    }
  }
  for (Transform* child : ChildrenSnapshot(root.GetTransform()))
    if (child->GetGameObject().ActiveSelf()) Awaken(child->GetGameObject());
}

GameObject& Engine::Instantiate(const Template& original, Transform* parent) {
  ++buildDepth;
  GameObject& root = activeScene->CreateObject(original.name);
  if (original.build) original.build(root);
  if (parent) root.GetTransform().SetParent(parent, false);
  --buildDepth;
  if (buildDepth == 0) Awaken(root);
  return root;
}

void Engine::Destroy(GameObject& object) {
  if (!object.IsDestroyed()) pendingDestroys.push_back(&object);
}

void Engine::DestroyImmediate(GameObject& object) { DestroyNow(object); }

void Engine::DestroyNow(GameObject& object, bool handOver) {
  if (object.IsDestroyed()) return;
  if (object.ActiveInHierarchy()) object.PropagateActivation(false);
  std::vector<GameObject*> stack{&object}, subtree;
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    subtree.push_back(o);
    for (Transform* child : o->GetTransform().Children()) stack.push_back(&child->GetGameObject());
  }
  for (GameObject* o : subtree) {
    for (auto& c : o->components) {
      if (c->destroyed) continue;
      sequences.StopAll(*c);
      if (c->awoken) GuardedCall(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
      c->destroyed = true;
    }
    StopLateSequences(*o);
    o->destroyed = true;
    ++o->scene->destroyedHeld;
    if (Transform* parent = o->GetTransform().Parent()) parent->ChildrenChanged();
    NoteStructureChange();
    Forget(*o);
  }
  object.GetTransform().DetachFromParent();
  if (!handOver) return;
  // Kept until the end of the frame: a pass that is walking the objects may still hold them.
  for (auto& owned : Scene::TakeEach(subtree))
    if (owned) graveyard.push_back(std::move(owned));
}

void Engine::StopLateSequences(GameObject& object) {
  // An OnDestroy may start one on its own object, which must not outlive it.
  if (object.sequences == 0) return;
  for (auto& c : object.components) sequences.StopAll(*c);
}

void Engine::Forget(const GameObject& object) {
  eventSystem.Forget(object);
  // A pending destroy must not outlive the object: its address may be reused by a new one.
  if (!pendingDestroys.empty())
    pendingDestroys.erase(std::remove(pendingDestroys.begin(), pendingDestroys.end(), &object), pendingDestroys.end());
}

// Leaves out only components the pass would not call whatever happens in it: nothing but the
// start pass starts a component, a started one stays started, and an empty step stays empty.
bool Engine::Wanted(const Component& c, Pass pass) {
  switch (pass) {
    case Pass::Start:
      return c.needsStart && !c.started;
    case Pass::Update:
      return c.updates;
    case Pass::LateUpdate:
      return c.lateUpdates;
  }
  return true;
}

// The components of the objects active when the pass begins, in scene order; each is asked again
// just before its call, since earlier calls may have disabled, deactivated or destroyed it.
void Engine::RunPass(Pass pass) {
  std::vector<Component*> live = std::move(passSnapshot);  // a frame run from inside a pass gets its own
  live.clear();
  if (pass == Pass::Start) ++startPasses;
  for (Scene* scene : {activeScene.get(), keptScene.get()})
    for (GameObject* object : scene->Rolled(Scene::Roll::Busy))
      if (object->ActiveInHierarchy() && (pass == Pass::Start ? object->unstarted > 0 : object->stepping > 0))
        for (const auto& c : object->components)
          if (Wanted(*c, pass)) live.push_back(c.get());
  for (Component* c : live) {
    if (c->destroyed || !c->behaviourEnabled || !c->awoken || !c->owner->ActiveInHierarchy()) continue;
    switch (pass) {
      case Pass::Start:
        if (!c->started) {
          c->started = true;
          --c->owner->unstarted;
          GuardedCall(c, "Start", [c] { c->Start(); });
        }
        break;
      case Pass::Update:
        if (c->Started(startPasses)) GuardedCall(c, "Update", [c] { c->Update(); });
        break;
      case Pass::LateUpdate:
        if (c->Started(startPasses)) GuardedCall(c, "LateUpdate", [c] { c->LateUpdate(); });
        break;
    }
  }
  live.clear();
  passSnapshot = std::move(live);
}

void Engine::Frame(double seconds) {
  time.Advance(seconds);
  eventSystem.Deliver();
  RunPass(Pass::Start);
  RunPass(Pass::Update);
  sequences.ResumeDue();
  RunPass(Pass::LateUpdate);
  activeScene->PruneBusy();
  keptScene->PruneBusy();
  if (audio) audio->EndFrame(time.UnscaledDeltaTime());
  auto destroys = std::move(pendingDestroys);
  pendingDestroys.clear();
  for (GameObject* object : destroys) {
    bool stillThere = false;
    for (Scene* scene : {activeScene.get(), keptScene.get()})
      for (const auto& o : scene->Objects()) stillThere = stillThere || o.get() == object;
    if (stillThere) DestroyNow(*object);
  }
  if (!requestedScene.empty()) {
    std::string name = std::move(requestedScene);
    requestedScene.clear();
    LoadSceneImmediate(name);
  }
  graveyard.clear();
}

}  // namespace Platform

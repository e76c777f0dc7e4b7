#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/analytics_sdk.h"
#include "platform/device_services.h"
#include "platform/event.h"
#include "platform/event_system.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/sequence_scheduler.h"
#include "platform/settings_store.h"
#include "platform/time.h"

namespace Platform {

class AudioSystem;
class Camera;

struct EngineConfig {
  std::filesystem::path assetsDir;  // empty: the source tree's assets
  std::filesystem::path dataDir;    // empty: the platform's persistent data folder
  int screenWidth = 1080;
  int screenHeight = 1920;
  float pixelsPerMillimetre = 0;  // 0: unknown, taken as a phone's (see Engine::PixelsPerMillimetre)
};

struct Template;

// Owns the scenes and runs the frame:
// (1) pointer events, (2) pending Starts, (3) Update, (4) sequences, (5) LateUpdate,
// (6) end of frame: deferred destroys, then a requested scene load.
class Engine {
 public:
  explicit Engine(const EngineConfig& config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of the running game; class-wide game helpers reach the platform through it.
  static Engine* Current();

  using SceneBuilder = std::function<void(Scene&)>;
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return sceneBuilders.count(name) > 0; }
  // Takes effect at the end of the frame; the last request of a frame wins.
  void LoadScene(const std::string& name);
  // Loads at once: for start-up and tests, never from inside a frame.
  void LoadSceneImmediate(const std::string& name);
  // How many scenes have been loaded: a front end sees that a frame ended in a new scene.
  unsigned long ScenesLoaded() const { return scenesLoaded; }
  // Counts changes to what a search of the scenes for a component could find: objects made,
  // moved or destroyed, switched on or off, components added or switched. An answer remembered
  // with the count stays right while the count is unchanged.
  unsigned long StructureVersion() const { return structureVersion; }
  void NoteStructureChange() { ++structureVersion; }

  Scene& ActiveScene() { return *activeScene; }
  Scene& KeptScene() { return *keptScene; }
  void DontDestroyOnLoad(GameObject& object);

  GameObject& Instantiate(const Template& original, Transform* parent = nullptr);
  void Destroy(GameObject& object);
  void DestroyImmediate(GameObject& object);

  template <typename T>
  T* FindObjectOfType() const {
    if (T* t = activeScene->FindObjectOfType<T>()) return t;
    return keptScene->FindObjectOfType<T>();
  }

  void Frame(double seconds);

  Time& GetTime() { return time; }
  const Time& GetTime() const { return time; }
  SequenceScheduler& Sequences() { return sequences; }
  EventSystem& Pointer() { return eventSystem; }
  Resources& GetResources() { return resources; }
  SettingsStore& Settings() { return settings; }
  const std::filesystem::path& DataDir() const { return dataDir; }
  int ScreenWidth() const { return screenWidth; }
  int ScreenHeight() const { return screenHeight; }
  void SetScreenSize(int width, int height);
  // Screen pixels per millimetre of the display, for sizes a finger needs. Unknown, the screen
  // is taken for a phone's: its height about 110 mm (a 5-inch 16:9 screen).
  float PixelsPerMillimetre() const { return pixelsPerMm > 0 ? pixelsPerMm : screenHeight / PhoneScreenHeightMm; }
  void SetPixelsPerMillimetre(float value) { pixelsPerMm = value; }
  static constexpr float PhoneScreenHeightMm = 110.0f;

  // Audio is optional: the game runs silent without it.
  AudioSystem* Audio() const { return audio; }
  void SetAudio(AudioSystem* system) { audio = system; }

  // The analytics SDK lives as long as the engine, so its state outlasts scene loads; none means no analytics.
  AnalyticsSdk* Analytics() const { return analytics.get(); }
  void SetAnalytics(std::unique_ptr<AnalyticsSdk> sdk) { analytics = std::move(sdk); }

  // Opens a web or store address with the platform's browser; without one it is only logged.
  using UrlOpener = std::function<void(const std::string&)>;
  void SetUrlOpener(UrlOpener opener) { urlOpener = std::move(opener); }
  void OpenUrl(const std::string& url);
  // The front end tells when the app goes to the background (a hidden tab, a minimised window)
  // and comes back; the event is raised on each change.
  void SetApplicationPaused(bool paused);
  bool ApplicationPaused() const { return applicationPaused; }
  Event<bool>& ApplicationPauseEvent() { return applicationPauseEvent; }
  const std::vector<std::string>& OpenedUrls() const { return openedUrls; }

  DeviceServices& Device() { return device; }

  bool Building() const { return buildDepth > 0; }
  // Start passes begun so far: a component without a Start counts as started from the next.
  std::uint32_t StartPasses() const { return startPasses; }
  // Runs Awake and OnEnable, pre-order, over a subtree that has just come alive.
  void Awaken(GameObject& root);

 private:
  void UnloadActiveScene();
  friend class Camera;
  unsigned long structureVersion = 0;
  unsigned long scenesLoaded = 0;
  struct {
    unsigned long version = ~0ul;
    Camera* camera = nullptr;
  } mainCamera;  // Camera::Main's last answer
  // Tears the subtree down; with handOver its objects leave their scene for the graveyard at
  // once, otherwise they stay in it, destroyed, for one hand-over of many.
  void DestroyNow(GameObject& object, bool handOver = true);
  // What the engine holds of an object that has just been destroyed.
  void Forget(const GameObject& object);
  // Stops what the object's components still run once their OnDestroy calls are over.
  void StopLateSequences(GameObject& object);
  // Frees what the graveyard holds.
  void ClearGraveyard();
  enum class Pass { Start, Update, LateUpdate };
  static bool Wanted(const Component& c, Pass pass);
  void RunPass(Pass pass);

  std::filesystem::path dataDir;
  int screenWidth;
  int screenHeight;
  float pixelsPerMm;
  Time time;
  SequenceScheduler sequences;
  EventSystem eventSystem;
  Resources resources;
  SettingsStore settings;
  AudioSystem* audio = nullptr;
  std::unique_ptr<AnalyticsSdk> analytics;  // before the scenes: their components go first
  UrlOpener urlOpener;
  DeviceServices device;
  std::vector<std::string> openedUrls;
  std::map<std::string, SceneBuilder> sceneBuilders;
  std::unique_ptr<Scene> activeScene;
  std::unique_ptr<Scene> keptScene;
  std::vector<Component*> passSnapshot;  // kept between passes so a frame does not allocate
  std::vector<GameObject*> pendingDestroys;
  std::vector<std::unique_ptr<GameObject>> graveyard;
  bool applicationPaused = false;
  Event<bool> applicationPauseEvent;
  std::string requestedScene;
  int buildDepth = 0;
  std::uint32_t startPasses = 0;
  Engine* previousCurrent = nullptr;
};

}  // namespace Platform

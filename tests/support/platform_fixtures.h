#pragma once
// Shared helpers for the engine layer's tests: a throw-away folder, an engine that lives in it,
// and a component that writes its lifecycle calls into a journal.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/sequence.h"

namespace TestSupport {

// A fresh folder under the system temp folder, removed with its contents at the end of the test.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessel-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temp folder from " << pattern;
    path = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path; }
  std::filesystem::path operator/(const std::string& relative) const { return path / relative; }

  // Writes a file (making its folders) and returns its path.
  std::filesystem::path Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path file = path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

 private:
  std::filesystem::path path;
};

// Reads a whole file, empty when it is missing.
inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Puts a file at the path that exists but cannot be read. Root ignores permissions, so it gets a
// link to a kernel file whose reads fail. False when neither works here.
inline bool MakeUnreadableFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (::geteuid() != 0) {
    std::ofstream(file) << "{}";
    std::filesystem::permissions(file, std::filesystem::perms::none, ec);
    return !ec;
  }
  if (!std::filesystem::exists("/proc/self/mem", ec)) return false;
  std::filesystem::create_symlink("/proc/self/mem", file, ec);
  return !ec;
}

// Things that can stand where a file is expected and must never be read as one or written over.
enum class NotAFile { Unreadable, Folder, Pipe, EndlessDevice };

inline const char* Describe(NotAFile kind) {
  switch (kind) {
    case NotAFile::Unreadable:
      return "an unreadable file";
    case NotAFile::Folder:
      return "a folder";
    case NotAFile::Pipe:
      return "a named pipe";
    case NotAFile::EndlessDevice:
      return "a link to /dev/zero";
  }
  return "?";
}

// Puts that thing at the path; false when this system cannot make it.
inline bool MakeNotAFile(const std::filesystem::path& file, NotAFile kind) {
  std::error_code ec;
  switch (kind) {
    case NotAFile::Unreadable:
      return MakeUnreadableFile(file);
    case NotAFile::Folder:
      std::filesystem::create_directories(file / "inside", ec);
      return !ec;
    case NotAFile::Pipe:
      return ::mkfifo(file.c_str(), 0600) == 0;
    case NotAFile::EndlessDevice:
      std::filesystem::create_symlink("/dev/zero", file, ec);
      return !ec;
  }
  return false;
}

using Journal = std::vector<std::string>;

// Writes "tag:Step" into the journal for every lifecycle call; a hook can act on any step.
class LifecycleProbe : public Platform::Component {
 public:
  LifecycleProbe(Journal& journal, std::string tag) : journal(journal), tag(std::move(tag)) {}

  std::map<std::string, std::function<void()>> hooks;
  const std::string& Tag() const { return tag; }
  int Count(const std::string& step) const {
    int n = 0;
    for (const auto& line : journal) n += line == tag + ":" + step ? 1 : 0;
    return n;
  }

 protected:
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void OnDisable() override { Record("OnDisable"); }
  void Start() override { Record("Start"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDestroy() override { Record("OnDestroy"); }

 private:
  void Record(const std::string& step) {
    journal.push_back(tag + ":" + step);
    if (auto it = hooks.find(step); it != hooks.end() && it->second) it->second();
  }
  Journal& journal;
  std::string tag;
};

// A plain component to run sequences on.
class SequenceHost : public Platform::Component {};

// Records into the journal when the coroutine frame holding it is destroyed.
struct FrameSentinel {
  Journal* journal;
  ~FrameSentinel() { journal->push_back("frame destroyed"); }
};

// Lines of the journal that start with the prefix, in order.
inline Journal Lines(const Journal& journal, const std::string& prefix) {
  Journal out;
  for (const auto& line : journal)
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

// An engine whose data and assets folders are a temp folder, never the user's own.
class EngineTest : public ::testing::Test {
 protected:
  Platform::EngineConfig Config() const {
    Platform::EngineConfig config;
    config.dataDir = folder / "data";
    config.assetsDir = folder / "assets";
    return config;
  }

  // Registers a scene made by the builder and loads it at once.
  Platform::Scene& LoadScene(Platform::Engine::SceneBuilder builder, const std::string& name = "Test") {
    engine.RegisterScene(name, std::move(builder));
    engine.LoadSceneImmediate(name);
    return engine.ActiveScene();
  }

  void Frames(int count, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) engine.Frame(seconds);
  }

  TempFolder folder;
  Journal journal;  // before the engine: components still write to it while the engine shuts down
  Platform::Engine engine{Config()};
};

}  // namespace TestSupport

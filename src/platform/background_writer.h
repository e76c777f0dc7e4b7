#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Platform {

// Writes files on a thread of its own, so the caller waits neither for the disk nor for making
// the text. Writes land one at a time in the order asked; a write asked for while an earlier one
// of the same file is the last still waiting replaces it (the newer text is the one that must
// land, and the older can then never land after it). The destructor waits for everything asked.
class BackgroundWriter {
 public:
  // Writes the text to the path, durably and whole, or says why not; runs on the writer's thread.
  using WriteFile = std::function<bool(const std::filesystem::path&, const std::string&, std::string* error)>;
  struct Outcome {
    std::filesystem::path path;
    bool ok = false;
    std::string error;
  };

  explicit BackgroundWriter(WriteFile write);
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Makes the text on the writer's thread: it must read nothing the caller goes on changing.
  using MakeText = std::function<std::string()>;
  void Write(std::filesystem::path path, MakeText text);
  // Waits until every write asked for so far has landed or failed.
  void Flush();
  // The writes finished since the last call, in the order they finished.
  std::vector<Outcome> TakeOutcomes();

 private:
  struct Job {
    std::filesystem::path path;
    MakeText text;
  };
  void Run();

  WriteFile write;
  std::mutex mutex;
  std::condition_variable wake, idle;
  std::deque<Job> waiting;
  std::vector<Outcome> outcomes;
  bool busy = false;
  bool stopping = false;
  std::thread thread;
};

}  // namespace Platform

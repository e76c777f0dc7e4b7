#include "platform/background_writer.h"

#include <utility>

namespace Platform {

BackgroundWriter::BackgroundWriter(WriteFile write) : write(std::move(write)), thread([this] { Run(); }) {}

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_one();
  thread.join();
}

void BackgroundWriter::Write(std::filesystem::path path, MakeText text) {
  {
    std::lock_guard lock(mutex);
    // Only the last write waiting may be replaced: a write of another file after an older text
    // of this one must still land after that older text.
    if (!waiting.empty() && waiting.back().path == path)
      waiting.back().text = std::move(text);
    else
      waiting.push_back({std::move(path), std::move(text)});
  }
  wake.notify_one();
}

void BackgroundWriter::Flush() {
  std::unique_lock lock(mutex);
  idle.wait(lock, [this] { return waiting.empty() && !busy; });
}

std::vector<BackgroundWriter::Outcome> BackgroundWriter::TakeOutcomes() {
  std::lock_guard lock(mutex);
  return std::exchange(outcomes, {});
}

void BackgroundWriter::Run() {
  std::unique_lock lock(mutex);
  while (true) {
    wake.wait(lock, [this] { return stopping || !waiting.empty(); });
    if (waiting.empty()) return;  // stopping, with everything written
    Job job = std::move(waiting.front());
    waiting.pop_front();
    busy = true;
    lock.unlock();
    Outcome outcome{job.path, false, {}};
    outcome.ok = write(job.path, job.text(), &outcome.error);
    lock.lock();
    outcomes.push_back(std::move(outcome));
    busy = false;
    if (waiting.empty()) idle.notify_all();
  }
}

}  // namespace Platform

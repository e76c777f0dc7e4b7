#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Platform {

class GameObject;

enum class LogLevel { Information, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string message;
  const GameObject* context = nullptr;
  std::string contextName;  // kept so the entry still names the object after it is destroyed
};

// The debug log. Messages go to stderr unless a capture is active (tests, the driver's quiet mode).
class Log {
 public:
  static void Info(const std::string& message, const GameObject* context = nullptr);
  static void Warning(const std::string& message, const GameObject* context = nullptr);
  static void Error(const std::string& message, const GameObject* context = nullptr);
  static void Write(LogLevel level, const std::string& message, const GameObject* context);

  using Sink = std::function<void(const LogEntry&)>;
  // Replaces the output; returns the previous sink so it can be put back.
  static Sink SetSink(Sink sink);
  static const char* LevelName(LogLevel level);
};

// Collects every entry while it lives; the output to stderr is held back meanwhile.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries; }
  bool Contains(LogLevel level, const std::string& fragment) const;
  int Count(LogLevel level) const;
  void Clear() { entries.clear(); }

 private:
  std::vector<LogEntry> entries;
  Log::Sink previous;
};

}  // namespace Platform

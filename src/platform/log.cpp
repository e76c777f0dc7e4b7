/*
 * Routes messages through one process-wide sink, which starts as the stderr writer. Info, Warning
 * and Error go through Write, which builds the entry and calls the current sink. LogCapture
 * installs its own sink on construction and puts the previous one back on destruction, so nested
 * captures must end in reverse order.
 */
#include "platform/log.h"

#include <cstdio>

#include "platform/game_object.h"

namespace Platform {
namespace {
void WriteToStderr(const LogEntry& entry) {
  std::string line = std::string("[") + Log::LevelName(entry.level) + "] " + entry.message;
  if (!entry.contextName.empty()) line += " (" + entry.contextName + ")";
  line += "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}
Log::Sink& CurrentSink() {
  // Built on first use, so logging works even from another file's static initialisers.
  static Log::Sink sink = WriteToStderr;
  return sink;
}
}  // namespace

void Log::Info(const std::string& message, const GameObject* context) {
  Write(LogLevel::Information, message, context);
}
void Log::Warning(const std::string& message, const GameObject* context) { Write(LogLevel::Warning, message, context); }
void Log::Error(const std::string& message, const GameObject* context) { Write(LogLevel::Error, message, context); }

void Log::Write(LogLevel level, const std::string& message, const GameObject* context) {
  LogEntry entry{level, message, context, context ? context->Name() : std::string()};
  // An empty sink drops the entry, so SetSink({}) silences the log.
  if (CurrentSink()) CurrentSink()(entry);
}

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = CurrentSink();
  CurrentSink() = std::move(sink);
  return previous;
}

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Information:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

LogCapture::LogCapture() {
  // The sink holds this object's address, so the capture must outlive its installation.
  previous = Log::SetSink([this](const LogEntry& entry) { entries.push_back(entry); });
}

LogCapture::~LogCapture() { Log::SetSink(previous); }

bool LogCapture::Contains(LogLevel level, const std::string& fragment) const {
  for (const auto& e : entries)
    if (e.level == level && e.message.find(fragment) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const auto& e : entries) n += e.level == level ? 1 : 0;
  return n;
}

}  // namespace Platform

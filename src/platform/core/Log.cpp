/*
 * Sends each line to stderr, the log file and the sinks, with one mutex guarding the shared
 * LogState. message, warning and error all go through write, where the echo flag and the least
 * level filter stderr alone. Sinks run while write holds that mutex, which is not recursive, so a
 * sink must not log or add or remove sinks.
 */
#include "platform/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;  // async scene loads may log from their worker thread
  std::FILE* file = nullptr;
  bool echo = true;
  LogLevel stderrLeast = LogLevel::Message;
  int nextSink = 1;
  std::map<int, Log::Sink> sinks;
};

LogState& logState() {
  static LogState s;
  return s;
}

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    default: return "";
  }
}

}  // namespace

void Log::message(std::string_view text) { write(LogLevel::Message, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
  LogState& s = logState();
  std::lock_guard lock(s.mutex);
  const char* p = prefix(level);
  // The explicit length is needed because a string_view need not end in a null byte.
  if (s.echo && level >= s.stderrLeast) std::fprintf(stderr, "%s%.*s\n", p, int(text.size()), text.data());
  if (s.file) {
    std::fprintf(s.file, "%s%s%.*s\n", timePrefix().c_str(), p, int(text.size()), text.data());
    // Flushing per line keeps lines already written from being lost in the stdio buffer if the
    // process crashes.
    std::fflush(s.file);
  }
  if (!s.sinks.empty()) {
    // The line owns a copy of the text, so a sink may keep it after the caller's buffer is gone.
    LogLine line{level, std::string(text)};
    for (auto& [id, sink] : s.sinks) sink(line);
  }
}

bool Log::openFile(const std::string& path) {
  LogState& s = logState();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  if (path.empty()) return true;
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
}

bool Log::startFile(const std::string& path) {
  std::error_code ec;
  // Has to happen before the file is opened with "w", which would empty the old log. The error
  // code keeps a failed rename from throwing.
  if (std::filesystem::exists(path, ec)) std::filesystem::rename(path, path + ".1", ec);
  {
    LogState& s = logState();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "w");
    return s.file != nullptr;
  }
}

std::string Log::timePrefix() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The part within the current second: 61500 ms since the epoch leaves 500, printed as ".500 ".
  int ms = int(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[40];
  std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  // Continues where strftime stopped: with a four-digit year n is 19, leaving 21 bytes for the
  // milliseconds.
  std::snprintf(text + n, sizeof text - n, ".%03d ", ms);
  return text;
}

void Log::setStderrLevel(LogLevel least) {
  std::lock_guard lock(logState().mutex);
  logState().stderrLeast = least;
}

void Log::setEchoToStderr(bool echo) {
  std::lock_guard lock(logState().mutex);
  logState().echo = echo;
}

int Log::addSink(Sink sink) {
  LogState& s = logState();
  std::lock_guard lock(s.mutex);
  // Ids count up and are not reused, so a stale id cannot remove a newer sink.
  int id = s.nextSink++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::removeSink(int id) {
  std::lock_guard lock(logState().mutex);
  logState().sinks.erase(id);
}

LogCapture::LogCapture() {
  sinkId_ = Log::addSink([this](const LogLine& line) { lines_.push_back(line); });
}

// The sink holds this, so it must be detached before lines_ is destroyed.
LogCapture::~LogCapture() { Log::removeSink(sinkId_); }

std::vector<std::string> LogCapture::texts() const {
  std::vector<std::string> out;
  out.reserve(lines_.size());
  for (const auto& l : lines_) out.push_back(l.text);
  return out;
}

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

// Matches whole lines without the level prefix, not substrings.
int LogCapture::count(std::string_view text) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.text == text) ++n;
  return n;
}

}  // namespace engine

#pragma once
// The runtime log: plain messages, warnings and errors. Every line goes to
// stderr and to the log file (once one is opened), and to any sinks that tests
// attach to read exactly what the game wrote.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Message, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void message(std::string_view text);
  static void warning(std::string_view text);
  static void error(std::string_view text);
  static void write(LogLevel level, std::string_view text);

  // Opens (appends to) the log file; an empty path closes it.
  static bool openFile(const std::string& path);
  // Silences stderr (the file and sinks still receive every line).
  static void setEchoToStderr(bool echo);

  using Sink = std::function<void(const LogLine&)>;
  static int addSink(Sink sink);
  static void removeSink(int id);
};

// Collects every line written while it lives; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  std::vector<std::string> texts() const;
  bool contains(std::string_view text) const;
  int count(std::string_view text) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  int sinkId_;
};

}  // namespace engine

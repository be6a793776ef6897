#pragma once
// The runtime log: plain messages, warnings and errors. Every line goes to
// the log file (once one is opened) with the time in front, to stderr from a
// chosen level up, and to any sinks that tests attach to read exactly what
// the game wrote.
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
  // A fresh log file for this launch: the one there is kept as path + ".1"
  // (replacing the one kept before it).
  static bool startFile(const std::string& path);
  // Silences stderr (the file and sinks still receive every line).
  static void setEchoToStderr(bool echo);
  // Only lines of this level and above go to stderr (everything, to begin with).
  static void setStderrLevel(LogLevel least);
  // "2027-01-03 05:59:01.123 ": what each line of the file starts with.
  static std::string timePrefix();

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

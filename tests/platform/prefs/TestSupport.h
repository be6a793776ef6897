/*
 * Gives tests a scratch folder that lives as long as its TempDir, whole-file reads and writes in
 * binary, and a count of captured log lines. Tests build paths with file(), plant or inspect
 * contents with writeFile and readFile, and check messages with countLines. The file helpers
 * report no I/O errors: reading a missing file yields an empty string.
 */
#pragma once
// Helpers shared by the preference tests.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace engine::testing {

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it.
class TempDir {
 public:
  TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/carpark-prefs-XXXXXX";
    // mkdtemp writes the final name over the X characters, so it needs this writable string.
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the folder while the original still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

inline int countLines(const LogCapture& log, LogLevel level, std::string_view part = "") {
  int n = 0;
  for (const LogLine& line : log.lines())
    if (line.level == level && line.text.find(part) != std::string::npos) ++n;
  return n;
}

}  // namespace engine::testing

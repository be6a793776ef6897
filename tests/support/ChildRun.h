#pragma once
// Runs one test case of this same test program in a new process, for tests
// that need a real restart between steps (progress, the cooldown clock).
// `environment` is a list of NAME='value' words put before the command.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace gametest {

// The case's output, and whether it ran and passed.
inline std::pair<std::string, bool> runCaseInChild(const std::string& environment, const std::string& fullName) {
  const std::string command = "env " + environment + " " +
                              std::filesystem::read_symlink("/proc/self/exe").string() +
                              " --gtest_filter=" + fullName + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get())) output.append(buffer.data(), n);
  const int status = pclose(pipe.release());
  const bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                      output.find("[       OK ] " + fullName) != std::string::npos;
  return {output, passed};
}

}  // namespace gametest

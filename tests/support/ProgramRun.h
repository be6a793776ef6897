#pragma once
// Runs the game program headless, as a player or a script would start it, or the validator.
#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

namespace gametest {

// A shell command's output (stdout and stderr together) and exit code.
inline std::pair<std::string, int> runCommand(const std::string& commandLine) {
  std::string command = commandLine + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, n);
  int status = pclose(pipe.release());
  return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The game program's, run headless.
inline std::pair<std::string, int> runProgram(const std::string& arguments) {
  return runCommand(std::string(CARPARK_BINARY_DIR) + "/carpark --headless " + arguments);
}

// The validator's (build/validate).
inline std::pair<std::string, int> runValidate(const std::string& arguments) {
  return runCommand(std::string(CARPARK_BINARY_DIR) + "/validate " + arguments);
}

}  // namespace gametest

#pragma once
// --startup-report: the start-up times, printed once the main menu takes input.
#include <chrono>

#include "app/RunMode.h"
#include "app/StartupReport.h"

// When the process started (loading the libraries comes before main()), from
// the kernel's record of its start; now where that record cannot be read.
std::chrono::steady_clock::time_point processStartTime();

class StartupReportMode : public RunMode {
 public:
  explicit StartupReportMode(std::chrono::steady_clock::time_point processStart) : processStart_(processStart) {}
  bool shown(engine::World& world, engine::Backend&, const Frame&) override;

 private:
  std::chrono::steady_clock::time_point processStart_;
  StartupReport report_;
};

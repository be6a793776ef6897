#pragma once
// --screenshot: a PNG of the last frame, read before it is shown.
#include <string>

#include "app/RunMode.h"

class ScreenshotMode : public RunMode {
 public:
  explicit ScreenshotMode(std::string path) : path_(std::move(path)) {}
  void drawn(engine::World&, engine::Backend& backend, const Frame& frame) override;
  int exitCode() const override { return exitCode_; }

 private:
  std::string path_;
  int exitCode_ = 0;
};

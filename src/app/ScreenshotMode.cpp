/*
 * Saves the picture on the frame marked last and turns a failed save into exit code 3.
 */
#include "app/ScreenshotMode.h"

#include "platform/backend/Backend.h"
#include "platform/core/Log.h"

void ScreenshotMode::drawn(engine::World&, engine::Backend& backend, const Frame& frame) {
  // A run that quits before reaching its limit has no frame marked last, so nothing is saved.
  if (!frame.last || backend.saveScreenshot(path_)) return;
  engine::Log::error("Cannot save a screenshot to " + path_ + (backend.windowed() ? "" : " (screenshots need a window)"));
  exitCode_ = 3;
}

/*
 * Runs frames without a window: init stores the fixed step, frameDelta returns it however long a
 * frame really took, and pumpEvents never reports a close, so the loop needs another way to end.
 */
#include <memory>

#include "platform/backend/Backend.h"

namespace engine {
namespace {

class HeadlessBackend : public Backend {
 public:
  bool init(const BackendOptions& options) override {
    step_ = options.headlessStep;
    return true;
  }
  bool pumpEvents() override { return true; }
  float frameDelta() override { return step_; }
  void present() override {}
  bool windowed() const override { return false; }

 private:
  float step_ = 1.0f / 60.0f;
};

}  // namespace

std::unique_ptr<Backend> makeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace engine

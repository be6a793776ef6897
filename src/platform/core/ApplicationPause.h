#pragma once
// The application going to the background and coming back: a minimised or
// restored window on the desktop, the app's background and foreground on
// Android. The backend reports it; components that keep wall-clock state
// (the reward clock) listen.
#include <functional>

namespace engine {

class ApplicationPause {
 public:
  using Listener = std::function<void(bool paused)>;
  static int addListener(Listener listener);
  static void removeListener(int id);
  // Called by the backend. Repeated reports of the same state are dropped.
  static void report(bool paused);
  static bool paused();
  static void reset();  // tests: not paused, no listeners
};

}  // namespace engine

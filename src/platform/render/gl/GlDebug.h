#pragma once
// GL error reporting that logs and goes on: a driver complaint must never take
// the game down, but it should be easy to find in the log.
namespace engine {

// Logs every pending glGetError code with `where`; true when there was none.
bool glCheck(const char* where);

// Routes the driver's debug messages (KHR_debug, where the context has it) to
// the log. Only errors and performance/undefined-behaviour warnings; capped so
// that a message repeated every frame cannot flood the log.
void installGlDebugOutput();

}  // namespace engine

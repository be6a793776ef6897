#include "app/HostFlags.h"

#include "platform/core/World.h"

// The host bridge reads these when it wakes; until it exists they are unused.
void applyHostFlags(const Options&) {}
void installStartupHooks(engine::World&) {}

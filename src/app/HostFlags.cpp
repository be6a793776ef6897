#include "app/HostFlags.h"

#include "host/HostSettings.h"

// The host bridge applies these over its authored values when it wakes.
void applyHostFlags(const Options& o) {
  HostSettings& s = HostSettings::overrides();
  s.testMode = o.testMode;
  s.rewards = o.rewards;
  s.channel = o.channel;
  s.age = o.age;
}

/*
 * Holds the one shared, changeable set of overrides, created on first use.
 */
#include "host/HostSettings.h"

HostSettings& HostSettings::overrides() {
  static HostSettings settings;
  return settings;
}

/*
 * Joins CARPARK_VERSION and the replay code's build id into the version text.
 */
#include "app/Version.h"

#include "replay/Replay.h"

const char* programVersion() { return CARPARK_VERSION; }

std::string versionText() { return std::string("carpark ") + programVersion() + " (build " + replay::buildId() + ")\n"; }

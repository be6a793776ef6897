#pragma once
// The program's version and the id of the build (the one replays name).
#include <string>

const char* programVersion();
// "carpark 1.0.0 (build 0123456789abcdef)\n"
std::string versionText();

/*
 * Process-wide application state kept in file-level variables: a quit flag to be polled, the data
 * directory and an optional URL opener.
 */
#include "platform/core/Application.h"

#include <cstdlib>

#include "platform/core/Log.h"

namespace engine {
namespace {
bool quitRequested = false;
std::string dataDir;
Application::UrlOpener urlOpener = nullptr;

bool isSafeUrl(std::string_view url) {
  auto starts = [&](std::string_view p) { return url.substr(0, p.size()) == p; };
  if (!(starts("http://") || starts("https://") || starts("mailto:"))) return false;
  // Without the cast, a signed char would make UTF-8 bytes negative (0xC3 is -61) and refuse them
  // as control characters.
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}
}  // namespace

void Application::Quit() {
  Log::message("Application quit requested");
  // Nothing exits here; the flag stays set until clearQuitRequest().
  quitRequested = true;
}
bool Application::isQuitRequested() { return quitRequested; }
void Application::clearQuitRequest() { quitRequested = false; }

void Application::OpenURL(std::string_view url) {
  if (!isSafeUrl(url)) {
    Log::error("OpenURL refused an address that is not http, https or mailto: " + std::string(url));
    return;
  }
  Log::message("OpenURL " + std::string(url));
  if (urlOpener) urlOpener(std::string(url));
}

std::string_view Application::platform() {
#ifdef __ANDROID__
  return "android";
#else
  return "linux";
#endif
}

// The path is chosen on the first call and kept, so later environment changes have no effect.
// Setting an empty directory makes the next call choose again.
const std::string& Application::dataDirectory() {
  if (dataDir.empty()) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && *xdg) dataDir = std::string(xdg) + "/carpark";
    else if (home && *home) dataDir = std::string(home) + "/.local/share/carpark";
    else dataDir = "carpark-data";
  }
  return dataDir;
}

void Application::setDataDirectory(std::string dir) { dataDir = std::move(dir); }
void Application::setUrlOpener(UrlOpener opener) { urlOpener = opener; }

}  // namespace engine

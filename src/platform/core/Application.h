#pragma once
// Application-level services: quitting, opening an address, platform name and
// the data directory.
#include <string>
#include <string_view>

namespace engine {

class Application {
 public:
  static void Quit();
  static bool isQuitRequested();
  static void clearQuitRequest();

  // Opens a web address in the user's browser (windowed) or only logs it
  // (headless). Only http(s) and mailto addresses are passed on.
  static void OpenURL(std::string_view url);

  // "linux" on the desktop, "android" on phones: the host bridge branches on it.
  static std::string_view platform();
  static bool isAndroid() { return platform() == "android"; }

  // Where the preference store and log live.
  static const std::string& dataDirectory();
  static void setDataDirectory(std::string dir);

  // The windowed backend installs the real opener; headless keeps the default.
  using UrlOpener = void (*)(const std::string& url);
  static void setUrlOpener(UrlOpener opener);
};

}  // namespace engine

/*
 * Turns the argument list into Options in one pass, collecting the mistakes in errors instead of
 * stopping at the first. A flag that takes a value fetches it through the value() helper, checks
 * it, then stores it or adds a message. Rules between flags are checked after the pass, so the
 * order of the flags does not matter. The options can be relied on only when errors is empty, as
 * some are set even after their value was missing.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Takes the text only if all of it is one number: "12" passes, while "12x", " 12", "+12", an empty
// text and a number too big for T are refused. from_chars ignores the locale, so the decimal point
// is a dot everywhere.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Case counts, so "ON" is refused. A refused text leaves out as it was.
bool parseBool(const std::string& text, bool& out) {
  if (text == "1" || text == "true" || text == "on" || text == "yes") out = true;
  else if (text == "0" || text == "false" || text == "off" || text == "no") out = false;
  else return false;
  return true;
}

}  // namespace

// The window limits and defaults are written out by hand here, so they must change together with
// kMinWindow, kMaxWindow and the defaults in Options.
std::string usageText() {
  return "Usage: carpark [options]\n"
         "  --headless            no window, no sound device; fixed 1/60 s frames as fast as possible\n"
         "  --scene NAME          start in this scene of the scene list (default: the first)\n"
         "  --level N             the level to play, from 1 (with --scene Gameplay)\n"
         "  --car N               the car to drive, from 0 (with --scene Gameplay)\n"
         "  --frames N            stop after N frames\n"
         "  --seconds S           stop after S seconds of frame time\n"
         "  --data-dir DIR        where the preferences and the log live (default $XDG_DATA_HOME/carpark)\n"
         "  --window WxH          window size, 160x120 to 7680x4320 (default 1280x720)\n"
         "  --fullscreen          start in fullscreen (F11 toggles)\n"
         "  --no-blur             no motion blur this run, whatever the settings say\n"
         "  --screenshot FILE     save a PNG of the last frame (windowed; with --frames or --seconds)\n"
         "  --bench-frames N      run N frames, then print frame-time percentiles and peak memory\n"
         "  --fps N               frames a second at most; 0 uncapped (default: the display's rate, or the setting)\n"
         "  --verbose             every log line on stderr too, not only warnings and errors\n"
         "  --version             print the version and build id\n"
         "  --test-mode on|off    host bridge test mode (answers fixed values, videos count as watched)\n"
         "  --channel NAME        host bridge channel name (outside test mode)\n"
         "  --age N               host bridge age rating (outside test mode)\n"
         "  --rewards on|off      whether rewarded videos are offered (outside test mode)\n"
         "  --lang zh|en          language of the texts (default: the one picked in Settings, else the locale)\n"
         "  --startup-report      once the main menu takes input, print the start-up times in milliseconds\n"
         "  --autopilot           the autopilot drives the level (--level, --car; Gameplay by default)\n"
         "  --newcomer SEED       a model newcomer drives the level with the keys, late and imprecise by SEED\n"
         "  --record FILE         write the attempt's inputs to FILE when the level is decided, then stop\n"
         "  --replay FILE         play the attempt in FILE back (its level and car) and check its end\n"
         "  --help                this text\n";
}

ParseResult parseCommandLine(int argc, char** argv) {
  ParseResult r;
  Options& o = r.options;
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    // Moves i past the value so that the loop does not read it as a flag. The next argument is
    // taken whatever it looks like, so "--car -1" reaches the range check with "-1" instead of
    // failing as an unknown option.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        r.errors.push_back(flag + " needs a value");
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (flag == "--help" || flag == "-h") o.help = true;
    else if (flag == "--headless") o.headless = true;
    else if (flag == "--fullscreen") o.fullscreen = true;
    else if (flag == "--no-blur") o.noBlur = true;
    else if (flag == "--startup-report") o.startupReport = true;
    else if (flag == "--version") o.version = true;
    else if (flag == "--verbose") o.verbose = true;
    else if (flag == "--autopilot") o.autopilot = true;
    else if (flag == "--newcomer") {
      int n = 0;
      // With the value missing, v stays empty and the seed stays unset, as value() has already
      // reported it. An empty argument does not parse and so gets the message here. Seed 0 is a
      // seed like the others, since newcomer is an optional.
      if (value(v) && (!parseNumber(v, n) || n < 0))
        r.errors.push_back("--newcomer needs a whole number from 0 (the seed), not '" + v + "'");
      else if (!v.empty()) o.newcomer = unsigned(n);
    }
    else if (flag == "--record") value(o.record);
    else if (flag == "--replay") value(o.replay);
    else if (flag == "--scene") value(o.scene);
    else if (flag == "--data-dir") {
      // An empty folder name would quietly mean the default folder, the player's own.
      if (value(v) && v.empty()) r.errors.push_back("--data-dir needs a folder, not an empty name");
      else o.dataDir = v;
    }
    else if (flag == "--level" || flag == "--car") {
      int n = 0;
      // Levels count from 1 and cars from 0, so "--level 0" is refused and "--car 0" accepted.
      int least = flag == "--level" ? 1 : 0;
      if (value(v) && (!parseNumber(v, n) || n < least))
        r.errors.push_back(flag + " needs a whole number from " + std::to_string(least) + ", not '" + v + "'");
      else if (flag == "--level") o.level = n;
      else o.car = n;
    }
    else if (flag == "--screenshot") value(o.screenshot);
    else if (flag == "--frames" || flag == "--bench-frames") {
      int n = 0;
      if (value(v) && (!parseNumber(v, n) || n <= 0)) r.errors.push_back(flag + " needs a whole number above 0, not '" + v + "'");
      else if (flag == "--frames") o.frames = n;
      else o.benchFrames = n;
    } else if (flag == "--fps") {
      int n = 0;
      // Unlike the frame counts above, 0 is accepted here, and so is 1000 itself.
      if (value(v) && (!parseNumber(v, n) || n < 0 || n > 1000))
        r.errors.push_back("--fps needs a whole number from 0 (uncapped) to 1000, not '" + v + "'");
      else o.fps = n;
    } else if (flag == "--seconds") {
      float s = 0;
      // from_chars also reads "nan" and "inf": !(s > 0) refuses nan, which s <= 0 would let
      // through, and isfinite refuses inf.
      if (value(v) && (!parseNumber(v, s) || !(s > 0) || !std::isfinite(s)))
        r.errors.push_back("--seconds needs a number above 0, not '" + v + "'");
      else o.seconds = s;
    } else if (flag == "--window") {
      if (value(v)) {
        auto x = v.find('x');
        int w = 0, h = 0;
        // Both limits are inclusive. "1280x720" splits at the first x into 1280 and 720, while
        // "1280x720x2" leaves "720x2", which does not parse as a whole.
        if (x == std::string::npos || !parseNumber(v.substr(0, x), w) || !parseNumber(v.substr(x + 1), h) ||
            w < kMinWindow.width || h < kMinWindow.height || w > kMaxWindow.width || h > kMaxWindow.height)
          r.errors.push_back("--window needs WIDTHxHEIGHT from " + kMinWindow.text() + " to " + kMaxWindow.text() +
                             ", not '" + v + "'");
        else {
          o.width = w;
          o.height = h;
          o.windowGiven = true;
        }
      }
    } else if (flag == "--test-mode" || flag == "--rewards") {
      bool b = false;
      if (value(v) && !parseBool(v, b)) r.errors.push_back(flag + " needs on or off, not '" + v + "'");
      else if (flag == "--test-mode") o.testMode = b;
      else o.rewards = b;
    } else if (flag == "--channel") {
      if (value(v)) o.channel = v;
    } else if (flag == "--lang") {
      if (value(v) && v != "zh" && v != "en") r.errors.push_back("--lang needs zh or en, not '" + v + "'");
      else if (!v.empty()) o.lang = v;
    } else if (flag == "--age") {
      int a = 0;
      if (value(v) && (!parseNumber(v, a) || a < 0 || a > 150)) r.errors.push_back("--age needs an age in years, not '" + v + "'");
      else o.age = a;
    } else {
      r.errors.push_back("unknown option '" + flag + "'");
    }
  }
  // Level, car and newcomer are tested for being given, not for their value, so "--car 0" or seed
  // 0 conflicts with --replay too.
  if (!o.replay.empty() && (!o.record.empty() || o.autopilot || o.newcomer || o.level || o.car))
    r.errors.push_back("--replay plays its own level and car: it goes without --record, --autopilot, --newcomer, --level and --car");
  if (o.autopilot && o.newcomer) r.errors.push_back("--autopilot and --newcomer both drive: choose one");
  // An empty scene passes, so these flags can be used without --scene.
  if ((o.autopilot || o.newcomer || !o.record.empty() || !o.replay.empty()) && !o.scene.empty() && o.scene != "Gameplay")
    r.errors.push_back("--autopilot, --newcomer, --record and --replay play a level: --scene can only be Gameplay");
  return r;
}

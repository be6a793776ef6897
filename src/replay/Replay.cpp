/*
 * Turns an attempt at a level into text and back, and hooks the car's input tap to record it or
 * drive it again. write and read must agree on one line order: magic, header, frame lengths,
 * steps, end state, closing line. A Session needs nextFrame before a frame runs and afterFrame
 * once it has run; in between, the tap appends steps or uses them up. Frames and steps are counted
 * apart, because one frame may hold no physics step or several.
 */
#include "replay/Replay.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "gameplay/GameManager.h"
#include "gameplay/QZ_GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace replay {
namespace {

constexpr const char* kReplayMagic = "carpark replay 1";

// The hexadecimal form is exact, so reading it back gives the same bits; a short decimal would
// round and let the playback drift.
std::string hexFloat(float v) {
  char b[64];
  std::snprintf(b, sizeof b, "%a", double(v));
  return b;
}

// The whole text must be a number: "1.5x" stops at the x and fails. Empty text is refused first,
// because strtof would leave end on the terminator and pass it as 0.
bool readFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return end && *end == '\0';
}

// The cap keeps the cast to int in range and bounds what read reserves. A number too large for
// long is clamped by strtol and still fails the cap.
bool readCount(const std::string& s, int& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (!end || *end != '\0' || v < 0 || v > 100000000) return false;
  out = int(v);
  return true;
}

// Any run of whitespace is one separator, and an empty line gives an empty list, which read's word
// counts then refuse.
std::vector<std::string> splitWords(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace

// Compares bits, not values: 0.0 and -0.0 differ here, while a NaN equals the same NaN.
bool EndState::sameBits(const EndState& o) const {
  return std::memcmp(&x, &o.x, sizeof x) == 0 && std::memcmp(&y, &o.y, sizeof y) == 0 &&
         std::memcmp(&z, &o.z, sizeof z) == 0 && std::memcmp(&clock, &o.clock, sizeof clock) == 0 &&
         outcome == o.outcome && frames == o.frames;
}

// For people to read: positions are rounded to six decimals, so two states with the same text can
// still fail sameBits.
std::string EndState::text() const {
  char b[160];
  std::snprintf(b, sizeof b, "%s after %d frames, car at (%.6f, %.6f, %.6f), %.0f s left", outcome.c_str(), frames,
                double(x), double(y), double(z), double(clock));
  return b;
}

std::string write(const Recording& r, const std::string& path) {
  std::ostringstream out;
  out << kReplayMagic << "\n"
      << "build " << r.build << "\n"
      << "level " << r.level << "\n"
      << "car " << r.car << "\n"
      << "frames " << r.frames.size() << "\n"
      << "steps " << r.steps.size() << "\n";
  // The counts in the header tell read how many of these lines to expect before the steps begin.
  for (float f : r.frames) out << hexFloat(f) << "\n";
  for (const auto& s : r.steps)
    out << hexFloat(s.throttle) << " " << hexFloat(s.steer) << " " << hexFloat(s.brake) << " " << int(s.handbrake) << " "
        << int(s.boost) << "\n";
  out << "end " << hexFloat(r.end.x) << " " << hexFloat(r.end.y) << " " << hexFloat(r.end.z) << " " << r.end.outcome << " "
      << hexFloat(r.end.clock) << " " << r.end.frames << "\n"
      << "done\n";
  // Binary mode keeps each line end a bare "\n"; read compares whole lines, so an added "\r" would
  // spoil the magic.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return "cannot write the replay " + path;
  file << out.str();
  // Closing flushes what is still buffered, so a failed write may show only in the check after it.
  file.close();
  if (!file) return "cannot write the replay " + path + " (the disk may be full)";
  return "";
}

// The recording is put into the result only after the last check, so each early return carries an
// error and no half-read data.
ReadResult read(const std::string& path) {
  ReadResult result;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    result.error = "cannot open the replay " + path;
    return result;
  }
  auto cut = [&](const std::string& what) {
    result.error = "the replay " + path + " is cut short or damaged (" + what + "); nothing is played";
    return result;
  };
  std::string line;
  if (!std::getline(file, line) || line != kReplayMagic) {
    result.error = path + " is not a replay of this game";
    return result;
  }
  Recording r;
  int frames = 0, steps = 0;
  // Takes a line of exactly two words, the key and its value: "level 3" sets r.level to 3. The
  // type of out picks the branch, and decay strips its reference so that the string case matches.
  auto header = [&](const char* key, auto& out) {
    if (!std::getline(file, line)) return false;
    auto w = splitWords(line);
    if (w.size() != 2 || w[0] != key) return false;
    if constexpr (std::is_same_v<std::decay_t<decltype(out)>, std::string>) out = w[1];
    else return readCount(w[1], out);
    return true;
  };
  if (!header("build", r.build)) return cut("no build line");
  // Checked before the other headers, so a file from another build gets this message even if the
  // rest of its layout differs.
  if (r.build != buildId()) {
    result.error = "the replay " + path + " was recorded by build " + r.build + " and this is build " + buildId() +
                   ": it would not play the same; nothing is played";
    return result;
  }
  if (!header("level", r.level) || !header("car", r.car) || !header("frames", frames) || !header("steps", steps))
    return cut("header");
  r.frames.reserve(size_t(frames));
  for (int i = 0; i < frames; ++i) {
    float f = 0;
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. The
    // error counts from 1.
    if (!std::getline(file, line) || !readFloat(line, f) || !(f >= 0 && f < 10)) return cut("frame " + std::to_string(i + 1));
    r.frames.push_back(f);
  }
  r.steps.reserve(size_t(steps));
  for (int i = 0; i < steps; ++i) {
    // A missing line becomes an empty list, so it fails the same five-word check as a malformed
    // one.
    auto w = std::getline(file, line) ? splitWords(line) : std::vector<std::string>{};
    engine::DriveInput s;
    int handbrake = 0, boost = 0;
    if (w.size() != 5 || !readFloat(w[0], s.throttle) || !readFloat(w[1], s.steer) || !readFloat(w[2], s.brake) ||
        !readCount(w[3], handbrake) || !readCount(w[4], boost))
      return cut("step " + std::to_string(i + 1));
    s.handbrake = handbrake != 0;
    s.boost = boost != 0;
    r.steps.push_back(s);
  }
  auto w = std::getline(file, line) ? splitWords(line) : std::vector<std::string>{};
  // The words are "end", x, y, z, outcome, clock and frames. The outcome must stay a single word,
  // or the count of seven no longer holds.
  if (w.size() != 7 || w[0] != "end" || !readFloat(w[1], r.end.x) || !readFloat(w[2], r.end.y) ||
      !readFloat(w[3], r.end.z) || !readFloat(w[5], r.end.clock) || !readCount(w[6], r.end.frames))
    return cut("no end state");
  r.end.outcome = w[4];
  // Needed because a cut inside the last number can still parse: 120 cut to 12 is a valid count,
  // but then this line is missing.
  if (!std::getline(file, line) || line != "done") return cut("no closing line");
  result.recording = std::move(r);
  return result;
}

// Without a controller in this very world the position and clock stay 0 and the outcome is
// "playing".
EndState endStateOf(engine::World& world, int frames) {
  EndState e;
  e.frames = frames;
  QZ_GameController* c = QZ_GameController::instance.get();
  if (!c || &c->gameObject().world() != &world) {
    e.outcome = "playing";
    return e;
  }
  if (engine::GameObject* car = c->chosenCar()) {
    glm::vec3 p = car->transform().position();
    e.x = p.x, e.y = p.y, e.z = p.z;
  }
  GameManager& gm = GameManager::Instance();
  // Loss is tested first, so an attempt that is lost with no objectives left counts as lost.
  e.outcome = gm.isLoose() ? "lost" : gm.Objectives <= 0 ? "won" : "playing";
  e.clock = c->LevelTime;
  return e;
}

Session::Session(engine::World& world, engine::CarController& car, bool playing)
    : world_(world), car_(&car), playing_(playing) {}

// The tap holds a bare pointer to this session, so it must go before the session does. The handle
// is empty if the car went first.
Session::~Session() {
  if (engine::CarController* car = car_.get()) car->inputTap = nullptr;
}

namespace {
engine::CarController* chosenCarController(engine::World& world) {
  QZ_GameController* c = QZ_GameController::instance.get();
  if (!c || &c->gameObject().world() != &world) {
    engine::Log::error("Recording and replays need a level being played (the Gameplay scene)");
    return nullptr;
  }
  engine::GameObject* car = c->chosenCar();
  auto* controller = car ? car->GetComponent<engine::CarController>() : nullptr;
  if (!controller) engine::Log::error("The level has no car to record or play back");
  return controller;
}
}  // namespace

std::unique_ptr<Session> Session::record(engine::World& world) {
  engine::CarController* car = chosenCarController(world);
  if (!car) return nullptr;
  // The constructor is private, which rules out make_unique. The session stays at one heap
  // address, so self remains valid when the unique_ptr is moved.
  std::unique_ptr<Session> s(new Session(world, *car, false));
  s->recording_.build = buildId();
  s->recording_.level = GameManager::Instance().CurrentLevel;
  s->recording_.car = GameManager::Instance().CurrentPlayer;
  Session* self = s.get();
  car->inputTap = [self](engine::DriveInput& in) { self->recording_.steps.push_back(in); };
  return s;
}

std::unique_ptr<Session> Session::play(engine::World& world, Recording recording) {
  engine::CarController* car = chosenCarController(world);
  if (!car) return nullptr;
  std::unique_ptr<Session> s(new Session(world, *car, true));
  s->recording_ = std::move(recording);
  Session* self = s.get();
  // Only what was recorded drives: keys held during the replay are not the attempt.
  car->inputTap = [self](engine::DriveInput& in) {
    // Once the steps run out, the car gets a default input and nextStep_ stays at the end.
    const auto& steps = self->recording_.steps;
    in = self->nextStep_ < steps.size() ? steps[self->nextStep_++] : engine::DriveInput{};
  };
  return s;
}

// Call once per frame: while recording, each call appends a length. In playback the index moves
// only in afterFrame, and past the last length dt is used.
float Session::nextFrame(float dt) {
  if (playing_) return size_t(framesRun_) < recording_.frames.size() ? recording_.frames[size_t(framesRun_)] : dt;
  if (!over_) recording_.frames.push_back(dt);
  return dt;
}

const EndState& Session::finish() {
  if (!over_) {
    over_ = true;
    end_ = endStateOf(world_, framesRun_);
    // A recording's frames end with its last frame run.
    if (!playing_) {
      // nextFrame may have stored a length for a frame that never completed: with 11 lengths and
      // 10 frames run, the list is cut to 10.
      recording_.end = end_;
      recording_.frames.resize(size_t(framesRun_));
    }
  }
  return end_;
}

bool Session::afterFrame() {
  if (over_) return true;
  ++framesRun_;
  GameManager& gm = GameManager::Instance();
  // A new scene (the level retried or left) ends the attempt: its car is gone.
  bool decided = gm.isLoose() || gm.Objectives <= 0 || !car_;
  // Playback ends by frame count, whatever the game has decided: with 3 recorded lengths the third
  // call gives 3 >= 3 and ends it.
  if (playing_ ? size_t(framesRun_) >= recording_.frames.size() : decided) {
    over_ = true;
    end_ = endStateOf(world_, framesRun_);
    if (!playing_) recording_.end = end_;
  }
  return over_;
}

}  // namespace replay

#pragma once
// An attempt at a level, recorded as the car's drive input of every physics
// step and the length of every frame, and played back from that: the same
// build on the same machine reaches the same end, bit for bit. A replay file
// names the build, the level and the car; one from another build, or one cut
// short, is refused whole with one error.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/vehicle/CarController.h"

namespace engine {
class World;
}

namespace replay {

// This build's id, from a hash of its sources, level and scene files (made at build time).
const char* buildId();

struct EndState {
  float x = 0, y = 0, z = 0;  // where the car stands
  std::string outcome;        // "won", "lost" or "playing"
  float clock = 0;            // seconds left on the level's clock
  int frames = 0;

  bool sameBits(const EndState& o) const;
  std::string text() const;
};

struct Recording {
  std::string build;
  int level = 1, car = 0;
  std::vector<float> frames;                // each frame's length in seconds
  std::vector<engine::DriveInput> steps;    // the car's input in each physics step
  EndState end;
};

// An empty text on success, else the one error.
std::string write(const Recording& recording, const std::string& path);

struct ReadResult {
  std::optional<Recording> recording;
  std::string error;  // set when there is no recording to play
};
ReadResult read(const std::string& path);

// The running level's end state as the game sees it.
EndState endStateOf(engine::World& world, int frames);

// One attempt in a world whose Gameplay scene has just loaded: recorded from
// the chosen car's input, or played back into it.
class Session {
 public:
  // Null (and a logged error) when the world plays no level with a car.
  static std::unique_ptr<Session> record(engine::World& world);
  static std::unique_ptr<Session> play(engine::World& world, Recording recording);
  ~Session();

  // The length to give the next frame: the recorded one when playing back.
  float nextFrame(float dt);
  // After each frame; true once the attempt is over (decided, or the recording used up).
  bool afterFrame();
  bool over() const { return over_; }
  // Ends the attempt where it stands (the run stops before the level is decided).
  const EndState& finish();
  const EndState& end() const { return end_; }
  // What was recorded (with its end state once over).
  const Recording& recording() const { return recording_; }
  bool playingBack() const { return playing_; }

 private:
  Session(engine::World& world, engine::CarController& car, bool playing);

  engine::World& world_;
  engine::Handle<engine::CarController> car_;
  bool playing_;
  Recording recording_;
  size_t nextStep_ = 0;
  int framesRun_ = 0;
  bool over_ = false;
  EndState end_;
};

}  // namespace replay

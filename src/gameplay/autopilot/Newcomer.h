#pragma once
// A model of a newcomer at the keyboard, to tell how likely a person is to
// win a level: it follows the autopilot's route, but drives as a player new
// to the game does. It presses the on/off keys only (no analog input), makes
// up its mind every 200 ms on what it saw 300 ms before, holds each key for
// whole 100 ms steps, and misjudges headings by up to 5 degrees and
// distances by up to 10 % either way (seeded, so a run can be repeated); it
// allows for its own delay by guessing how far the car has rolled meanwhile.
// It knows of the bay only what the screen shows: its lines, the line of
// guidance under the instruction, and whether the hold-still ring fills.
#include <array>
#include <cstdint>
#include <deque>
#include <random>
#include <string>

#include "gameplay/autopilot/Autopilot.h"

class Newcomer : public Autopilot {
 public:
  static constexpr float kDecideEvery = 0.2f, kReactionDelay = 0.3f, kKeyStep = 0.1f;
  static constexpr float kHeadingErrorDeg = 5.0f, kDistanceError = 0.1f;

  // Puts a newcomer at the wheel of the world's running level (once); null
  // when the world plays no level.
  static Newcomer* engage(engine::World& world, std::uint32_t seed);

  void FixedUpdate() override;

  // The keys it holds this moment, each -1, 0 or 1 (tests).
  const engine::DriveInput& keys() const { return held_; }

 protected:
  bool parkedAsSeen(const Seen& seen) const override;

 private:
  void seed(std::uint32_t s);
  Seen misjudged(const Seen& s);
  void decide();
  std::string guidanceShown() const;  // the text key of the line under the instruction, as on screen

  std::mt19937 random_;
  std::deque<Seen> history_;  // one a physics step, the oldest first
  Seen lastSeen_;
  float headingError_ = 0, distanceError_ = 0;  // radians, share
  std::array<engine::DriveInput, 2> plan_{};    // the keys for each 100 ms of the decision
  engine::DriveInput held_;
  int step_ = 0;  // physics steps since the level started driving
  float ringFill_ = 0;        // the hold-still ring as last seen
  bool ringFilling_ = false;
};

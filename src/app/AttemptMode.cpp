/*
 * Runs a level while its inputs are recorded or played back, and reports the end once. Whether
 * expected_ is set decides which: close() compares the end with it, or writes the recording to
 * path_. shown() closes a decided attempt and returns false to end the run, while finish() closes
 * one that was cut short.
 */
#include "app/AttemptMode.h"

#include <cstdio>

#include "app/Launch.h"

namespace {
std::unique_ptr<replay::Session> noCar(int* failed) {
  *failed = fail("the level has no car to record or play back (see the log)", 2);
  return nullptr;
}
}  // namespace

AttemptMode::AttemptMode(std::unique_ptr<replay::Session> attempt, std::string path,
                         std::optional<replay::Recording> expected)
    : attempt_(std::move(attempt)), path_(std::move(path)), expected_(std::move(expected)) {}

std::unique_ptr<AttemptMode> AttemptMode::record(engine::World& world, std::string path, int* failed) {
  auto attempt = replay::Session::record(world);
  // noCar() returns another pointer type than this method does, so the comma keeps only its
  // effects.
  if (!attempt) return noCar(failed), nullptr;
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<AttemptMode>(new AttemptMode(std::move(attempt), std::move(path), std::nullopt));
}

std::unique_ptr<AttemptMode> AttemptMode::replay(engine::World& world, const replay::Recording& recording, int* failed) {
  auto attempt = replay::Session::play(world, recording);
  if (!attempt) return noCar(failed), nullptr;
  return std::unique_ptr<AttemptMode>(new AttemptMode(std::move(attempt), {}, recording));
}

bool AttemptMode::shown(engine::World&, engine::Backend&, const Frame&) {
  if (!attempt_ || !attempt_->afterFrame()) return true;
  close();
  return false;
}

// The end of the attempt: the file written, or the end compared with the recorded one.
void AttemptMode::close() {
  // Taken before recording() is read below, as an undecided attempt must first be ended by
  // finish().
  replay::EndState end = attempt_->over() ? attempt_->end() : attempt_->finish();
  if (expected_) {
    if (end.sameBits(expected_->end)) {
      std::printf("replay matches the recording: %s\n", end.text().c_str());
    } else {
      std::printf("replay ends differently\n  recorded: %s\n  replayed: %s\n", expected_->end.text().c_str(),
                  end.text().c_str());
      exitCode_ = 4;
    }
  } else if (std::string error = replay::write(attempt_->recording(), path_); !error.empty()) {
    std::fprintf(stderr, "carpark: %s\n", error.c_str());
    exitCode_ = 3;
  } else {
    std::printf("recorded to %s: %s\n", path_.c_str(), end.text().c_str());
  }
  std::fflush(stdout);
  // With no attempt left, finish() does not close twice and frameLength() passes dt through.
  attempt_.reset();
}

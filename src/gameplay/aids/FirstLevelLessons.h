#pragma once
// The first level teaches the controls: one short prompt at a time (throttle,
// steer, brake, reverse, then how a bay is won), each gone the moment the
// player has done it. The lessons are for a player who has not yet won the
// first level: once it is won the save record opens level 2, and from then
// on they never show. Enter (or a tap on the prompt) skips them all. What was
// learnt or skipped holds for the session's record: a retry does not teach
// the throttle again.
// The prompt sits low in the middle, clear of the controls and of the view
// ahead, and steps aside while the car backs up.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

class LocalizationText;
class ReverseAids;

enum class Lesson { Throttle, Steer, Brake, Reverse, Park, Count };

class FirstLevelLessons : public engine::Component {
 public:
  static constexpr int kLessonLevel = 1;

  engine::Handle<engine::GameObject> prompt;  // the plate, shown while a lesson is on
  engine::Handle<LocalizationText> text;      // says the lesson
  // While its guide lines are up the prompt steps aside: it sits where they run in the top view.
  engine::Handle<ReverseAids> reverseAids;

  void Update() override;
  // The prompt's tap and the Enter key: no more lessons in this level.
  void Skip();

  // The lesson on show; Count when none is.
  Lesson shown() const { return shown_; }
  bool done(Lesson lesson) const { return done_[size_t(lesson)]; }
  static const char* textKey(Lesson lesson);

  const engine::InvokeTable* invokeTable() const override;
  static void describeFields(engine::Fields<FirstLevelLessons>& f);

 private:
  bool wanted() const;
  void watchPlayer(float dt);
  Lesson next() const;
  void show(Lesson lesson);

  void remember() const;

  std::array<bool, size_t(Lesson::Count)> done_{};
  float steering_ = 0;     // seconds held while rolling
  float brakedFrom_ = -1;  // km/h when the brake went on while rolling; -1 while it is off
  int objectivesAtPark_ = -1;         // the objectives left when the park lesson came up
  bool skipped_ = false;
  Lesson shown_ = Lesson::Count;
  bool decided_ = false, applied_ = false;
};

/*
 * Writes the formula text and counts the shown total up by elapsed real time; Update() works only
 * while shown_ differs from to_. show() has to come before doubled(), which reuses the base_ text
 * built there.
 */
#include "gameplay/CoinSum.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/data/Fields.h"
#include "platform/ui/Widgets.h"

void CoinSum::describeFields(engine::Fields<CoinSum>& f) {
  f.add("formula", &CoinSum::formula).add("total", &CoinSum::total).add("countSeconds", &CoinSum::countSeconds);
}

void CoinSum::show(int levelBonus, int timeBonus, int multiplier, int sum) {
  base_ = "(" + std::to_string(levelBonus) + " + " + std::to_string(timeBonus) + ") \u00d7 " + std::to_string(multiplier);
  if (engine::Text* t = formula.get()) t->text = base_ + " =";
  shown_ = 0;
  countTo(sum);
}

void CoinSum::doubled(int sum) {
  if (engine::Text* t = formula.get()) t->text = base_ + " \u00d7 2 =";
  // The player pressed for it: the new total shows at once.
  shown_ = to_ = sum;
  if (engine::Text* t = total.get()) t->text = std::to_string(shown_);
}

void CoinSum::countTo(int sum) {
  from_ = shown_;
  to_ = sum;
  elapsed_ = 0;
  // Ends the count at once, which also keeps Update() from dividing by zero.
  if (countSeconds <= 0) shown_ = to_;
  if (engine::Text* t = total.get()) t->text = std::to_string(shown_);
}

void CoinSum::Update() {
  if (shown_ == to_) return;
  elapsed_ += engine::Time::unscaledDeltaTime();
  float k = std::min(1.0f, elapsed_ / countSeconds);
  // The last step takes to_ itself, so float rounding cannot leave the total a coin short.
  shown_ = k >= 1.0f ? to_ : from_ + int(float(to_ - from_) * k);
  if (engine::Text* t = total.get()) t->text = std::to_string(shown_);
}

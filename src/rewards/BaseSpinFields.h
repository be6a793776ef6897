#pragma once
// The base wheel's authored fields, listed first in each kind's table.
#include "platform/data/Fields.h"
#include "rewards/BaseSpin.h"

template <class T>
void describeBaseSpinFields(engine::Fields<T>& f) {
  f.add("minTime", &BaseSpin::minTime).add("maxTime", &BaseSpin::maxTime).add("time", &BaseSpin::time);
}

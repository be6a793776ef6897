/*
 * Hands out and retires slots of the generation table, reusing the most recently freed slot before
 * growing it.
 */
#include "platform/core/Handle.h"

namespace engine {

LifeToken LifeToken::acquire() {
  auto& gens = generations();
  auto& free = freeSlots();
  LifeToken t;
  if (free.empty()) {
    t.index_ = std::uint32_t(gens.size());
    gens.push_back(1);
  } else {
    t.index_ = free.back();
    free.pop_back();
  }
  t.generation_ = gens[t.index_];
  return t;
}

void LifeToken::release() {
  // A second release, or one through an old copy, must not free the slot twice.
  if (!alive()) return;
  auto& gen = generations()[index_];
  gen = gen == UINT32_MAX ? 1 : gen + 1;  // 0 stays "never alive"
  freeSlots().push_back(index_);
}

}  // namespace engine

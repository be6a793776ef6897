/*
 * Anchors the virtual destructor through which stores are deleted by base pointer.
 */
#include "platform/prefs/PrefStore.h"

namespace engine {

PrefStore::~PrefStore() = default;

}  // namespace engine

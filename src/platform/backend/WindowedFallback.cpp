#include "platform/backend/Backend.h"

// The SDL backend replaces this definition once it is built in.
namespace engine {
__attribute__((weak)) std::unique_ptr<Backend> makeWindowedBackend() { return nullptr; }
}  // namespace engine

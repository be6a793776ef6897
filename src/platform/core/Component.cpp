/*
 * Handles a component's enabled state and type name, and forwards timed invocations and routines
 * to the World reached through owner_. GameObject::addComponent sets owner_, so those calls cannot
 * be made from a constructor. setEnabled shares enableCalled_ with GameObject's activation code,
 * which keeps OnEnable and OnDisable paired.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

Component::Component() : life_(LifeToken::acquire()) {}
Component::~Component() { life_.release(); }

Transform& Component::transform() const { return owner_->transform(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The new flag is already stored at this point; on an inactive object GameObject::wake() reads
  // it later and calls OnEnable then.
  if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
  if (enabled && !enableCalled_) {
    // Set before the callback, so an OnEnable that disables its own component still gets the
    // matching OnDisable.
    enableCalled_ = true;
    World::safeCall(*this, "OnEnable", [this] { OnEnable(); });
  } else if (!enabled && enableCalled_) {
    enableCalled_ = false;
    World::safeCall(*this, "OnDisable", [this] { OnDisable(); });
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy();
}

// Falls back to the C++ name without its namespace, so engine::Foo gives Foo, and caches it. A
// first call from a constructor would cache the class under construction instead of the final one.
std::string_view Component::typeName() const {
  if (typeName_.empty()) {
    int status = 0;
    const char* mangled = typeid(*this).name();
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    // The demangler allocates with malloc and name holds its own copy by now; after a failure this
    // frees null, which does nothing.
    std::free(readable);
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    const_cast<Component*>(this)->typeName_ = name;
  }
  return typeName_;
}

void Component::setTypeName(std::string name) { typeName_ = std::move(name); }

void Component::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
  // With no copy installed, the destination is left unwritten.
  if (auto copy = renderImageFallback()) copy(source, destination);
}

Component::RenderImageCopy& Component::renderImageFallback() {
  static RenderImageCopy copy = nullptr;
  return copy;
}

void Component::Invoke(std::string_view method, float delay) {
  owner_->world().addInvocation(*this, method, delay, 0.0f, false);
}
void Component::InvokeRepeating(std::string_view method, float firstDelay, float interval) {
  owner_->world().addInvocation(*this, method, firstDelay, interval, true);
}
void Component::CancelInvoke() { owner_->world().cancelInvocations(*this, {}, true); }
void Component::CancelInvoke(std::string_view method) {
  owner_->world().cancelInvocations(*this, method, false);
}
bool Component::IsInvoking(std::string_view method) const {
  return owner_->world().isInvoking(*this, method, false);
}
bool Component::IsInvoking() const { return owner_->world().isInvoking(*this, {}, true); }

RoutineId Component::StartCoroutine(Routine routine) {
  return owner_->world().startRoutine(*this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) { owner_->world().stopRoutine(*this, id); }
void Component::StopAllCoroutines() { owner_->world().stopRoutinesOf(*this); }

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrowing is the way to reach the current exception's type. Both handlers swallow it, so a
    // throwing routine is logged and ends without the exception reaching whoever resumed it.
    throw;
  } catch (const std::exception& e) {
    Log::error(std::string("Exception in a routine: ") + e.what());
  } catch (...) {
    Log::error("Unknown exception in a routine");
  }
}

}  // namespace engine

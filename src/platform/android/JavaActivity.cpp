/*
 * Joins game code and the Java side in both directions. Outgoing calls ask the installed provider
 * for the activity each time. Incoming messages are queued by postMessage() under a mutex and run
 * later by deliverMessages(), which looks up the target object by name and the method in its
 * components' invoke tables.
 */
#include "platform/android/JavaActivity.h"

#include <mutex>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {
namespace {
JavaHost::Provider& provider() {
  static JavaHost::Provider p;
  return p;
}

std::mutex messageMutex;
std::vector<std::pair<std::string, std::string>>& pendingMessages() {
  static std::vector<std::pair<std::string, std::string>> m;
  return m;
}

void deliver(const std::string& objectName, const std::string& method) {
  GameObject* target = GameObject::Find(objectName);
  if (!target) {
    Log::error("Java message " + method + " is for '" + objectName + "', which is not in the scene");
    return;
  }
  for (auto& c : target->components())
    if (const InvokeTable* table = c->invokeTable())
      if (const auto* m = table->find(method)) {
        World::safeCall(*c, method.c_str(), [&] { (*m)(*c); });
        // Stops at the first component that lists the method; later ones on the same object do not
        // get the message.
        return;
      }
  Log::error("Java message " + method + " for '" + objectName + "' has no receiver on that object");
}
}  // namespace

JavaActivity::~JavaActivity() = default;

void JavaHost::setActivityProvider(Provider p) { provider() = std::move(p); }

bool JavaHost::available() { return bool(provider()); }

std::shared_ptr<JavaActivity> JavaHost::currentActivity() {
  std::shared_ptr<JavaActivity> activity = provider() ? provider()() : nullptr;
  if (!activity) throw JavaCallError("no current Java activity to call");
  return activity;
}

void JavaHost::postMessage(std::string objectName, std::string method) {
  std::lock_guard lock(messageMutex);
  pendingMessages().emplace_back(std::move(objectName), std::move(method));
}

void JavaHost::deliverMessages() {
  std::vector<std::pair<std::string, std::string>> batch;
  {
    std::lock_guard lock(messageMutex);
    // Only the swap is locked. A receiver may therefore call postMessage() without deadlocking on
    // the mutex, and its message waits for the next deliverMessages().
    batch.swap(pendingMessages());
  }
  for (auto& [object, method] : batch) deliver(object, method);
}

}  // namespace engine

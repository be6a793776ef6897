#pragma once
// Calls into the application's Java side on Android: a public method of the
// current activity, by name and JNI signature ("(I)V", "()Ljava/lang/String;").
// Off Android no activity is present unless one is installed (tests install a
// fake to check what the game asks for).
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// An argument as it goes over: a 32-bit int as Java int, a string as java.lang.String.
using JavaArg = std::variant<int, std::string>;

// A Java call that failed (no such method, a Java exception, no activity).
class JavaCallError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JavaActivity {
 public:
  virtual ~JavaActivity();
  virtual void callVoid(std::string_view method, std::string_view signature, const std::vector<JavaArg>& args = {}) = 0;
  virtual bool callBool(std::string_view method, std::string_view signature) = 0;
  virtual int callInt(std::string_view method, std::string_view signature) = 0;
  virtual std::string callString(std::string_view method, std::string_view signature) = 0;
};

class JavaHost {
 public:
  // Gives the activity that is current at the moment of each call.
  using Provider = std::function<std::shared_ptr<JavaActivity>()>;
  static void setActivityProvider(Provider provider);
  static void clearActivityProvider() { setActivityProvider(nullptr); }
  // True when a Java side is there to call (Android, or a test's fake).
  static bool available();
  // The current activity; throws JavaCallError when there is none.
  static std::shared_ptr<JavaActivity> currentActivity();

  // Messages from the Java side ("RewardSuccess" to the object "RewardNode"),
  // from any thread. They are delivered on the main thread, each to the first
  // active object of that name whose components list the method.
  static void postMessage(std::string objectName, std::string method);
  // Runs on the main thread once per frame (see HostMessagePump).
  static void deliverMessages();
};

}  // namespace engine

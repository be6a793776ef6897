// The host bridge's Android path against a real JVM, started here with
// -Xcheck:jni: the game's JNI library is loaded by Java as the application
// loads it, the bridge calls the sixteen methods of a Java activity, and a
// rewarded video reported from a Java thread reaches the receiver on the
// game's thread in the next frame.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/Constant.h"
#include "host/RewardNode.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/android/JavaActivity.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

std::mutex jvmOutputMutex;
std::string jvmOutput;  // what the JVM printed: -Xcheck:jni reports land here

// Stands in for the JVM's own vfprintf. JVM threads other than the test's may print too, hence the
// lock around the shared string. A message longer than 4095 characters is cut in the buffer, while
// the returned length is the full one, as vfprintf would report it.
jint JNICALL captureJvmOutput(FILE*, const char* format, va_list args) {
  char buffer[4096];
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  std::lock_guard lock(jvmOutputMutex);
  jvmOutput += buffer;
  return n;
}

std::string takeJvmOutput() {
  std::lock_guard lock(jvmOutputMutex);
  // Reading also empties the string, so what one test printed is not held against the next.
  return std::exchange(jvmOutput, {});
}

void failOnJavaException(JNIEnv* env, const char* what) {
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    // Cleared before FAIL, since few JNI calls are allowed while an exception is pending. FAIL
    // returns from this helper only, not from the test that called it.
    env->ExceptionClear();
    FAIL() << "Java exception in " << what;
  }
}

// One JVM per process (JNI cannot start a second), with the game's library
// loaded through the test activity's install().
JNIEnv* jvm() {
  // The lambda runs once and its result is kept, a null one included: after a failed start each
  // later SetUp fails too instead of trying again. A JNIEnv is valid only on the thread it was
  // made for, so the tests must use it from this one.
  static JNIEnv* env = [] {
    JNIEnv* e = nullptr;
    JavaVM* vm = nullptr;
    std::string classPath = std::string("-Djava.class.path=") + CARPARK_JNI_CLASSES;
    JavaVMOption options[3] = {};
    options[0].optionString = const_cast<char*>("-Xcheck:jni");
    // The option points into classPath, which therefore has to outlive the JNI_CreateJavaVM call.
    options[1].optionString = classPath.data();
    options[2].optionString = const_cast<char*>("vfprintf");
    // For the option named "vfprintf" the JVM takes the function from extraInfo.
    options[2].extraInfo = reinterpret_cast<void*>(&captureJvmOutput);
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 3;
    args.options = options;
    // An option the JVM does not know makes the start fail, so -Xcheck:jni cannot be dropped
    // silently.
    args.ignoreUnrecognized = JNI_FALSE;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&e), &args) != JNI_OK) return static_cast<JNIEnv*>(nullptr);
    jclass test = e->FindClass("app/carpark/test/TestActivity");
    jmethodID install = test ? e->GetStaticMethodID(test, "install", "(Ljava/lang/String;)V") : nullptr;
    if (!install) return static_cast<JNIEnv*>(nullptr);
    jstring library = e->NewStringUTF(CARPARK_JNI_LIBRARY);
    e->CallStaticVoidMethod(test, install, library);
    if (e->ExceptionCheck()) {
      e->ExceptionDescribe();
      return static_cast<JNIEnv*>(nullptr);
    }
    e->DeleteLocalRef(library);
    e->DeleteLocalRef(test);
    return e;
  }();
  return env;
}

std::vector<std::string> takeJavaCalls(JNIEnv* e) {
  jclass test = e->FindClass("app/carpark/test/TestActivity");
  jmethodID take = e->GetStaticMethodID(test, "takeCalls", "()[Ljava/lang/String;");
  auto array = static_cast<jobjectArray>(e->CallStaticObjectMethod(test, take));
  std::vector<std::string> out;
  if (e->ExceptionCheck()) {
    e->ExceptionDescribe();
    e->ExceptionClear();
    ADD_FAILURE() << "takeCalls threw";
    return out;
  }
  // A null array gives an empty list. Each string's local reference is deleted in its round: this
  // thread was not entered from Java, so no return to Java would free them.
  for (jsize i = 0; array && i < e->GetArrayLength(array); ++i) {
    auto s = static_cast<jstring>(e->GetObjectArrayElement(array, i));
    if (e->ExceptionCheck()) break;
    const char* chars = e->GetStringUTFChars(s, nullptr);
    out.emplace_back(chars);
    e->ReleaseStringUTFChars(s, chars);
    e->DeleteLocalRef(s);
  }
  e->DeleteLocalRef(array);
  e->DeleteLocalRef(test);
  return out;
}

void callTestStatic(JNIEnv* e, const char* name, const char* signature, jint argument = 0, bool withInt = false) {
  jclass test = e->FindClass("app/carpark/test/TestActivity");
  jmethodID m = e->GetStaticMethodID(test, name, signature);
  if (withInt) e->CallStaticVoidMethod(test, m, argument);
  else e->CallStaticVoidMethod(test, m);
  e->DeleteLocalRef(test);
  failOnJavaException(e, name);
}

class JvmBridge : public ::testing::Test {
 protected:
  void SetUp() override {
    env_ = jvm();
    ASSERT_NE(env_, nullptr) << "the JVM did not start or did not load " << CARPARK_JNI_LIBRARY;
    engine::PlayerPrefs::open(std::make_unique<engine::MemoryPrefStore>());
    world_ = std::make_unique<engine::World>();
    engine::GameObject& g = engine::GameObject::Create("Bridge");
    bridge_ = &g.AddComponent<Constant>();
    // Out of test mode, so the bridge's calls go to the Java activity.
    bridge_->isTest = false;
    g.AddComponent<RewardNode>();
    // Throws away what the JVM printed while starting and during set-up; TearDown then judges this
    // test's output alone.
    takeJvmOutput();
  }
  void TearDown() override {
    // The world is destroyed before the output is read, so a JNI complaint raised by its
    // destruction still fails the test.
    world_.reset();
    engine::PlayerPrefs::close();
    std::string output = takeJvmOutput();
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
    EXPECT_EQ(output.find("FATAL"), std::string::npos) << output;
  }

  JNIEnv* env_ = nullptr;
  std::unique_ptr<engine::World> world_;
  // Owned by the world's "Bridge" object; it dangles once world_ is reset.
  Constant* bridge_ = nullptr;
};

}  // namespace

TEST_F(JvmBridge, TheLibraryExportsItsEntryPointsAndInstallsTheJavaSide) {
  // RTLD_NOLOAD gives a handle only if the library is already in the process, so this shows that
  // Java loaded it and does not load it here. The handle still counts as a reference, which
  // dlclose gives back.
  void* library = dlopen(CARPARK_JNI_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr) << dlerror();
  EXPECT_NE(dlsym(library, "JNI_OnLoad"), nullptr) << "without it the bridge never reaches Java";
  // JNI finds a native method by name: class app.carpark.CarparkPlayer and method sendMessage give
  // Java_app_carpark_CarparkPlayer_sendMessage. Renaming the package, class or method on the Java
  // side means renaming this export as well.
  EXPECT_NE(dlsym(library, "Java_app_carpark_CarparkPlayer_sendMessage"), nullptr)
      << "without it no rewarded video is ever reported";
  dlclose(library);
  EXPECT_TRUE(engine::JavaHost::available()) << "JNI_OnLoad installs the activity provider";
}

TEST_F(JvmBridge, EverySixteenMethodIsCalledOnTheActivityAndAnswered) {
  EXPECT_FALSE(bridge_->getReward());
  EXPECT_EQ(bridge_->getChannel(), "vivo");
  EXPECT_EQ(bridge_->getAge(), 16);
  EXPECT_EQ(bridge_->getStatus(), 7);
  EXPECT_FALSE(bridge_->getAdProj());
  EXPECT_EQ(bridge_->getPlan(), 3);
  bridge_->changeState(5);
  bridge_->showTip("请先通过上一关");
  bridge_->openVideo([] {});
  bridge_->exit();
  bridge_->moreGame();
  bridge_->clickAge();
  bridge_->clickYS();
  bridge_->wuchu();
  bridge_->openNativeIcon();
  bridge_->closeNativeIcon();
  // Waits for the video's Java thread, so that its message is handled by this test's last frame
  // and not left for another test.
  callTestStatic(env_, "awaitVideo", "()V");
  // The order counts, and so do the arguments: "changeState 5" shows the int arrived, and the
  // Chinese tip shows that text outside ASCII survives the way to Java and back.
  const std::vector<std::string> expected = {
      "getReward", "getChannel", "getAge", "getStatus", "getAdProj", "getPlan", "changeState 5",
      "showTip 请先通过上一关", "openVideo", "exit", "moreGame", "clickAge", "clickYS", "wuchu",
      "openNativeIcon", "closeNativeIcon"};
  EXPECT_EQ(takeJavaCalls(env_), expected);
  // The answers are cached for the next log line.
  EXPECT_EQ(bridge_->sChannel, "vivo");
  EXPECT_EQ(bridge_->nAge, 16);
  EXPECT_FALSE(bridge_->bReward);
  world_->frame(1.0f / 60);  // the video's message
}

TEST_F(JvmBridge, RewardSuccessFromAJavaThreadReachesTheReceiverInTheNextFrame) {
  int paid = 0;
  std::thread::id paidOn;
  // The callback holds references to this test's locals, so it has to run, or be dropped with the
  // world, before they are used again elsewhere.
  bridge_->openVideo([&] {
    ++paid;
    paidOn = std::this_thread::get_id();
  });
  callTestStatic(env_, "awaitVideo", "()V");  // the Java thread has sent its message
  EXPECT_EQ(paid, 0) << "nothing runs on the Java thread";
  world_->frame(1.0f / 60);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(paidOn, std::this_thread::get_id()) << "the callback runs on the game's thread";
  // A second frame shows that the message was taken off the queue: one video pays once.
  world_->frame(1.0f / 60);
  EXPECT_EQ(paid, 1);
  takeJavaCalls(env_);
}

TEST_F(JvmBridge, AFailedJavaCallReachesTheCallerAsAnErrorWithTheExceptionCleared) {
  auto activity = engine::JavaHost::currentActivity();
  EXPECT_THROW(activity->callVoid("noSuchMethod", "()V"), engine::JavaCallError);
  // getChannel exists but returns a string, so looking it up as "()I" finds no method, just as an
  // unknown name does.
  EXPECT_THROW(activity->callInt("getChannel", "()I"), engine::JavaCallError) << "a wrong signature";
  EXPECT_FALSE(env_->ExceptionCheck());
  EXPECT_EQ(bridge_->getAge(), 16) << "the next call works";
  takeJavaCalls(env_);
}

TEST_F(JvmBridge, TheScenesNameTheReceiverAsTheJavaSideAddressesIt) {
  jclass player = env_->FindClass("app/carpark/CarparkPlayer");
  ASSERT_NE(player, nullptr);
  jfieldID field = env_->GetStaticFieldID(player, "RECEIVER", "Ljava/lang/String;");
  auto value = static_cast<jstring>(env_->GetStaticObjectField(player, field));
  const char* chars = env_->GetStringUTFChars(value, nullptr);
  // Copied before the release, after which chars may no longer be read.
  const std::string receiver = chars;
  env_->ReleaseStringUTFChars(value, chars);
  env_->DeleteLocalRef(value);
  env_->DeleteLocalRef(player);

  int receivers = 0;
  // A std::function, because the lambda has to call itself for the children; a plain auto lambda
  // could not name itself. Missing "components" or "children" read as empty arrays, which ends the
  // descent.
  std::function<void(const nlohmann::json&, const std::string&)> visit = [&](const nlohmann::json& o,
                                                                            const std::string& file) {
    if (!o.is_object()) return;
    for (const auto& c : o.value("components", nlohmann::json::array()))
      if (c.value("type", "") == "RewardNode") {
        ++receivers;
        EXPECT_EQ(o.value("name", ""), receiver) << file;
      }
    for (const auto& k : o.value("children", nlohmann::json::array())) visit(k, file);
  };
  // Looks at the folder's direct entries only and parses each as JSON, so a file of another kind
  // placed there makes the parse throw and the test fail.
  for (const auto& entry : std::filesystem::directory_iterator(std::string(CARPARK_ASSET_DIR) + "/scenes")) {
    std::ifstream in(entry.path());
    auto scene = nlohmann::json::parse(in);
    for (const auto& o : scene.value("objects", nlohmann::json::array())) visit(o, entry.path().string());
  }
  // Without this the test would pass on scenes that hold no receiver at all.
  EXPECT_GT(receivers, 0);
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

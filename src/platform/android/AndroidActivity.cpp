// The Java side on Android: calls on the activity that our Java player class
// publishes in its static field "currentActivity". Built for Android, and on
// the desktop (CARPARK_JNI_DESKTOP) into the JNI library that the JVM test loads.
#if defined(__ANDROID__) || defined(CARPARK_JNI_DESKTOP)
#include <jni.h>

#include "platform/android/JavaActivity.h"

namespace engine {
namespace {

JavaVM* javaVm = nullptr;
constexpr const char* kPlayerClass = "app/carpark/CarparkPlayer";
// Found while the library loads, where the application's class loader is the
// current one; FindClass on the game's own thread would only see the system's.
jclass playerClass = nullptr;

JNIEnv* env() {
  JNIEnv* e = nullptr;
  if (!javaVm) throw JavaCallError("no Java environment");
  // The NDK declares the argument JNIEnv**, the JDK void**.
#ifdef __ANDROID__
  jint attached = javaVm->AttachCurrentThread(&e, nullptr);
#else
  jint attached = javaVm->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr);
#endif
  if (attached != JNI_OK || !e) throw JavaCallError("no Java environment");
  return e;
}

void throwIfJavaFailed(JNIEnv* e, std::string_view method) {
  if (e->ExceptionCheck()) {
    e->ExceptionDescribe();
    e->ExceptionClear();
    throw JavaCallError("Java call " + std::string(method) + " failed");
  }
}

class JniActivity : public JavaActivity {
 public:
  explicit JniActivity(jobject activity) : activity_(activity) {}
  ~JniActivity() override { env()->DeleteGlobalRef(activity_); }

  void callVoid(std::string_view method, std::string_view signature, const std::vector<JavaArg>& args) override {
    JNIEnv* e = env();
    jmethodID id = lookUp(e, method, signature);
    std::vector<jvalue> values;
    std::vector<jstring> strings;
    for (const JavaArg& a : args) {
      jvalue v{};
      if (auto* i = std::get_if<int>(&a)) {
        v.i = jint(*i);
      } else {
        strings.push_back(e->NewStringUTF(std::get<std::string>(a).c_str()));
        v.l = strings.back();
      }
      values.push_back(v);
    }
    e->CallVoidMethodA(activity_, id, values.data());
    for (jstring s : strings) e->DeleteLocalRef(s);
    throwIfJavaFailed(e, method);
  }
  bool callBool(std::string_view method, std::string_view signature) override {
    JNIEnv* e = env();
    jboolean r = e->CallBooleanMethod(activity_, lookUp(e, method, signature));
    throwIfJavaFailed(e, method);
    return r == JNI_TRUE;
  }
  int callInt(std::string_view method, std::string_view signature) override {
    JNIEnv* e = env();
    jint r = e->CallIntMethod(activity_, lookUp(e, method, signature));
    throwIfJavaFailed(e, method);
    return int(r);
  }
  std::string callString(std::string_view method, std::string_view signature) override {
    JNIEnv* e = env();
    auto s = static_cast<jstring>(e->CallObjectMethod(activity_, lookUp(e, method, signature)));
    throwIfJavaFailed(e, method);
    if (!s) return {};
    const char* chars = e->GetStringUTFChars(s, nullptr);
    std::string out = chars ? chars : "";
    e->ReleaseStringUTFChars(s, chars);
    e->DeleteLocalRef(s);
    return out;
  }

 private:
  jmethodID lookUp(JNIEnv* e, std::string_view method, std::string_view signature) {
    jclass cls = e->GetObjectClass(activity_);
    jmethodID id = e->GetMethodID(cls, std::string(method).c_str(), std::string(signature).c_str());
    e->DeleteLocalRef(cls);
    throwIfJavaFailed(e, method);
    if (!id) throw JavaCallError("the activity has no method " + std::string(method) + std::string(signature));
    return id;
  }
  jobject activity_;
};

std::shared_ptr<JavaActivity> readCurrentActivity() {
  JNIEnv* e = env();
  if (!playerClass) throw JavaCallError(std::string("the class ") + kPlayerClass + " was not found when the library loaded");
  jfieldID field = e->GetStaticFieldID(playerClass, "currentActivity", "Landroid/app/Activity;");
  throwIfJavaFailed(e, "currentActivity");
  jobject local = e->GetStaticObjectField(playerClass, field);
  if (!local) return nullptr;
  jobject global = e->NewGlobalRef(local);
  e->DeleteLocalRef(local);
  return std::make_shared<JniActivity>(global);
}

}  // namespace
}  // namespace engine

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  engine::javaVm = vm;
  JNIEnv* e = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  if (jclass local = e->FindClass(engine::kPlayerClass)) {
    engine::playerClass = static_cast<jclass>(e->NewGlobalRef(local));
    e->DeleteLocalRef(local);
  } else {
    e->ExceptionClear();  // every request then fails with a clear error
  }
  engine::JavaHost::setActivityProvider(engine::readCurrentActivity);
  return JNI_VERSION_1_6;
}

// The Java side sends its answers here: CarparkPlayer.sendMessage(object, method).
extern "C" JNIEXPORT void JNICALL Java_app_carpark_CarparkPlayer_sendMessage(JNIEnv* e, jclass, jstring object,
                                                                             jstring method) {
  auto text = [e](jstring s) {
    if (!s) return std::string();
    const char* c = e->GetStringUTFChars(s, nullptr);
    std::string out = c ? c : "";
    e->ReleaseStringUTFChars(s, c);
    return out;
  };
  engine::JavaHost::postMessage(text(object), text(method));
}
#endif

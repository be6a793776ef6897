// The Java side on Android: calls on the activity that our Java player class
// publishes in its static field "currentActivity". Built only for Android.
#ifdef __ANDROID__
#include <jni.h>

#include "platform/android/JavaActivity.h"

namespace engine {
namespace {

// Set once in JNI_OnLoad. The VM pointer may be used from all threads, whereas a JNIEnv belongs to
// one thread, so env() asks for it afresh on each call.
JavaVM* javaVm = nullptr;
constexpr const char* kPlayerClass = "app/carpark/CarparkPlayer";

JNIEnv* env() {
  // Attaching a thread that is already attached just hands back its environment.
  JNIEnv* e = nullptr;
  if (!javaVm || javaVm->AttachCurrentThread(&e, nullptr) != JNI_OK || !e) throw JavaCallError("no Java environment");
  return e;
}

void throwIfJavaFailed(JNIEnv* e, std::string_view method) {
  if (e->ExceptionCheck()) {
    e->ExceptionDescribe();
    // Most JNI calls are forbidden while an exception is pending, so it is cleared before the C++
    // exception takes over.
    e->ExceptionClear();
    throw JavaCallError("Java call " + std::string(method) + " failed");
  }
}

// Owns the global reference passed to the constructor and releases it on destruction; a local
// reference must not be given here.
class JniActivity : public JavaActivity {
 public:
  explicit JniActivity(jobject activity) : activity_(activity) {}
  ~JniActivity() override { env()->DeleteGlobalRef(activity_); }

  void callVoid(std::string_view method, std::string_view signature, const std::vector<JavaArg>& args) override {
    JNIEnv* e = env();
    jmethodID id = lookUp(e, method, signature);
    // Filled in argument order and not checked against the signature: for "(ILjava/lang/String;)V"
    // the arguments {3, "a"} give values[0].i = 3 and values[1].l = the new string.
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
    // Done before the exception check, which may throw and skip the release; DeleteLocalRef is
    // allowed while an exception is pending.
    for (jstring s : strings) e->DeleteLocalRef(s);
    throwIfJavaFailed(e, method);
  }
  bool callBool(std::string_view method, std::string_view signature) override {
    JNIEnv* e = env();
    jboolean r = e->CallBooleanMethod(activity_, lookUp(e, method, signature));
    // The result means nothing if the method threw, so the check comes before r is used.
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
    // A Java null and an empty Java string both arrive as an empty text.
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
    // The string copies supply the terminating zero that a string_view does not promise.
    jmethodID id = e->GetMethodID(cls, std::string(method).c_str(), std::string(signature).c_str());
    e->DeleteLocalRef(cls);
    // A missing method normally ends here, because GetMethodID raises NoSuchMethodError; the null
    // test below covers an id missing without an exception.
    throwIfJavaFailed(e, method);
    if (!id) throw JavaCallError("the activity has no method " + std::string(method) + std::string(signature));
    return id;
  }
  jobject activity_;
};

std::shared_ptr<JavaActivity> readCurrentActivity() {
  JNIEnv* e = env();
  // FindClass uses the class loader of the calling Java code. On a purely native thread that is
  // the system loader, which does not know application classes, so this needs a thread that came
  // from Java.
  jclass player = e->FindClass(kPlayerClass);
  throwIfJavaFailed(e, "FindClass");
  jfieldID field = e->GetStaticFieldID(player, "currentActivity", "Landroid/app/Activity;");
  throwIfJavaFailed(e, "currentActivity");
  jobject local = e->GetStaticObjectField(player, field);
  e->DeleteLocalRef(player);
  // JavaHost::currentActivity() turns this null into a JavaCallError.
  if (!local) return nullptr;
  // A local reference is bound to this thread and call; the global one lets the JniActivity
  // outlive both.
  jobject global = e->NewGlobalRef(local);
  e->DeleteLocalRef(local);
  return std::make_shared<JniActivity>(global);
}

}  // namespace
}  // namespace engine

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  engine::javaVm = vm;
  // The function is stored, not its result, so an activity that replaces another is picked up at
  // the next call.
  engine::JavaHost::setActivityProvider(engine::readCurrentActivity);
  return JNI_VERSION_1_6;
}

// The Java side sends its answers here: CarparkPlayer.sendMessage(object, method).
extern "C" JNIEXPORT void JNICALL Java_app_carpark_CarparkPlayer_sendMessage(JNIEnv* e, jclass, jstring object,
                                                                             jstring method) {
  // Copies the characters out, since the jstring is valid only during this native call while the
  // message waits in the queue.
  auto text = [e](jstring s) {
    const char* c = e->GetStringUTFChars(s, nullptr);
    std::string out = c ? c : "";
    e->ReleaseStringUTFChars(s, c);
    return out;
  };
  engine::JavaHost::postMessage(text(object), text(method));
}
#endif

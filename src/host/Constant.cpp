/*
 * Answers the game's questions about channel, age and rewards, and passes its requests to the Java
 * activity. Awake() lays the command-line settings over the authored fields and registers the
 * first bridge; after that a query gives a fixed value in test mode, asks Java if it is there, and
 * otherwise returns the field. Java's answer is stored in the same field, which so holds the
 * latest known value. A video's callback waits in rewardEvent until that event is invoked, either
 * at once by openVideo() or later by RewardNode::RewardSuccess().
 */
#include "host/Constant.h"

#include "host/HostSettings.h"
#include "localization/LocalizationManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/android/HostMessagePump.h"
#include "platform/android/JavaActivity.h"
#include "platform/data/EventCodec.h"
#include "platform/data/Fields.h"

using engine::JavaHost;
using engine::Log;

// Empty until a bridge has run Awake(), which is why callers test it before use.
engine::Handle<Constant> Constant::instance;

namespace {
const char* boolWord(bool b) { return b ? "True" : "False"; }
}  // namespace

void Constant::Awake() {
  Log::message("Constant Start");
  // The settings are applied before registration, so whoever finds the instance sees the final
  // values. They replace only the fields: with isTest still true, an age of 12 is stored but
  // getAge() goes on answering 18.
  const HostSettings& o = HostSettings::overrides();
  if (o.testMode) isTest = *o.testMode;
  if (o.rewards) bReward = *o.rewards;
  if (o.channel) sChannel = *o.channel;
  if (o.age) nAge = *o.age;
  // The first bridge keeps its place; another one waking while it is registered does not take
  // over.
  if (!instance) instance = this;
  // The texts ask the registered bridge for the channel when they first pick a language.
  LocalizationManager::setChannelSource([]() -> std::optional<std::string> {
    // The lambda captures nothing and looks the instance up at each call, so it never holds a
    // pointer to one particular bridge.
    if (!instance) return std::nullopt;
    return instance->getChannel();
  });
  // The Java side answers by messages; they need a pump on the main thread.
  gameObject().world().system<engine::HostMessagePump>();
}

// Test mode is tested first, so JavaHost is not even consulted then.
bool Constant::javaSide() const { return !isTest && JavaHost::available(); }

// Does not check for a Java side itself; callers must have seen javaSide() return true. The
// method's signature has to be "()V", since no arguments are passed.
void Constant::request(const HostMethod& method) {
  JavaHost::currentActivity()->callVoid(method.name, method.signature);
}

bool Constant::getReward() {
  // The log shows the field before Java is asked, so it names the authored value or the previous
  // answer, not the one about to be returned. The other queries log in the same order.
  Log::message(std::string("getReward：") + boolWord(bReward));
  if (isTest) return false;
  if (javaSide())
    bReward = JavaHost::currentActivity()->callBool(host_methods::getReward.name, host_methods::getReward.signature);
  return bReward;
}

std::string Constant::getChannel() {
  Log::message("getChannel：" + sChannel);
  if (isTest) return "none";
  if (javaSide())
    sChannel = JavaHost::currentActivity()->callString(host_methods::getChannel.name, host_methods::getChannel.signature);
  return sChannel;
}

int Constant::getAge() {
  Log::message("getAge：" + std::to_string(nAge));
  // The fixed 18 makes an AGE button show its text line and keeps an AgeBt button hidden.
  if (isTest) return 18;
  if (javaSide()) nAge = JavaHost::currentActivity()->callInt(host_methods::getAge.name, host_methods::getAge.signature);
  return nAge;
}

int Constant::getStatus() {
  Log::message("getStatus" + std::to_string(nStatus));
  if (isTest) return 0;
  if (javaSide())
    nStatus = JavaHost::currentActivity()->callInt(host_methods::getStatus.name, host_methods::getStatus.signature);
  return nStatus;
}

bool Constant::getAdProj() {
  Log::message(std::string("getAdProj") + boolWord(bAdProj));
  if (isTest) return false;
  if (javaSide())
    bAdProj = JavaHost::currentActivity()->callBool(host_methods::getAdProj.name, host_methods::getAdProj.signature);
  return bAdProj;
}

int Constant::getPlan() {
  Log::message("getPlan" + std::to_string(nPlan));
  if (isTest) return 0;
  if (javaSide()) nPlan = JavaHost::currentActivity()->callInt(host_methods::getPlan.name, host_methods::getPlan.signature);
  return nPlan;
}

void Constant::changeState(int num) {
  // Logged in test mode too, unlike showTip(), which returns before its log line.
  Log::message("changeState" + std::to_string(num));
  if (javaSide())
    JavaHost::currentActivity()->callVoid(host_methods::changeState.name, host_methods::changeState.signature, {num});
}

void Constant::showTip(const std::string& s) {
  if (isTest) return;
  Log::message("showTip：" + s);
  if (javaSide()) JavaHost::currentActivity()->callVoid(host_methods::showTip.name, host_methods::showTip.signature, {s});
}

void Constant::openVideo(std::function<void()> call) {
  // The wrapper lets a caller pass an empty function; invoking one directly would throw
  // std::bad_function_call.
  auto listener = [call = std::move(call)] {
    if (call) call();
  };
  Log::message("openVideo");
  // Only the latest request is rewarded: an earlier video that was never
  // reported watched must not pay out later.
  if (videoListener_) rewardEvent.RemoveListener(videoListener_);
  // The id is kept so that the next request can remove this listener; 0 means there has been no
  // request yet. Adding it before the request goes out ensures that it is in place when the answer
  // comes.
  videoListener_ = rewardEvent.AddListener(std::move(listener));
  // Here the callback runs inside this call, so a caller must have its own state ready before
  // asking for a video.
  if (!javaSide()) {
    rewardEvent.Invoke();
    return;
  }
  request(host_methods::openVideo);
}

void Constant::exit() {
  Log::message("exit");
  // Test mode quits the engine, and a Java side is asked to handle the exit itself. With neither,
  // the call is only logged.
  if (isTest) engine::Application::Quit();
  else if (javaSide()) request(host_methods::exit);
}

void Constant::moreGame() {
  Log::message("moreGame");
  if (javaSide()) request(host_methods::moreGame);
}

void Constant::clickAge() {
  Log::message("clickAge");
  if (javaSide()) request(host_methods::clickAge);
}

void Constant::clickYS() {
  if (isTest) return;
  Log::message("clickYS");
  if (javaSide()) request(host_methods::clickYS);
}

void Constant::wuchu() {
  if (isTest) return;
  Log::message("wuchu");
  if (javaSide()) request(host_methods::wuchu);
}

void Constant::openNativeIcon() {
  if (isTest) return;
  Log::message("openNativeIcon");
  if (javaSide()) request(host_methods::openNativeIcon);
}

void Constant::closeNativeIcon() {
  if (isTest) return;
  Log::message("closeNativeIcon");
  if (javaSide()) request(host_methods::closeNativeIcon);
}

// The first list takes methods without arguments; changeState() needs a number and is therefore
// added through withInt. openVideo() and showTip() are not reachable by name.
const engine::InvokeTable* Constant::invokeTable() const {
  // The buttons of the menus call these directly.
  static const auto table = engine::InvokeTable::of<Constant>({{"exit", &Constant::exit},
                                                               {"moreGame", &Constant::moreGame},
                                                               {"clickAge", &Constant::clickAge},
                                                               {"clickYS", &Constant::clickYS},
                                                               {"wuchu", &Constant::wuchu},
                                                               {"openNativeIcon", &Constant::openNativeIcon},
                                                               {"closeNativeIcon", &Constant::closeNativeIcon}})
                                .withInt<Constant>({{"changeState", &Constant::changeState}});
  return &table;
}

// --- authored fields ---------------------------------------------------------

void Constant::describeFields(engine::Fields<Constant>& f) {
  // These are the authored values that Awake() may override. rewardEvent is among them, and
  // openVideo() removes only the listener it added itself.
  f.add("isTest", &Constant::isTest)
      .add("nStatus", &Constant::nStatus)
      .add("bAdProj", &Constant::bAdProj)
      .add("bReward", &Constant::bReward)
      .add("nPlan", &Constant::nPlan)
      .add("sChannel", &Constant::sChannel)
      .add("nAge", &Constant::nAge)
      .add("rewardEvent", &Constant::rewardEvent);
}

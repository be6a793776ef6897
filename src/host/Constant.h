#pragma once
// The one way the game talks to the application's Java side: rewarded
// videos, tips, pages, state changes, and queries for the channel, the age
// rating and whether videos are offered. Every caller goes through the
// registered bridge, Constant::instance, at the moment of the call.
//
// Three paths: test mode (isTest) sends nothing and answers fixed values; with
// a Java side present (Android) each request calls the current activity; on
// any other platform nothing is sent and the authored fields are the answers.
#include <functional>
#include <string>

#include "host/HostMethods.h"
#include "platform/core/Component.h"
#include "platform/core/EventBinding.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

class Constant : public engine::Component {
 public:
  static engine::Handle<Constant> instance;

  bool isTest = true;
  int nStatus = 0;
  bool bAdProj = true;
  bool bReward = true;
  int nPlan = 0;
  std::string sChannel = "xiaomi";
  int nAge = 8;
  // Runs when a rewarded video has been watched: the latest request's callback.
  engine::Event rewardEvent;

  void Awake() override;

  bool getReward();
  std::string getChannel();
  int getAge();
  int getStatus();
  bool getAdProj();
  int getPlan();
  void changeState(int num);
  void showTip(const std::string& s);
  void openVideo(std::function<void()> call);
  // A Java side shows the videos; elsewhere every request counts as watched at once.
  bool videosAreReal() const { return javaSide(); }
  void exit();
  void moreGame();
  void clickAge();
  void clickYS();
  void wuchu();
  void openNativeIcon();
  void closeNativeIcon();

  const engine::InvokeTable* invokeTable() const override;

  static void describeFields(engine::Fields<Constant>& f);

 private:
  bool javaSide() const;
  void request(const HostMethod& method);  // a void call without arguments, Java side only
  int videoListener_ = 0;                  // the listener of the latest openVideo request
};

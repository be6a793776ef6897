#pragma once
// A stand-in for the application's Java activity. It offers exactly the
// public methods the Java side declares (written here as Java declarations,
// independently of the game's own table), refuses any other name or
// signature the way JNI would, and records every call.
#include <map>
#include <string>
#include <vector>

#include "platform/android/JavaActivity.h"

class FakeActivity : public engine::JavaActivity {
 public:
  struct Call {
    std::string method, signature;
    std::vector<engine::JavaArg> args;
  };

  // What the Java side declares, as its source would.
  static const std::vector<std::string>& javaDeclarations();
  // "String getChannel()" -> {"getChannel", "()Ljava/lang/String;"}
  static std::pair<std::string, std::string> jniOf(const std::string& declaration);

  FakeActivity();

  void callVoid(std::string_view method, std::string_view signature, const std::vector<engine::JavaArg>& args) override;
  bool callBool(std::string_view method, std::string_view signature) override;
  int callInt(std::string_view method, std::string_view signature) override;
  std::string callString(std::string_view method, std::string_view signature) override;

  std::vector<Call> calls;
  bool boolAnswer = true;
  int intAnswer = 0;
  std::string stringAnswer;

 private:
  void check(std::string_view method, std::string_view signature, char returnType);
  std::map<std::string, std::string> offered_;  // name -> signature
};

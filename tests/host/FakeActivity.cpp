/*
 * Turns Java declarations into JNI names and signatures and answers only calls that match one. The
 * constructor fills offered_ through jniOf; each call then passes check, which throws
 * JavaCallError on a mismatch, before it is recorded and given its preset answer. A refused call
 * therefore leaves no record.
 */
#include "FakeActivity.h"

#include <sstream>

// Entries must keep to the form jniOf can parse: a result type, a name, and at most one parameter
// type without a parameter name.
const std::vector<std::string>& FakeActivity::javaDeclarations() {
  static const std::vector<std::string> d = {
      "boolean getReward()", "String getChannel()", "int getAge()",        "int getStatus()",
      "boolean getAdProj()", "int getPlan()",       "void changeState(int)", "void showTip(String)",
      "void openVideo()",    "void exit()",         "void moreGame()",     "void clickAge()",
      "void clickYS()",      "void wuchu()",        "void openNativeIcon()", "void closeNativeIcon()"};
  return d;
}

// "void showTip(String)" splits into "void", "showTip" and "String", giving {"showTip",
// "(Ljava/lang/String;)V"}. An unknown type becomes "?", which matches no real signature.
std::pair<std::string, std::string> FakeActivity::jniOf(const std::string& declaration) {
  auto code = [](const std::string& javaType) -> std::string {
    if (javaType == "boolean") return "Z";
    if (javaType == "int") return "I";
    if (javaType == "void") return "V";
    if (javaType == "String") return "Ljava/lang/String;";
    return "?";
  };
  std::istringstream in(declaration);
  std::string result, rest;
  in >> result;
  std::getline(in >> std::ws, rest);
  std::string name = rest.substr(0, rest.find('('));
  std::string params = rest.substr(rest.find('(') + 1, rest.find(')') - rest.find('(') - 1);
  std::string sig = "(";
  if (!params.empty()) sig += code(params);
  return {name, sig + ")" + code(result)};
}

FakeActivity::FakeActivity() {
  // The map keeps one signature per name, so an overloaded method would keep only its first.
  for (const auto& d : javaDeclarations()) offered_.insert(jniOf(d));
}

void FakeActivity::check(std::string_view method, std::string_view signature, char returnType) {
  auto it = offered_.find(std::string(method));
  if (it == offered_.end() || it->second != signature)
    throw engine::JavaCallError("NoSuchMethodError: " + std::string(method) + std::string(signature));
  // The last character of a signature is its result type, except for objects, which end in ';'. So
  // 'L' is accepted against "()Ljava/lang/String;".
  if (it->second.back() != returnType && !(returnType == 'L' && it->second.back() == ';'))
    throw engine::JavaCallError("called " + std::string(method) + " for the wrong result type");
}

void FakeActivity::callVoid(std::string_view method, std::string_view signature, const std::vector<engine::JavaArg>& args) {
  check(method, signature, 'V');
  calls.push_back({std::string(method), std::string(signature), args});
}

bool FakeActivity::callBool(std::string_view method, std::string_view signature) {
  check(method, signature, 'Z');
  calls.push_back({std::string(method), std::string(signature), {}});
  return boolAnswer;
}

int FakeActivity::callInt(std::string_view method, std::string_view signature) {
  check(method, signature, 'I');
  calls.push_back({std::string(method), std::string(signature), {}});
  return intAnswer;
}

std::string FakeActivity::callString(std::string_view method, std::string_view signature) {
  check(method, signature, 'L');
  calls.push_back({std::string(method), std::string(signature), {}});
  return stringAnswer;
}

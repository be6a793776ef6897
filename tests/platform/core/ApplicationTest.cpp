// Opening an address passes only web and mail addresses on to the opener.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

using namespace engine;

namespace {
// The opener is a free function, so it records into this namespace-level list, which is emptied
// for each case.
std::vector<std::string> opened;
void recordOpen(const std::string& url) { opened.push_back(url); }
}  // namespace

TEST(Application, OpenUrlPassesOnlyWebAndMailAddresses) {
  Application::setUrlOpener(&recordOpen);
  struct Case {
    const char* url;
    bool passed;
  };
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"mailto:support@example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.org/\nrm -rf /", false},
      {"", false},
  };
  for (const Case& c : cases) {
    opened.clear();
    LogCapture log;
    Application::OpenURL(c.url);
    EXPECT_EQ(opened.size(), c.passed ? 1u : 0u) << c.url;
    if (!c.passed) {
      // at(0) throws if nothing was logged, so a silent refusal fails the test.
      EXPECT_EQ(log.lines().at(0).level, LogLevel::Error) << c.url;
    }
  }
  // The opener is static state and would otherwise stay set for later tests.
  Application::setUrlOpener(nullptr);
}

#include <gtest/gtest.h>

#include <vector>

#include "app/FrameStats.h"

// The benchmarks and --bench-frames read their p50 and p99 through this one
// definition, so an off-by-one here would move every reported figure.
TEST(FrameStats, NearestRankPercentileTakesTheSmallestValueWithThatShareAtOrBelowIt) {
  std::vector<double> hundred;
  for (int i = 100; i >= 1; --i) hundred.push_back(i);  // unsorted on purpose
  struct Case {
    std::vector<double> values;
    double p, expected;
  } cases[] = {
      {hundred, 50, 50}, {hundred, 99, 99}, {hundred, 100, 100}, {hundred, 0, 1}, {hundred, 99.5, 100},
      {{7, 3}, 50, 3},   {{7, 3}, 51, 7},   {{4}, 99, 4},        {{}, 50, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(nearestRankPercentile(c.values, c.p), c.expected) << "p" << c.p << " of " << c.values.size() << " values";
}

TEST(FrameStats, ReportsTheFirstFrameApartFromTheWorstAfterIt) {
  FrameStats stats;
  for (double ms : {250.0, 9.0, 11.0, 30.0, 10.0}) stats.add(ms);
  const std::string line = stats.report();
  EXPECT_NE(line.find("first 250.00 ms, worst after it 30.00 ms"), std::string::npos) << line;
  EXPECT_NE(line.find("p50 11.00 ms"), std::string::npos) << line;
}

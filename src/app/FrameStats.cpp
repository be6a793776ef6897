#include "app/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

double FrameStats::percentile(double p) const {
  if (frames_.empty()) return 0;
  std::vector<double> sorted = frames_;
  std::sort(sorted.begin(), sorted.end());
  size_t rank = size_t(std::ceil(p / 100.0 * double(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

long FrameStats::peakMemoryKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;  // KiB on Linux
}

std::string FrameStats::report() const {
  char line[256];
  std::snprintf(line, sizeof line, "frames %zu: p50 %.2f ms, p95 %.2f ms, p99 %.2f ms, max %.2f ms; peak memory %.1f MB",
                frames_.size(), percentile(50), percentile(95), percentile(99), percentile(100),
                double(peakMemoryKiB()) / 1024.0);
  return line;
}

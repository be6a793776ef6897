/*
 * Collects frame times and memory peaks and turns them into two one-line reports. Percentiles are
 * worked out afresh from the stored times on each request, so frames may be added in any order and
 * between reports.
 */
#include "app/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

// Takes the values by copy because it sorts them; the caller's frames stay in the order they ran,
// which report needs to find the first one.
double nearestRankPercentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // With 4 values, p 50 gives rank 2 and p 95 gives ceil(3.8) = 4, the largest. p 0 gives rank 0,
  // which the clamp lifts to 1 so that the index stays in range.
  size_t rank = size_t(std::ceil(p / 100.0 * double(values.size())));
  return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

long FrameStats::peakMemoryKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // A high-water mark for the whole process: it does not fall when memory is freed, so a later
  // stage shows growth only if it passed the earlier peak.
  return usage.ru_maxrss;  // KiB on Linux
}

std::string FrameStats::report() const {
  // The first frame builds shaders and uploads meshes: shown apart, with the worst frame after it.
  double first = frames_.empty() ? 0 : frames_.front();
  // With fewer than two frames there is nothing after the first, and max_element would return an
  // end iterator that must not be dereferenced.
  double worstAfter = frames_.size() < 2 ? 0 : *std::max_element(frames_.begin() + 1, frames_.end());
  char line[320];
  std::snprintf(line, sizeof line,
                "frames %zu: p50 %.2f ms, p95 %.2f ms, p99 %.2f ms, max %.2f ms; first %.2f ms, worst after it %.2f ms; "
                "peak memory %.1f MB",
                frames_.size(), percentile(50), percentile(95), percentile(99), percentile(100), first, worstAfter,
                double(peakMemoryKiB()) / 1024.0);
  return line;
}

// Stores the pointer, not the text, so stage must outlive these stats; Launch passes string
// literals.
void FrameStats::noteMemory(const char* stage) { memory_.emplace_back(stage, peakMemoryKiB()); }

std::string FrameStats::memoryReport() const {
  std::string line = "memory:";
  char part[96];
  for (size_t i = 0; i < memory_.size(); ++i) {
    std::snprintf(part, sizeof part, "%s %s %.1f MB", i ? "," : "", memory_[i].first, double(memory_[i].second) / 1024.0);
    line += part;
  }
  std::snprintf(part, sizeof part, "%s peak %.1f MB", memory_.empty() ? "" : ",", double(peakMemoryKiB()) / 1024.0);
  return line + part;
}

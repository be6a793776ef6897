#pragma once
// Frame-time percentiles and peak memory for --bench-frames.
#include <string>
#include <utility>
#include <vector>

// The nearest-rank percentile (p in 0..100) of a set of frame times: the
// smallest value with at least p percent of the set at or below it. The one
// definition --bench-frames and every benchmark report with.
double nearestRankPercentile(std::vector<double> values, double p);

class FrameStats {
 public:
  void add(double milliseconds) { frames_.push_back(milliseconds); }
  size_t count() const { return frames_.size(); }
  double percentile(double p) const { return nearestRankPercentile(frames_, p); }
  static long peakMemoryKiB();
  // The peak resident memory so far, noted at a stage of the run (the window
  // open, the scene loaded, the first frame drawn), to tell where the peak comes from.
  void noteMemory(const char* stage);
  std::string report() const;
  // The stages noted, one line: "memory: window 90.1 MB, scene 101.2 MB, ...".
  std::string memoryReport() const;

 private:
  std::vector<double> frames_;
  std::vector<std::pair<const char*, long>> memory_;
};

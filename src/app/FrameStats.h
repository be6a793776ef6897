#pragma once
// Frame-time percentiles and peak memory for --bench-frames.
#include <string>
#include <vector>

class FrameStats {
 public:
  void add(double milliseconds) { frames_.push_back(milliseconds); }
  size_t count() const { return frames_.size(); }
  double percentile(double p) const;  // nearest-rank, p in 0..100
  static long peakMemoryKiB();
  std::string report() const;

 private:
  std::vector<double> frames_;
};

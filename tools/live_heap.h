#pragma once
// Memory a long run still holds, told apart from memory it only touched for a while. The peak
// resident size (VmHWM) climbs with every short peak and never falls, and freed memory that the
// allocator keeps for reuse stays resident, so neither tells a leak from a busy moment. The bytes
// malloc has handed out and not had back (mallinfo2) are what a leak raises, and sampled at the
// same point of every stage, the middle of the last samples against the middle of the first
// ones is the growth that lasts.
#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tools {

// MiB handed out by malloc and not freed, in every arena and in mapped blocks (0 where malloc
// keeps no count, as under the sanitizers).
inline double LiveHeapMiB() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// Samples taken at the same point of each repetition (one a stage).
class GrowthSamples {
 public:
  void Add(double mib) { samples_.push_back(mib); }
  size_t size() const { return samples_.size(); }
  // The median of the first and of the last tenth of the samples (at least 3 each, fewer when
  // there are not that many). Medians, so a few busy samples at either end do not count.
  double FirstMedian() const { return Median(0, Window()); }
  double LastMedian() const { return Median(samples_.size() - Window(), samples_.size()); }
  double Growth() const { return samples_.empty() ? 0.0 : LastMedian() - FirstMedian(); }

 private:
  size_t Window() const {
    return std::min(samples_.size(), std::max<size_t>(3, samples_.size() / 10));
  }
  double Median(size_t from, size_t to) const {
    if (from >= to) return 0.0;
    std::vector<double> v(samples_.begin() + static_cast<std::ptrdiff_t>(from),
                          samples_.begin() + static_cast<std::ptrdiff_t>(to));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  }
  std::vector<double> samples_;
};

}  // namespace tools

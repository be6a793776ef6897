#pragma once
// A list of registered members in registration order whose removal costs
// O(1): each member owns an int that holds its place. Removal leaves a hole;
// the holes are closed in one pass the next time the list is read, so taking
// down n members costs O(n), not O(n^2).
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class SlotList {
 public:
  // `slot` lives in the member and stays its place while it is registered.
  void add(T& item, int& slot) {
    if (slot >= 0 && slot < int(items_.size()) && items_[slot] == &item) return;  // already in
    slot = int(items_.size());
    items_.push_back(&item);
    slots_.push_back(&slot);
  }
  void remove(T& item, int& slot) {
    if (slot < 0 || slot >= int(items_.size()) || items_[slot] != &item) return;  // not in this list
    items_[slot] = nullptr;
    slots_[slot] = nullptr;
    slot = -1;
    holes_ = true;
  }
  const std::vector<T*>& items() const {
    if (holes_) compact();
    return items_;
  }

 private:
  void compact() const {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (!items_[i]) continue;
      items_[kept] = items_[i];
      slots_[kept] = slots_[i];
      *slots_[kept] = int(kept);
      ++kept;
    }
    items_.resize(kept);
    slots_.resize(kept);
    holes_ = false;
  }

  mutable std::vector<T*> items_;
  mutable std::vector<int*> slots_;
  mutable bool holes_ = false;
};

}  // namespace engine

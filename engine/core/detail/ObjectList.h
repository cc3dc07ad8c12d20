#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

namespace engine::detail {

// The objects one parent or one scene owns, in hierarchy order. Each object knows its slot, so taking one
// out costs O(1): it leaves a hole, and one later pass (Compact) closes every hole, keeping the order. Readers
// skip holes. Whatever moves objects between slots (Compact, MoveTo) bumps version(), so a loop that lets
// callbacks run can notice and look again.
class ObjectList {
 public:
  using Owned = std::unique_ptr<GameObject>;

  // The objects in order, holes skipped; each element reads as its owning pointer.
  class View {
   public:
    class iterator {
     public:
      using iterator_category = std::forward_iterator_tag;
      using value_type = Owned;
      using difference_type = std::ptrdiff_t;
      using pointer = const Owned*;
      using reference = const Owned&;

      iterator() = default;
      iterator(const Owned* at, const Owned* end) : at_(at), end_(end) { SkipHoles(); }
      reference operator*() const { return *at_; }
      pointer operator->() const { return at_; }
      iterator& operator++() {
        ++at_;
        SkipHoles();
        return *this;
      }
      iterator operator++(int) {
        iterator before = *this;
        ++*this;
        return before;
      }
      bool operator==(const iterator& other) const { return at_ == other.at_; }

     private:
      void SkipHoles() {
        while (at_ != end_ && !*at_) ++at_;
      }
      const Owned* at_ = nullptr;
      const Owned* end_ = nullptr;
    };

    View() = default;
    View(const Owned* begin, const Owned* end, std::size_t count) : begin_(begin), end_(end), count_(count) {}
    iterator begin() const { return {begin_, end_}; }
    iterator end() const { return {end_, end_}; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

   private:
    const Owned* begin_ = nullptr;
    const Owned* end_ = nullptr;
    std::size_t count_ = 0;
  };

  ObjectList();
  ~ObjectList();
  ObjectList(const ObjectList&) = delete;
  ObjectList& operator=(const ObjectList&) = delete;

  // Live objects.
  std::size_t size() const { return items_.size() - holes_; }
  bool empty() const { return size() == 0; }
  View view() const { return {items_.data(), items_.data() + items_.size(), size()}; }

  // Slots, holes included, for loops that must survive callbacks (index them; re-read slotCount()).
  std::size_t slotCount() const { return items_.size(); }
  GameObject* slot(std::size_t index) const { return items_[index].get(); }
  std::uint32_t version() const { return version_; }
  bool hasHoles() const { return holes_ != 0; }
  // More holes than objects: closing them now costs no more than the removals that made them.
  bool isSparse() const { return holes_ > size(); }

  void PushBack(Owned object);
  // Takes object out of its slot, leaving a hole.
  Owned Take(GameObject& object);
  void Compact();

  // Positions count live objects only.
  std::size_t IndexOf(const GameObject& object) const;
  GameObject* At(std::size_t index) const;
  // Moves object to index (clamped), keeping the others' order.
  void MoveTo(GameObject& object, std::size_t index);
  // The last live object, or nullptr.
  GameObject* Last() const;

  // Set while the world has this list waiting for compaction.
  bool isQueued() const { return queued_; }
  void SetQueued(bool value) { queued_ = value; }

 private:
  std::vector<Owned> items_;
  std::uint32_t holes_ = 0;
  std::uint32_t version_ = 0;
  bool queued_ = false;
};

}  // namespace engine::detail

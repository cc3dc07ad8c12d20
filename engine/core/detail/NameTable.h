#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::detail {

// The distinct object names of one world, each kept once and counted by the objects that bear it, so an object
// holds a small index instead of a string (most objects share a few names). A name nobody bears any more is
// dropped and its index reused. Texts stay where they are while borne.
class NameTable {
 public:
  static constexpr std::uint32_t kMaxNames = 1u << 27;  // what an object's index field holds

  NameTable();
  NameTable(const NameTable&) = delete;
  NameTable& operator=(const NameTable&) = delete;

  // One more bearer of name; its index.
  std::uint32_t Acquire(std::string name);
  // One bearer fewer.
  void Release(std::uint32_t index);
  const std::string& Text(std::uint32_t index) const { return At(index).text; }

  // Names borne now.
  std::size_t size() const { return byText_.size(); }

 private:
  struct Entry {
    std::string text;
    std::uint32_t bearers = 0;
  };

  // In fixed chunks, so Text() references stay put as names are added, and finding one takes two shifts.
  static constexpr std::uint32_t kChunk = 64;
  Entry& At(std::uint32_t index) const { return chunks_[index / kChunk][index % kChunk]; }
  std::uint32_t Add();

  std::vector<std::unique_ptr<Entry[]>> chunks_;
  std::uint32_t count_ = 0;
  std::vector<std::uint32_t> free_;
  std::unordered_map<std::string_view, std::uint32_t> byText_;  // views of the entries' texts
};

}  // namespace engine::detail

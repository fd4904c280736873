// A table from texts to short lists of numbers, made for the lookups of the
// full-text indexing, which asks for the same few hundred thousand words
// tens of millions of times: open addressing over one arena that holds each
// text beside its numbers, so that a lookup reads the slot array and one
// place of the arena, where a node-based map reads four scattered places
// (bucket, previous node, node, the numbers' own block) and its misses grow
// with the site.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace qm {

class TextTable {
 public:
  // The hash by which the table files `text`: computed once, it serves the
  // prefetches and the Find or Insert of the text.
  static uint32_t HashOf(std::string_view text);

  // The numbers stored for `text`, none when it has none. The span is valid
  // until the next Insert.
  std::optional<std::span<const int32_t>> Find(std::string_view text) const { return Find(text, HashOf(text)); }
  std::optional<std::span<const int32_t>> Find(std::string_view text, uint32_t hash) const;
  // Stores `numbers` for `text`, which must have none yet, and returns the
  // stored copy (valid until the next Insert).
  std::span<const int32_t> Insert(std::string_view text, std::span<const int32_t> numbers) {
    return Insert(text, HashOf(text), numbers);
  }
  std::span<const int32_t> Insert(std::string_view text, uint32_t hash, std::span<const int32_t> numbers);
  // The count of texts stored.
  size_t Size() const { return size_; }

  // A lookup waits for memory twice, for the slot and for the entry it
  // names. A caller that knows the texts it will look up next asks for the
  // slot of a text some lookups ahead, then for its entry (when the slot has
  // arrived) a few lookups ahead, so that both are in the cache when the
  // Find comes. Neither changes what the table holds.
  void PrefetchSlot(uint32_t hash) const;
  void PrefetchEntry(uint32_t hash) const;

 private:
  struct Slot {
    uint32_t hash = 0;
    uint32_t entry = 0;  // the entry's place in arena_ plus one; 0: empty
  };
  // An entry in arena_: the text's byte count, the count of numbers, the
  // numbers, then the text's bytes in whole int32_t units.
  static constexpr size_t kHeader = 2;

  bool Matches(const Slot& slot, uint32_t hash, std::string_view text) const;
  std::span<const int32_t> NumbersAt(uint32_t entry) const;
  void Grow();

  std::vector<Slot> slots_;  // a power of two in size, at most half full
  std::vector<int32_t> arena_;
  size_t size_ = 0;
};

}  // namespace qm

/*
 * Implements TextTable's open addressing. slots_ holds a hash and an arena offset plus one. arena_
 * holds the entries one after another. Find probes from hash & mask until it reaches an empty
 * slot. Insert appends an entry, then claims the first empty slot from the same start. Grow
 * doubles the slot array (at least 1024 slots) and re-files the slots by their stored hashes,
 * leaving the arena as it is.
 */
#include "database/TextTable.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace qm {
namespace {

constexpr size_t kFirstSlots = 1024;

// Rounds up to whole int32_t units: 5 bytes need 2, and 0 bytes need 0.
size_t UnitsFor(size_t bytes) { return (bytes + sizeof(int32_t) - 1) / sizeof(int32_t); }

}  // namespace

uint32_t TextTable::HashOf(std::string_view text) {
  // Only the low bits pick the slot, and the full 32 bits screen out most mismatches before the
  // bytes are compared.
  return static_cast<uint32_t>(std::hash<std::string_view>{}(text));
}

std::span<const int32_t> TextTable::NumbersAt(uint32_t entry) const {
  const size_t at = entry - 1;
  return {arena_.data() + at + kHeader, static_cast<size_t>(arena_[at + 1])};
}

bool TextTable::Matches(const Slot& slot, uint32_t hash, std::string_view text) const {
  if (slot.hash != hash) return false;
  const size_t at = slot.entry - 1;
  if (static_cast<size_t>(arena_[at]) != text.size()) return false;
  // The text's bytes follow the numbers, whose count is at at+1.
  const auto* bytes = reinterpret_cast<const char*>(arena_.data() + at + kHeader + static_cast<size_t>(arena_[at + 1]));
  return text.empty() || std::memcmp(bytes, text.data(), text.size()) == 0;
}

void TextTable::PrefetchSlot(uint32_t hash) const {
  if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
}

void TextTable::PrefetchEntry(uint32_t hash) const {
  if (slots_.empty()) return;
  const Slot& slot = slots_[hash & (slots_.size() - 1)];
  if (slot.entry != 0) __builtin_prefetch(&arena_[slot.entry - 1]);
}

std::optional<std::span<const int32_t>> TextTable::Find(std::string_view text, uint32_t hash) const {
  if (slots_.empty()) return std::nullopt;
  const size_t mask = slots_.size() - 1;
  // The loop always ends because slots_ is at most half full, so an empty slot is always reached.
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.entry == 0) return std::nullopt;
    if (Matches(slot, hash, text)) return NumbersAt(slot.entry);
  }
}

std::span<const int32_t> TextTable::Insert(std::string_view text, uint32_t hash, std::span<const int32_t> numbers) {
  // The first Insert grows to 1024 slots. With 1024 slots the 512th text still fits (2*512 is not
  // above 1024), and the 513th grows the array to 2048.
  if (2 * (size_ + 1) > slots_.size()) Grow();
  const size_t at = arena_.size();
  // Resizing may reallocate arena_, which is why earlier spans last only until the next Insert.
  arena_.resize(at + kHeader + numbers.size() + UnitsFor(text.size()));
  arena_[at] = static_cast<int32_t>(text.size());
  arena_[at + 1] = static_cast<int32_t>(numbers.size());
  std::copy(numbers.begin(), numbers.end(), arena_.begin() + static_cast<ptrdiff_t>(at + kHeader));
  if (!text.empty()) std::memcpy(arena_.data() + at + kHeader + numbers.size(), text.data(), text.size());

  const size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  while (slots_[i].entry != 0) i = (i + 1) & mask;
  // Storing at+1 keeps 0 free to mean an empty slot.
  slots_[i] = Slot{hash, static_cast<uint32_t>(at + 1)};
  ++size_;
  return NumbersAt(static_cast<uint32_t>(at + 1));
}

void TextTable::Grow() {
  // The new array is built empty and swapped in, leaving the old slots in `old` to be re-filed.
  std::vector<Slot> old(std::max(kFirstSlots, 2 * slots_.size()));
  old.swap(slots_);
  const size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.entry == 0) continue;
    size_t i = slot.hash & mask;
    while (slots_[i].entry != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

}  // namespace qm

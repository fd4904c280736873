/*
 * Rewrites the link list in place for TBase and TCat: it renumbers each link's Cat after a
 * category is moved or deleted, removes links in one pass, checks keywords and builds a short
 * keyword summary. Each removal moves the kept records down from front to back, then resizes the
 * vector once.
 */
#include "database/LinkModel.h"

#include <algorithm>

namespace qm {

void TCat::Add(std::string name) {
  if (name.empty()) return;
  Append(std::move(name));
}

bool TBase::FindURL(std::string_view url) const {
  return std::any_of(Items().begin(), Items().end(),
                     [url](const TBaseRecord& link) { return link.URL == url; });
}

bool TBase::IsDontUpdate(int i) const {
  if (!Valid(i)) return false;
  const KeyList& keys = At(i).Keys;
  return keys.contains(kDontUpdateMark) || keys.contains(kDontUpdateWord);
}

// Category k now sits at position 0, so categories 0 to k-1 each move up one. With k=2: Cat 0
// becomes 1, 1 becomes 2, 2 becomes 0, and 3 stays.
void TBase::CatMovedToBegin(int k) {
  if (k == 0) return;
  for (TBaseRecord& link : MutableItems()) {
    if (link.Cat < k) {
      ++link.Cat;
    } else if (link.Cat == k) {
      link.Cat = 0;
    }
  }
}

// With k=1 and catCount=4: Cat 0 stays, 2 becomes 1, 3 becomes 2, and 1 becomes 3.
void TBase::CatMovedToEnd(int k, int catCount) {
  if (k == catCount - 1) return;
  for (TBaseRecord& link : MutableItems()) {
    if (link.Cat > k) {
      --link.Cat;
    } else if (link.Cat == k) {
      link.Cat = catCount - 1;
    }
  }
}

// Swaps the numbers k and k-1. At k=0 there is no category above to swap with.
void TBase::CatMovedUp(int k) {
  if (k == 0) return;
  for (TBaseRecord& link : MutableItems()) {
    if (link.Cat == k) {
      link.Cat = k - 1;
    } else if (link.Cat == k - 1) {
      link.Cat = k;
    }
  }
}

// Swaps the numbers k and k+1. The last category has none below it.
void TBase::CatMovedDown(int k, int catCount) {
  if (k == catCount - 1) return;
  for (TBaseRecord& link : MutableItems()) {
    if (link.Cat == k) {
      link.Cat = k + 1;
    } else if (link.Cat == k + 1) {
      link.Cat = k;
    }
  }
}

int TBase::DeleteMarked(const std::vector<bool>& marked) {
  std::vector<TBaseRecord>& links = MutableItems();
  size_t kept = 0;
  for (size_t i = 0; i < links.size(); ++i) {
    // Links past the end of a shorter `marked` are kept. Five links with marked
    // {false,true,false,true} keep links 0, 2 and 4 and return 2.
    if (i < marked.size() && marked[i]) continue;
    if (kept != i) links[kept] = std::move(links[i]);
    ++kept;
  }
  const int removed = static_cast<int>(links.size() - kept);
  links.resize(kept);
  SetCurrent(0);
  return removed;
}

void TBase::DeleteCat(int k) {
  // One pass instead of a Delete per link; Current ends where the last of
  // those Deletes would have put it.
  std::vector<TBaseRecord>& links = MutableItems();
  int kept = 0;
  int lastRemovedAt = -1;    // position of the last removal at its time
  int countBeforeLast = 0;   // list length just before that removal
  for (size_t i = 0; i < links.size(); ++i) {
    if (links[i].Cat == k) {
      lastRemovedAt = kept;
      // The list was as long as the original size less the i-kept links already skipped. A third
      // removal at i=7 with kept=5 from 10 links means it was 8 long.
      countBeforeLast = static_cast<int>(links.size() - (i - static_cast<size_t>(kept)));
      continue;
    }
    if (static_cast<size_t>(kept) != i) links[static_cast<size_t>(kept)] = std::move(links[i]);
    ++kept;
  }
  links.resize(static_cast<size_t>(kept));
  if (lastRemovedAt >= 0) {
    // When that removal took the list's last link, Current goes to the new last one. Otherwise
    // Current stays on lastRemovedAt, which now holds the following link. A removal at 0 gives 0.
    const bool wasLast = lastRemovedAt == countBeforeLast - 1;
    SetCurrent((lastRemovedAt > 0 && wasLast) ? countBeforeLast - 2 : lastRemovedAt);
  }
  // Runs after the removals, so the later categories close the gap left by k.
  for (TBaseRecord& link : links) {
    if (link.Cat > k) --link.Cat;
  }
}

std::string KeysSummary(const KeyList& keys) {
  std::string summary;
  size_t n = 0;
  for (std::string_view key : keys) {
    if (n == 4) break;
    summary.append(key);
    // Keys a,b,c,d,e give "a, b, c, d, " because d is not the list's last key. Keys a,b give "a,
    // b".
    if (n + 1 < keys.size()) summary.append(", ");
    ++n;
  }
  return summary;
}

}  // namespace qm

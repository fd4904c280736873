#include "driver/FolderWalk.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/Paths.h"

namespace qm {
namespace {

// One folder on the way down: its entries are read whole when it is opened,
// so an open folder costs no file descriptor while its subfolders are walked.
struct Listing {
  std::string folder;
  std::vector<FolderEntry> entries;
  size_t next = 0;
  FileStatus status;
};

bool ReadListing(Env& env, const std::string& folder, Listing& listing) {
  listing.folder = folder;
  return env.ReadFolder(folder, &listing.entries, &listing.status);
}

bool OnTheWayDown(const std::vector<Listing>& stack, const Listing& folder) {
  return std::any_of(stack.begin(), stack.end(), [&](const Listing& open) {
    return open.status.device == folder.status.device && open.status.inode == folder.status.inode;
  });
}

}  // namespace

void WalkFolder(Env& env, const std::string& folder, const FolderWalkHandlers& handlers) {
  const auto stop = [&] { return handlers.stopRequested && handlers.stopRequested(); };
  if (stop()) return;
  std::vector<Listing> stack(1);
  if (!ReadListing(env, folder, stack.back())) return;

  while (!stack.empty()) {
    if (stop()) return;
    Listing& current = stack.back();
    if (current.next == current.entries.size()) {
      stack.pop_back();
      continue;
    }
    const FolderEntry& entry = current.entries[current.next++];
    if (entry.kind != EntryKind::Folder) {
      if (handlers.entry) handlers.entry(current.folder, entry.name, entry.kind);
      continue;
    }
    if (!handlers.enterFolder || !handlers.enterFolder(current.folder, entry.name)) continue;
    if (stop()) return;
    Listing child;
    if (!ReadListing(env, current.folder + entry.name + kPathSeparator, child)) continue;
    if (OnTheWayDown(stack, child)) continue;
    stack.push_back(std::move(child));  // `current` and `entry` are invalid from here
  }
}

}  // namespace qm

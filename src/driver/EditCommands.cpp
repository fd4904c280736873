/*
 * Edits the links and categories held in Project::Base and Project::Cat directly; none of these
 * functions saves the database or touches SavedFlag.
 */
#include "driver/EditCommands.h"

#include <algorithm>

#include "database/Addresses.h"
#include "database/TextForms.h"
#include "driver/Project.h"
#include "platform/Paths.h"

namespace qm {

std::vector<int> FindLinksByAddress(const Project& project, const std::string& address) {
  const bool utf8 = project.Settings.UTF8ModeFlag;
  // This is the address a scan would store for the file at that path, so a typed file path also
  // finds its link.
  const std::string asFile =
      MakeLinkURL(project.DatabaseFile, CanonicalPath(address), utf8);
  std::vector<int> found;
  const std::vector<TBaseRecord>& links = project.Base.Items();
  for (size_t i = 0; i < links.size(); ++i) {
    const std::string& url = links[i].URL;
    if (url == address || url == asFile || DisplayAddress(url, utf8) == address) {
      found.push_back(static_cast<int>(i));
    }
  }
  return found;
}

int RemoveLinks(Project& project, const std::vector<int>& indices) {
  // Builds a mask over all links. Invalid indices are skipped, and a repeated index only marks the
  // same link again, so it is counted once.
  std::vector<bool> marked(static_cast<size_t>(project.Base.Count()), false);
  for (int i : indices) {
    if (project.Base.Valid(i)) marked[static_cast<size_t>(i)] = true;
  }
  return project.Base.DeleteMarked(marked);
}

int AddCategory(Project& project, std::string name) {
  project.Cat.Add(std::move(name));
  // The new category is appended last, so with 3 categories it gets number 3.
  return project.Cat.Count() - 1;
}

bool RenameCategory(Project& project, int k, std::string name) {
  if (!project.Cat.Valid(k)) return false;
  project.Cat.Put(k, std::move(name));
  return true;
}

int LinksInCategory(const Project& project, int k) {
  const std::vector<TBaseRecord>& links = project.Base.Items();
  return static_cast<int>(
      std::count_if(links.begin(), links.end(), [k](const TBaseRecord& link) { return link.Cat == k; }));
}

int DeleteCategory(Project& project, int k) {
  if (!project.Cat.Valid(k)) return -1;
  // Counted before the deletion, while the links still carry category k.
  const int removed = LinksInCategory(project, k);
  project.Cat.Delete(k);
  project.Base.DeleteCat(k);
  return removed;
}

}  // namespace qm

// The commands that change the database without a scan: removing links and
// making, renaming and deleting categories. They change the model only; the
// caller marks the project changed and saves.
#pragma once

#include <string>
#include <vector>

namespace qm {

struct Project;

// The links whose address is `address`: as stored (percent-encoded), as
// the user sees it (decoded, as the link list shows it), or the address a
// scan would give the file at path `address` (relative to the current folder
// unless absolute). In list order.
std::vector<int> FindLinksByAddress(const Project& project, const std::string& address);

// Removes the links at `indices` (any order, repeats allowed); returns how
// many were removed.
int RemoveLinks(Project& project, const std::vector<int>& indices);

// Appends a category named `name` (as stored, in the database encoding) and
// returns its number.
int AddCategory(Project& project, std::string name);

// Renames category k; false when there is no category k.
bool RenameCategory(Project& project, int k, std::string name);

// The number of links in category k.
int LinksInCategory(const Project& project, int k);

// Deletes category k with its links; the links of later categories move down
// one number. Returns the number of links removed, -1 when there is no
// category k.
int DeleteCategory(Project& project, int k);

}  // namespace qm

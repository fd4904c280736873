#include "platform/Shell.h"

#include <string>

#include "platform/Paths.h"
#include "platform/Process.h"

namespace qm {
namespace {

// Runs `xdg-open target` and waits for it; true when it reported success.
// The application it starts stays running after xdg-open ends.
bool XdgOpen(const std::string& target) {
  ProcessRequest request;
  request.argv = {"xdg-open", FileArgument(target)};
  request.timeoutMs = 60000;
  request.outputLimit = 0;
  request.leavesChildren = true;
  return ProcessRunner::Default().Run(request).Succeeded();
}

}  // namespace

void OpenDocument(std::string_view pathOrAddress) {
  const std::string target(pathOrAddress);
  if (XdgOpen(target)) return;
  // The file manager on the containing folder, for a path that cannot be opened.
  const std::string folder = FolderOfPath(target);
  if (!folder.empty() && folder != target) XdgOpen(folder);
}

void OpenWebPage(std::string_view baseAddress, std::string_view query) {
  OpenDocument(std::string(baseAddress) + std::string(query));
}

}  // namespace qm

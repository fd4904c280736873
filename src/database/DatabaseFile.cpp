#include "database/DatabaseFile.h"

#include <cerrno>
#include <cstring>

#include "database/ByteScan.h"
#include "database/DatabaseFormat.h"
#include "database/LinkModel.h"
#include "platform/Env.h"
#include "platform/Interaction.h"
#include "platform/Paths.h"

namespace qm {
namespace {

// The parts of the old file that a save keeps.
struct Frame {
  std::string prefix;  // through the settings marker and the two bytes after it
  std::string suffix;  // from the end marker to the end of the file
};

bool FindFrame(const std::string& file, const DatabaseMarkers& markers,
               std::string_view missingSuffix, Frame& frame) {
  size_t afterSettings = 0;
  if (!FindText(file, markers.settings, afterSettings)) return false;
  frame.prefix = file.substr(0, std::min(file.size(), afterSettings + 2));
  size_t afterEnd = afterSettings;
  if (FindText(file, markers.end, afterEnd)) {
    frame.suffix = file.substr(afterEnd - markers.end.size());
    return true;
  }
  frame.suffix = std::string(missingSuffix);
  return !missingSuffix.empty();
}

// The save's own message, then the file and why the system refused.
void ShowSaveFailure(Interaction& ui, const std::string& file, int error) {
  ShowError(ui, std::string(kCannotSaveMessage) + "\n\n" + file + ": " +
                    (error != 0 ? std::strerror(error) : "the write failed"));
}

bool WriteAll(WritableFile& out, const Frame& frame, const TCat& categories, const TBase& links) {
  return out.Append(frame.prefix) && categories.WriteTo(out, BlockIsUTF8(categories, links)) &&
         links.WriteTo(out) &&
         out.Append(frame.suffix) && out.Sync();
}

}  // namespace

bool SaveDatabaseFile(const std::string& path, const DatabaseMarkers& markers,
                      const TCat& categories, const TBase& links, Interaction& ui, Env& env,
                      std::string_view missingSuffix) {
  BusyCursor busy(ui);
  Frame frame;
  bool framed = false;
  {
    std::string file;
    errno = 0;
    if (!env.ReadFile(path, &file)) {
      ShowSaveFailure(ui, path, errno);
      return false;
    }
    framed = FindFrame(file, markers, missingSuffix, frame);
  }  // the old content is released before the new one is built

  const std::string temp = path + "~temp~";
  // Whatever stands under the temporary name (what an interrupted save left,
  // or a link planted there) goes first; the new file is made afresh.
  env.DeleteFile(temp);
  errno = 0;
  std::unique_ptr<WritableFile> out = env.NewWritableFile(temp);
  if (!out) {
    ShowSaveFailure(ui, temp, errno);
    return false;
  }
  if (!framed) {
    out.reset();
    env.DeleteFile(temp);
    ShowError(ui, std::string(kNoDatabaseMessage));
    return false;
  }
  errno = 0;
  bool written = WriteAll(*out, frame, categories, links);
  written = out->Close() && written;
  out.reset();
  const bool renamed = written && env.RenameFile(temp, path);
  if (!renamed) {
    const int error = errno;
    env.DeleteFile(temp);
    ShowSaveFailure(ui, written ? path : temp, error);
    return false;
  }
  env.SyncFolder(FolderOfPath(path));
  return true;
}

}  // namespace qm

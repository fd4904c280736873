/*
 * Keeps the parsed forms of the set, tags and words files, so that rating many files does not
 * parse them again. Each kind has its own slot map, keyed by path, tokenizer switches and system
 * code page. A slot is reused without reading when the file's status is unchanged and settled, or
 * after reading when the bytes are the same. The choice of settings files is cached the same way,
 * by the statuses of the project and default folders. The Load methods copy the shared parsed
 * value into the caller's RatingSettings.
 */
#include "indexing/SettingsCache.h"

#include "platform/CodePage.h"
#include "platform/Folders.h"

namespace qm {
namespace {

// Files larger than this are parsed every time rather than kept.
constexpr size_t kLargestKeptFile = 1 << 20;
// Slots of one kind kept at most (paths times switch combinations).
constexpr size_t kMostSlots = 32;

}  // namespace

// A status is trusted only once its modified and changed times are older than now minus
// settleTime_. An edit within that window may leave the status unchanged, so such a slot is read
// and compared again on the next lookup.
bool SettingsCache::Settled(const FileStatus& status,
                            std::chrono::system_clock::time_point now) const {
  // A missing file has no times: whatever creates it gives it a status.
  if (!status.exists) return true;
  // This is nanoseconds since the epoch, so the status times are compared in that unit.
  const int64_t limit = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            now.time_since_epoch() - settleTime_)
                            .count();
  return status.modified < limit && status.changed < limit;
}

template <typename Value, typename Make>
std::shared_ptr<const Value> SettingsCache::Lookup(Slots<Value>& slots, Env& env, const std::string& path,
                                                   const TokenizerMode& mode, Make make) {
  // The parse depends on the UTF-8 and programming-language switches and the system code page. For
  // example, "a.xml\n10<codepage>" and "a.xml\n00<codepage>" are separate slots.
  std::string key = path;
  key += '\n';
  key += mode.UTF8Mode ? '1' : '0';
  key += mode.ProgrammingLanguageMode ? '1' : '0';
  key += SystemCodePageName();
  const auto it = slots.find(key);
  // The clock is read before the status, the status before the bytes: an
  // edit after either gives a status different from the one kept.
  const auto now = std::chrono::system_clock::now();
  const FileStatus status = env.StatusOf(path);
  // This is the fast path: no read and no parse.
  if (it != slots.end() && it->second.settled && it->second.status == status) {
    return it->second.value;
  }
  std::string bytes;
  ReadSourceFile(env, path, bytes);
  // The same bytes under a new status keep the parsed value. Only the status and settledness are
  // refreshed.
  if (it != slots.end() && it->second.bytes == bytes) {
    it->second.status = status;
    it->second.settled = Settled(status, now);
    return it->second.value;
  }
  // A file over 1 MiB is parsed on every call, and any slot it had keeps its old contents.
  if (bytes.size() > kLargestKeptFile) return make(std::move(bytes));
  // When the map is full, every slot of that kind is dropped at once rather than one being
  // evicted.
  if (slots.size() >= kMostSlots) slots.clear();
  Slot<Value>& slot = slots[key];
  slot.status = status;
  slot.settled = Settled(status, now);
  // The bytes are copied before being moved into make, since the slot needs them for later
  // comparison.
  slot.bytes = bytes;
  slot.value = make(std::move(bytes));
  return slot.value;
}

SettingsFiles SettingsCache::Choose(std::string_view projectFolder, Env& env) {
  const std::string defaults = DefaultSettingsFolder();
  const std::string program = ProgramFolder();
  // The clock is read before the statuses, which are taken before the
  // choice looks at the folders' entries.
  const auto now = std::chrono::system_clock::now();
  const FileStatus projectStatus = env.StatusOf(std::string(projectFolder));
  const FileStatus defaultsStatus = env.StatusOf(defaults);
  // The kept choice is reused only if both folder statuses were settled and every input still
  // matches.
  if (choice_.kept && choice_.settled && choice_.project == projectFolder && choice_.defaults == defaults &&
      choice_.program == program && choice_.projectStatus == projectStatus &&
      choice_.defaultsStatus == defaultsStatus) {
    return choice_.files;
  }
  choice_.kept = true;
  choice_.project = std::string(projectFolder);
  choice_.defaults = defaults;
  choice_.program = program;
  choice_.projectStatus = projectStatus;
  choice_.defaultsStatus = defaultsStatus;
  choice_.settled = Settled(projectStatus, now) && Settled(defaultsStatus, now);
  choice_.files = ChooseSettingsFiles(projectFolder, env);
  return choice_.files;
}

bool SettingsCache::LoadSet(const std::string& path, RatingSettings& settings,
                            ProgramSettings& program) {
  const TokenizerMode mode = TokenizerModeFor(program);
  const auto set = Lookup(sets_, *program.FileSystem, path, mode, [&](std::string bytes) {
    return std::make_shared<const ParsedSetFile>(ParseSetFile(std::move(bytes), mode));
  });
  // Every value goes through StoreSetting, so the program-wide settings can change here as well as
  // the per-file ones.
  for (const auto& [key, value] : set->Values) StoreSetting(key, value, settings, program);
  return set->Complete;
}

bool SettingsCache::LoadTags(const std::string& path, RatingSettings& settings,
                             const ProgramSettings& program) {
  const TokenizerMode mode = TokenizerModeFor(program);
  const auto tags = Lookup(tags_, *program.FileSystem, path, mode, [&](std::string bytes) {
    TagsValue value;
    value.parsed = ParseTagsFile(std::move(bytes), mode);
    value.index = RatingSettings::MakeTagIndex(value.parsed.Tags);
    return std::make_shared<const TagsValue>(std::move(value));
  });
  settings.TagRatings = tags->parsed.Tags;
  settings.tagIndex_ = tags->index;
  // The index was built from exactly these tags, so the indexed count equals their number.
  settings.indexedTags_ = settings.TagRatings.size();
  return tags->parsed.Complete;
}

bool SettingsCache::LoadWords(const std::string& path, RatingSettings& settings,
                              const ProgramSettings& program) {
  const TokenizerMode mode = TokenizerModeFor(program);
  const auto words = Lookup(words_, *program.FileSystem, path, mode, [&](std::string bytes) {
    WordsValue value;
    value.parsed = ParseWordsFile(std::move(bytes), mode);
    value.index = RatingSettings::MakeGroupIndex(value.parsed.Groups);
    return std::make_shared<const WordsValue>(std::move(value));
  });
  settings.WordGroups = words->parsed.Groups;
  settings.groupIndex_ = words->index;
  settings.indexedGroups_ = settings.WordGroups.size();
  return words->parsed.Complete;
}

}  // namespace qm

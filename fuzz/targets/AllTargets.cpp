/*
 * Lists each fuzz target by name, paired with the function that takes its input; the list is built
 * once, on first call.
 */
#include "Targets.h"

namespace qm::fuzz {

const std::vector<Target>& AllTargets() {
  static const std::vector<Target> targets = {
      {"database_reader", DatabaseReader},
      {"page_extraction", PageExtraction},
      {"settings_reader", SettingsReader},
      {"rtf_to_html", RtfToHtml},
      {"mp3_reader", Mp3Reader},
      {"ogg_reader", OggReader},
  };
  return targets;
}

}  // namespace qm::fuzz

#include "Targets.h"

namespace qm::fuzz {

const std::vector<Target>& AllTargets() {
  static const std::vector<Target> targets = {
      {"database_reader", DatabaseReader},
      {"page_extraction", PageExtraction},
      {"settings_reader", SettingsReader},
      {"rtf_to_html", RtfToHtml},
  };
  return targets;
}

}  // namespace qm::fuzz

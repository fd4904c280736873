// The maker's web pages that the program opens, the query that names the
// product, edition and version on each of them, and the program's version and
// manual. The help commands, the about box and "/uninstall" all read them here.
#pragma once

#include <string_view>

namespace qm {

inline constexpr const char* kProgramVersion = "10.2.0";
inline constexpr const char* kManualFileName = "QuillmarkManual.pdf";
inline constexpr const char* kMakerHomePage = "https://www.dorvel.example/";
inline constexpr const char* kMakerDownloadPage = "https://www.dorvel.example/quillmark/download/";
inline constexpr const char* kUninstallPage = "https://www.dorvel.example/quillmark/uninstall/";
// Names the product, its edition and the program version for the maker's pages.
inline constexpr const char* kProductQuery = "?prd=qml&v=10.2.0";
static_assert(std::string_view(kProductQuery).ends_with(kProgramVersion),
              "the product query names the program's version");

}  // namespace qm

// The maker's web pages that the program opens, and the query that names the
// product, edition and version on each of them.
#pragma once

namespace qm::ui {

inline constexpr const char* kProductQuery = "?prd=qml&v=10.2.0";
inline constexpr const char* kMakerHomePage = "https://www.dorvel.example/";
inline constexpr const char* kDownloadPage = "https://www.dorvel.example/quillmark/download/";
inline constexpr const char* kUninstallPage = "https://www.dorvel.example/quillmark/uninstall/";
inline constexpr const char* kManualFileName = "QuillmarkManual.pdf";
inline constexpr const char* kProgramVersion = "10.2.0";

}  // namespace qm::ui

// The main window's 20 tool and menu images, drawn in code on a 16 x 16 grid
// so that they stay sharp at any scaling (each icon carries a 16 and a 32
// pixel rendering).
#pragma once

#include <QIcon>

namespace qm::ui {

inline constexpr int kImageCount = 20;

// Image `index` (0 to 19) of the action table; a null icon outside that range.
QIcon ActionImage(int index);

}  // namespace qm::ui

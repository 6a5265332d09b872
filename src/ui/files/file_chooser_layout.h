#pragma once
// Places of the file windows' controls, in pixels at 96 dpi relative to the client area.

#include <QRect>

namespace cs::file_chooser_layout {

inline constexpr QRect kDriveList{12, 16, 153, 21};
inline constexpr QRect kFolderList{12, 44, 153, 96};
inline constexpr QRect kFileList{176, 16, 153, 123};
inline constexpr QRect kSaveNameLabel{12, 160, 56, 17};
inline constexpr QRect kLoadNameLabel{20, 160, 56, 17};
inline constexpr QRect kSaveNameBox{68, 156, 121, 21};
inline constexpr QRect kLoadNameBox{76, 156, 241, 21};
inline constexpr QRect kExtensionLabel{212, 160, 56, 17};
inline constexpr QRect kExtensionBox{268, 156, 57, 21};
inline constexpr QRect kActionButton{340, 28, 88, 30};
inline constexpr QRect kDeleteButton{340, 68, 88, 30};
inline constexpr QRect kCancelButton{340, 108, 88, 30};
inline constexpr QSize kClientSize{440, 190};

} // namespace cs::file_chooser_layout

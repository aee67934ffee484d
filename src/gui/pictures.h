#pragma once
// The pictures that models name: a file path, or a picture that the window
// names for its image lists ("imlToolbarIcons:3") or its buttons
// ("collapse"). They come from the desktop's icon theme where it has one for
// the command, else from the program's own drawings.

#include <QIcon>
#include <QString>
#include <string>

#include "platform/forms.h"

namespace gui {

// Makes the common desktop icon theme reachable where Qt found none (no
// desktop session, the offscreen display). Idempotent.
void UseDesktopIconTheme();

// The picture `picture` of the window `form`; null when there is none.
// Pictures of the image lists are made once and shared.
QIcon PictureIcon(const ui::Form& form, const std::string& picture);

// A tree node's picture, showing `selectedPicture` while the node is selected.
QIcon NodeIcon(const ui::Form& form, const std::string& picture,
               const std::string& selectedPicture);

// A source for rich text and pixmaps (a file or a resource path); empty when
// there is none. Theme pictures have no file here, so only own drawings count.
QString PictureSource(const ui::Form& form, const std::string& picture);

// A picture for a button known only by its words (新建, 保存 …).
QIcon CommandIcon(const std::string& word);

}  // namespace gui

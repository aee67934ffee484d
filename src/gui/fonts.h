#pragma once
// The faces the windows were designed with, and the faces that draw them.
//
// The forms keep the sizes they were designed for with the Windows Chinese
// faces (宋体 and its kin), in which every ideograph is one em wide and every
// ASCII character half an em. Where those faces are missing, a desktop draws
// digits and Latin letters from a proportional Western face, a fifth wider,
// and cuts the captions and numbers that the forms sized to the design. A
// monospaced CJK face keeps the design's widths.

#include <QString>

namespace gui {

// The installed family that draws text designed in `designed`: the family
// itself when it is installed or not one of the Chinese Windows faces.
QString ScreenFamily(const QString& designed);

// The designed name of a family that ScreenFamily gave ("宋体"); other
// families unchanged.
QString DesignedFamily(const QString& family);

}  // namespace gui

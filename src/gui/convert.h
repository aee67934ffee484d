#pragma once
// Conversions between the models' units and Qt's: twips and pixels, BGR
// colours, fonts, cell alignment codes, key codes and texts.

#include <QColor>
#include <QFont>
#include <QString>
#include <Qt>
#include <string>

#include "platform/controls.h"

class QKeyEvent;

namespace gui {

// Twips per pixel of the primary screen (15 at 96 dpi).
double TwipsPerPixel();
int ToPixels(int twips);
int ToTwips(int pixels);

inline QString Q(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string S(const QString& s) {
  return s.toStdString();
}

// The width a window's title bar needs to show `caption` whole: the caption
// in the bold face title bars use, beside an icon and three buttons as
// square as the bar is high (many window managers draw all three whatever
// the window asks for), within the bar's margins.
int TitleBarWidth(const QString& caption);

// A BGR Long as VB keeps it; negative numbers are system colours, taken
// from the application's palette.
QColor ToQColor(long bgr);
int32_t ToBgr(const QColor& colour);

QFont ToQFont(const ui::Font& font);
ui::Font FromQFont(const QFont& font);

// Alignment codes 0-9 of the grid; `numeric` decides the general code 9.
Qt::Alignment CellAlignment(int code, bool numeric);
// Label and text box alignment: 0 left, 1 right, 2 centre.
Qt::Alignment TextAlignment(int code);

// VB key codes (vbKeyReturn = 13 ...) and the shift mask (1 Shift, 2 Ctrl, 4 Alt).
int VbKeyCode(const QKeyEvent& event);
int VbShift(Qt::KeyboardModifiers modifiers);
// The character code a key press gives (KeyPress), or 0 when it types none.
int VbKeyAscii(const QKeyEvent& event);
// Mouse buttons as the mouse events take them: 1 left, 2 right, 4 middle.
int VbButtons(Qt::MouseButtons buttons);

// A picture given as a file path; a null pixmap when there is none.
QString PicturePath(const std::string& picture);

}  // namespace gui

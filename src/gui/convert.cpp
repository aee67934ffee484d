#include "gui/convert.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPalette>
#include <QScreen>
#include <cmath>

#include "gui/fonts.h"
#include "platform/to_integer.h"

namespace gui {

double TwipsPerPixel() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
  return dpi > 0 ? 1440.0 / dpi : 15.0;
}

int ToPixels(int twips) {
  return vb::RoundToInteger<int>(twips / TwipsPerPixel()).value_or(0);
}

int ToTwips(int pixels) {
  return vb::RoundToInteger<int>(pixels * TwipsPerPixel()).value_or(0);
}

int TitleBarWidth(const QString& caption) {
  QFont font = QApplication::font();
  font.setBold(true);
  const QFontMetrics fm(font);
  const int button = fm.height() + 8;
  return fm.horizontalAdvance(caption) + 4 * button + 2 * 14;
}

namespace {

QColor SystemColour(int index) {
  const QPalette p = QApplication::palette();
  switch (index) {
    case 1:   // desktop
    case 12:  // application workspace
      return p.color(QPalette::Dark);
    case 2:   // active title bar
    case 13:  // highlight
      return p.color(QPalette::Highlight);
    case 3:   // inactive title bar
    case 16:  // button shadow
      return p.color(QPalette::Mid);
    case 5:  // window background
      return p.color(QPalette::Base);
    case 6:   // window frame
    case 21:  // 3D dark shadow
      return p.color(QPalette::Shadow);
    case 7:   // menu text
    case 8:   // window text
    case 18:  // button text
      return p.color(QPalette::WindowText);
    case 9:   // title text
    case 14:  // highlight text
      return p.color(QPalette::HighlightedText);
    case 17:  // grey text
    case 19:  // inactive title text
      return p.color(QPalette::Disabled, QPalette::WindowText);
    case 20:  // 3D highlight
    case 22:  // 3D light
      return p.color(QPalette::Light);
    case 23:
      return p.color(QPalette::ToolTipText);
    case 24:
      return p.color(QPalette::ToolTipBase);
    default:  // button face, menu, scroll bars, borders
      return p.color(QPalette::Button);
  }
}

}  // namespace

QColor ToQColor(long bgr) {
  const auto v = static_cast<uint32_t>(bgr);
  if (v & 0x80000000u) return SystemColour(static_cast<int>(v & 0xFFu));
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                static_cast<int>((v >> 16) & 0xFF));
}

int32_t ToBgr(const QColor& c) {
  return c.red() | (c.green() << 8) | (c.blue() << 16);
}

QFont ToQFont(const ui::Font& font) {
  QFont f(ScreenFamily(Q(font.Name)));
  if (font.Size > 0) f.setPointSizeF(font.Size);
  f.setBold(font.Bold);
  f.setItalic(font.Italic);
  f.setUnderline(font.Underline);
  return f;
}

ui::Font FromQFont(const QFont& f) {
  ui::Font font;
  font.Name = S(DesignedFamily(f.family()));
  font.Size = f.pointSizeF() > 0 ? f.pointSizeF() : font.Size;
  font.Bold = f.bold();
  font.Italic = f.italic();
  font.Underline = f.underline();
  return font;
}

Qt::Alignment CellAlignment(int code, bool numeric) {
  if (code < 0 || code > 8) code = numeric ? ui::kAlignRightCenter : ui::kAlignLeftCenter;
  static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
  return horizontal[code / 3] | vertical[code % 3];
}

Qt::Alignment TextAlignment(int code) {
  switch (code) {
    case 1:
      return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

int VbShift(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
         (m & Qt::AltModifier ? 4 : 0);
}

int VbButtons(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
         (b & Qt::MiddleButton ? 4 : 0);
}

namespace {

// The number pad has codes of its own.
int KeypadCode(int k) {
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return 96 + (k - Qt::Key_0);
  switch (k) {
    case Qt::Key_Asterisk:
      return 106;
    case Qt::Key_Plus:
      return 107;
    case Qt::Key_Minus:
      return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma:
      return 110;
    case Qt::Key_Slash:
      return 111;
    default:
      return 0;
  }
}

// A shifted digit or punctuation key reports the key, not the character.
int PunctuationCode(int k) {
  static const struct {
    int key;
    int code;
  } keys[] = {
      {Qt::Key_Exclam, '1'},      {Qt::Key_At, '2'},           {Qt::Key_NumberSign, '3'},
      {Qt::Key_Dollar, '4'},      {Qt::Key_Percent, '5'},      {Qt::Key_AsciiCircum, '6'},
      {Qt::Key_Ampersand, '7'},   {Qt::Key_Asterisk, '8'},     {Qt::Key_ParenLeft, '9'},
      {Qt::Key_ParenRight, '0'},  {Qt::Key_Semicolon, 186},    {Qt::Key_Colon, 186},
      {Qt::Key_Equal, 187},       {Qt::Key_Plus, 187},         {Qt::Key_Comma, 188},
      {Qt::Key_Less, 188},        {Qt::Key_Minus, 189},        {Qt::Key_Underscore, 189},
      {Qt::Key_Period, 190},      {Qt::Key_Greater, 190},      {Qt::Key_Slash, 191},
      {Qt::Key_Question, 191},    {Qt::Key_QuoteLeft, 192},    {Qt::Key_AsciiTilde, 192},
      {Qt::Key_BracketLeft, 219}, {Qt::Key_BraceLeft, 219},    {Qt::Key_Backslash, 220},
      {Qt::Key_Bar, 220},         {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221},
      {Qt::Key_Apostrophe, 222},  {Qt::Key_QuoteDbl, 222},
  };
  for (const auto& p : keys)
    if (p.key == k) return p.code;
  return 0;
}

}  // namespace

int VbKeyCode(const QKeyEvent& e) {
  const int k = e.key();
  if (e.modifiers() & Qt::KeypadModifier)
    if (const int code = KeypadCode(k)) return code;
  if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return k;
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
  if (const int code = PunctuationCode(k)) return code;
  switch (k) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Shift:
      return 16;
    case Qt::Key_Control:
      return 17;
    case Qt::Key_Alt:
      return 18;
    case Qt::Key_Pause:
      return 19;
    case Qt::Key_CapsLock:
      return 20;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_PageUp:
      return 33;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Print:
      return 44;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    case Qt::Key_Menu:
      return 93;
    case Qt::Key_NumLock:
      return 144;
    case Qt::Key_ScrollLock:
      return 145;
    default:
      return 0;
  }
}

int VbKeyAscii(const QKeyEvent& e) {
  switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
      return 0;
    default:
      break;
  }
  // Ctrl with a letter types the control character, whatever text the desktop gives.
  if ((e.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier &&
      e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z)
    return e.key() - Qt::Key_A + 1;
  const QString text = e.text();
  if (text.isEmpty()) return 0;
  const char32_t ch = text.toUcs4().value(0);
  if (ch < 32 && !(e.modifiers() & Qt::ControlModifier)) return 0;
  return static_cast<int>(ch);
}

QString PicturePath(const std::string& picture) {
  if (picture.empty()) return {};
  const QString path = Q(picture);
  return QFileInfo(path).isFile() ? path : QString();
}

}  // namespace gui

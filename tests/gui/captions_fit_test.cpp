// Every window reads whole: each caption a person reads (labels, buttons,
// options, check boxes, frames, tabs, column headers, status panels),
// measured with the font its widget draws it in, fits its control at the
// size the window was designed for. The windows of both programs, and the
// report window on A4 and on A3 paper.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextLayout>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/frmbjjd.h"
#include "analysis/frmfcxm.h"
#include "analysis/frmfenxq.h"
#include "analysis/frmzjtz.h"
#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "gui/convert.h"
#include "gui/form_view.h"
#include "gui/grid_fixed_cells.h"
#include "gui/grid_view.h"
#include "items/frmbxf.h"
#include "items/frmdjcsl.h"
#include "items/frmfljs.h"
#include "items/frmfxqf.h"
#include "items/frmgclqd.h"
#include "items/frmgczy.h"
#include "items/frmqtfy.h"
#include "items/frmxmjm.h"
#include "items/frmxmtj.h"
#include "platform/menu.h"
#include "platform/scripted_host.h"
#include "platform/vb.h"
#include "prices/frmcldjjs.h"
#include "prices/frmfsd.h"
#include "prices/frmphbzc.h"
#include "prices/frmrgdj.h"
#include "prices/frmrgysdj.h"
#include "prices/frmylccsy.h"
#include "prices/frmysdj.h"
#include "project/frmdkxmmk.h"
#include "project/frmsrkl.h"
#include "project/frmszkl.h"
#include "quota/frmbcde.h"
#include "quota/frmbjdemk.h"
#include "quota/frmdehm.h"
#include "quota/frmdetz.h"
#include "quota/frmdezntz.h"
#include "quota/frmdkdemk.h"
#include "quota/frmgcxm.h"
#include "quota/library_cache.h"
#include "quotabuilder/frmdexg.h"
#include "quotabuilder/frmdezhc.h"
#include "quotabuilder/frmdorvek.h"
#include "quotabuilder/frmgljsj.h"
#include "report/frmdjchxsh.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "shell/frmAbout.h"
#include "shell/frmFlexNote.h"
#include "shell/frmbglsx.h"
#include "shell/frmcdjsxx.h"
#include "shell/frmcolor.h"
#include "shell/frmcrtsfh.h"
#include "shell/frmdygsz.h"
#include "shell/frmjsq.h"
#include "shell/frmqdct.h"
#include "shell/frmsuom.h"
#include "shell/frmzdyjss.h"

namespace gui {
namespace {

namespace fs = std::filesystem;

// A caption may overhang its room by this many pixels before it reads as cut.
constexpr int kSlack = 1;

struct Misfit {
  std::string where;  // control, and the tab, header cell or panel
  QString text;
  int need = 0;
  int room = 0;
};

// A column that a grid's visible area ends in, at the window's first size.
constexpr std::string_view kAtTheEdge = " at the grid's edge";

// Captions that do not fit and need not, each with its reason.
struct Exception {
  const char* form;
  const char* where;  // as Misfit::where
  const char* reason;
};
const std::vector<Exception> kExceptions = {
    // Columns of names of any length: a name its column cuts shows whole as
    // the cell's tool tip.
    {"frmzhuct", "VSFlexGrid1 column 3", "the sheet's item and quota names"},
    {"frmzhuct", "VSFlexGrid2 column 1", "the side panel's quota names"},
    {"frmzhuct", "VSFlexGrid3 column 1", "the side panel's labour, material and machine names"},
    {"frmysdj", "VSFlexGrid1 column 1", "labour and material names"},
    {"frmbcde", "VSFlexGrid1 column 0", "material names"},
    {"frmbcde", "VSFlexGrid3 column 0", "machine names"},
    {"frmdkdemk", "VSFlexGrid1 column 2", "quota names"},
    {"frmdywj", "VSFlexGrid1 column 1", "the report table's item and quota names"},
    {"frmfsd", "VSFlexGrid1 column 5", "notes on how a figure is taken"},
    {"frmfsd", "VSFlexGrid2 column 5", "notes on how a figure is taken"},
    {"frmfsd", "VSFlexGrid3 column 5", "notes on how a figure is taken"},
    {"frmdywj", "VSFlexGrid1 header (0,20) (height)",  // 合计 of 03表
     "03表 keeps the 600-twip header row it is designed with; its preview and print draw "
     "the header from the layout, whole"},
    {"frmdygsz", "title bar",
     "its caption carries the current cell's own text, of any length; 单元格设置 at its head "
     "always shows"},
    // Tables wider than their window by design, which the person scrolls
    // sideways: the report table is as wide as the report chosen; the price
    // window's machine and mix tables list every first-class cost and every
    // material of a mix; the fixed dialogs and the road fee dialog keep the
    // sizes they were designed with.
    {"frmdywj", "VSFlexGrid1 at the grid's edge", "the report table, as wide as its report"},
    {"frmysdj", "VSFlexGrid2 at the grid's edge", "the machine prices' cost columns"},
    {"frmysdj", "VSFlexGrid4 at the grid's edge", "the mix prices' material columns"},
    {"frmylccsy", "VSFlexGrid1 at the grid's edge", "a dialog of fixed layout"},
    {"frmylccsy", "VSFlexGrid2 at the grid's edge", "a dialog of fixed layout"},
    {"frmbcde", "VSFlexGrid8 at the grid's edge", "a fixed dialog"},
    {"frmdetz", "VSFlexGrid1 at the grid's edge", "a fixed dialog"},
    {"frmdetz", "VSFlexGrid5 at the grid's edge", "a fixed dialog"},
    {"frmdezntz", "VSFlexGrid1 at the grid's edge", "a fixed dialog"},
};

bool Excepted(const std::string& form, const Misfit& m) {
  for (const Exception& e : kExceptions) {
    if (form != e.form) continue;
    const std::string_view where = e.where;
    // A grid's edge excepted covers every header it cuts there.
    if (m.where == where || (where.ends_with(kAtTheEdge) && m.where.starts_with(where)))
      return true;
  }
  return false;
}

QStringList Lines(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  return text.split(u'\n');
}

int Widest(const QFontMetrics& fm, const QStringList& lines) {
  int w = 0;
  for (const QString& l : lines) w = std::max(w, fm.horizontalAdvance(l));
  return w;
}

// A button's text as drawn: "&" marks the access key.
QString Mnemonicless(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(u'&');
  return text.replace(u'\x01', u'&');
}

// The lines a widget draws `text` in, wrapped to `width` when it wraps.
QStringList DrawnLines(const QFont& font, const QString& text, int width, bool wrap) {
  if (!wrap) return Lines(text);
  QStringList out;
  for (const QString& paragraph : Lines(text)) {
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      out << paragraph.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
  }
  return out;
}

// The rows of pixels the ink of `lines` covers, laid out in `room` with
// `align`: a CJK face's lines are taller than its glyphs, and only the
// glyphs need room.
std::pair<int, int> InkRows(const QFontMetrics& fm, const QStringList& lines, const QRect& room,
                            Qt::Alignment align) {
  const int block = (static_cast<int>(lines.size()) - 1) * fm.lineSpacing() + fm.height();
  int top = room.top();
  if (align & Qt::AlignVCenter) top += (room.height() - block) / 2;
  if (align & Qt::AlignBottom) top += room.height() - block;
  int inkTop = 100000, inkBottom = -100000;
  for (int i = 0; i < lines.size(); ++i) {
    if (lines[i].trimmed().isEmpty()) continue;
    const QRect ink = fm.tightBoundingRect(lines[i]);
    const int baseline = top + i * fm.lineSpacing() + fm.ascent();
    inkTop = std::min(inkTop, baseline + ink.top());
    inkBottom = std::max(inkBottom, baseline + ink.bottom() + 1);
  }
  return {inkTop, inkBottom};
}

int TitleBarNeeds(const QString& caption) {
  return TitleBarWidth(caption);
}

class Measurer {
 public:
  // `screenWide`: the window is as wide as the screen, and a grid wider
  // than it shows what the screen can.
  Measurer(FormView& view, ui::Form& form, bool screenWide)
      : view_(view), form_(form), screenWide_(screenWide) {}

  std::vector<Misfit> Run() {
    for (ui::Control* c : form_.Controls()) Control(*c);
    return misfits_;
  }

 private:
  static std::string NameOf(const ui::Control& c) {
    return c.Index() >= 0 ? c.Name() + "(" + std::to_string(c.Index()) + ")" : c.Name();
  }
  void Add(const std::string& where, const QString& text, int need, int room) {
    if (need > room + kSlack) misfits_.push_back({where, text, need, room});
  }

  void Control(ui::Control& c) {
    QWidget* w = view_.WidgetOf(c);
    if (!w || c.Width() <= 0 || c.Height() <= 0) return;
    const std::string name = NameOf(c);
    switch (c.kind()) {
      case ui::Kind::Label:
        if (auto* l = qobject_cast<QLabel*>(w)) Label(name, *l);
        break;
      case ui::Kind::CommandButton:
      case ui::Kind::CheckBox:
      case ui::Kind::OptionButton:
        if (auto* b = qobject_cast<QAbstractButton*>(w)) Button(name, *b);
        break;
      case ui::Kind::Frame:
        if (auto* g = qobject_cast<QGroupBox*>(w)) Frame(name, *g);
        break;
      case ui::Kind::TabStrip:
        if (auto* bar = w->findChild<QTabBar*>(QStringLiteral("tabs"))) Tabs(name, *w, *bar);
        break;
      case ui::Kind::Grid:
        if (auto* grid = qobject_cast<GridView*>(w)) {
          Headers(name, *grid);
          Cells(name, *grid);
        }
        break;
      case ui::Kind::StatusBar:
        if (auto* bar = qobject_cast<QStatusBar*>(w)) Panels(name, *bar);
        break;
      default:
        break;
    }
  }

  void Label(const std::string& name, QLabel& l) {
    const QString text = l.text();
    if (text.trimmed().isEmpty() || l.textFormat() == Qt::RichText) return;
    const QFontMetrics fm(l.font());
    const QRect room = l.contentsRect();
    const QStringList lines = DrawnLines(l.font(), text, room.width(), l.wordWrap());
    if (!l.wordWrap()) Add(name, text, Widest(fm, lines), room.width());
    Ink(name + " (height)", text, fm, lines, room, l.alignment(), l.rect());
  }

  // The ink of the lines, where their alignment puts them, within `clip`.
  void Ink(const std::string& where, const QString& text, const QFontMetrics& fm,
           const QStringList& lines, const QRect& room, Qt::Alignment align, const QRect& clip) {
    const auto [top, bottom] = InkRows(fm, lines, room, align);
    if (bottom < top) return;
    Add(where, text, std::max(bottom, clip.bottom() + 1) - std::min(top, clip.top()),
        clip.height());
  }

  void Button(const std::string& name, QAbstractButton& b) {
    const QString text = Mnemonicless(b.text());
    if (text.trimmed().isEmpty()) return;
    const QFontMetrics fm(b.font());
    QStyleOptionButton opt;
    opt.initFrom(&b);
    opt.text = b.text();
    QStyle::SubElement part = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(&b)) part = QStyle::SE_CheckBoxContents;
    if (qobject_cast<QRadioButton*>(&b)) part = QStyle::SE_RadioButtonContents;
    int need = Widest(fm, Lines(text));
    if (!b.icon().isNull()) need += b.iconSize().width() + 4;
    const QRect room = b.style()->subElementRect(part, &opt, &b);
    Add(name, text, need, room.width());
    if (part != QStyle::SE_PushButtonContents) Uncovered(name, b, text, need);
    Add(name + " (height)", text, Lines(text).size() * fm.height() - fm.descent(), b.height());
  }

  // An option's box and caption lie under no other shown control beside
  // it, so that both read and take the click.
  void Uncovered(const std::string& name, QAbstractButton& b, const QString& text, int textWidth) {
    QWidget* parent = b.parentWidget();
    if (!parent || !b.isVisibleTo(b.window())) return;
    const int box =
        b.style()->pixelMetric(qobject_cast<QCheckBox*>(&b) ? QStyle::PM_IndicatorWidth
                                                            : QStyle::PM_ExclusiveIndicatorWidth,
                               nullptr, &b);
    const QRect drawn(b.geometry().topLeft(),
                      QSize(std::min(b.width(), box + 6 + textWidth), b.height()));
    for (QObject* o : parent->children()) {
      auto* other = qobject_cast<QWidget*>(o);
      if (!other || other == &b || other->isWindow() || !other->isVisibleTo(b.window())) continue;
      if (!other->geometry().intersects(drawn)) continue;
      const std::string by = other->objectName().toStdString();
      misfits_.push_back({name + " (under " + by + ")", text, 1, 0});
    }
  }

  void Frame(const std::string& name, QGroupBox& g) {
    if (g.title().trimmed().isEmpty()) return;
    QStyleOptionGroupBox opt;
    opt.initFrom(&g);
    opt.text = g.title();
    opt.lineWidth = 1;
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    opt.textAlignment = g.alignment();
    const QRect label =
        g.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &g);
    Add(name, g.title(), label.right() + 1, g.width());
  }

  void Tabs(const std::string& name, QWidget& strip, QTabBar& bar) {
    const QFontMetrics fm(bar.font());
    for (int i = 0; i < bar.count(); ++i) {
      if (!bar.isTabVisible(i) || bar.tabText(i).trimmed().isEmpty()) continue;
      const QString text = Mnemonicless(bar.tabText(i));
      const QRect r = bar.tabRect(i);
      const std::string where = name + " tab " + std::to_string(i);
      Add(where, text, fm.horizontalAdvance(text) + 8, r.width());  // the tabs' own padding
      Add(where + " (in the strip)", text, bar.mapTo(&strip, r.topRight()).x() + 1, strip.width());
    }
  }

  // Each fixed cell of the header and its corner, or each merged area once,
  // in the font and room it draws in.
  void Headers(const std::string& name, GridView& grid) {
    const ui::Grid& g = *grid.grid();
    auto* top = dynamic_cast<FixedCellsHeader*>(grid.horizontalHeader());
    if (g.FixedRows() == 0 || !top || top->isHidden()) return;
    const FixedCorner* corner = nullptr;
    for (QObject* child : grid.children())
      if (auto* c = dynamic_cast<FixedCorner*>(child)) corner = c;
    std::vector<const ui::CellSpan*> done;
    for (int r = 0; r < g.FixedRows(); ++r) {
      for (int c = 0; c < g.Cols(); ++c) {
        if (const ui::CellSpan* s = grid.FixedSpanAt(r, c)) {
          if (std::find(done.begin(), done.end(), s) != done.end()) continue;
          done.push_back(s);
        }
        const QRect area =
            c < g.FixedCols() ? (corner ? corner->CellRect(r, c) : QRect()) : top->CellRect(r, c);
        const QString text = Q(g.TextMatrix(r, c));
        if (area.isEmpty() || text.trimmed().isEmpty()) continue;
        const QFontMetrics fm(FixedCellFont(g, r, c));
        const QRect room = FixedCellTextRect(area);
        const QStringList lines =
            DrawnLines(FixedCellFont(g, r, c), text, room.width(), g.WordWrap());
        const std::string where =
            name + " header (" + std::to_string(r) + "," + std::to_string(c) + ")";
        if (!g.WordWrap()) Add(where, text, Widest(fm, lines), room.width());
        Ink(where + " (height)", text, fm, lines, room, Qt::AlignVCenter, area);
        // A column the window shows in part at its first size shows its
        // caption in part.
        if (c >= g.FixedCols() && !screenWide_ && grid.isVisibleTo(grid.window())) {
          const int edge = top->viewport()->width();
          if (area.left() < edge && area.right() >= edge)
            Add(name + std::string(kAtTheEdge) + ", header (" + std::to_string(r) + "," +
                    std::to_string(c) + ")",
                text, area.right() + 1, edge);
        }
      }
    }
  }

  // The body cells as the window shows them when it opens: a text of one
  // line reads whole in its column (a number is drawn narrowed, never cut);
  // the widest cut text of a column stands for the column.
  void Cells(const std::string& name, GridView& grid) {
    const ui::Grid& g = *grid.grid();
    for (int c = g.FixedCols(); c < g.Cols(); ++c) {
      QString widest;
      for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        const QString cut = grid.CutText(r, c);
        if (cut.size() > widest.size()) widest = cut;
      }
      if (!widest.isEmpty())
        misfits_.push_back({name + " column " + std::to_string(c), widest, 1, 0});
    }
  }

  void Panels(const std::string& name, QStatusBar& bar) {
    if (QLayout* layout = bar.layout()) layout->activate();
    int i = 0;
    for (QLabel* l : bar.findChildren<QLabel*>(QStringLiteral("panel"))) {
      ++i;
      const QString text = l->text();
      if (l->isHidden() || text.trimmed().isEmpty()) continue;
      const std::string where = name + " panel " + std::to_string(i);
      QString plain = text;
      plain.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
      const QFontMetrics fm(l->font());
      Add(where, plain, fm.horizontalAdvance(plain), l->contentsRect().width());
      Add(where + " (in the bar)", plain, l->geometry().right() + 1, bar.width());
    }
  }

  FormView& view_;
  ui::Form& form_;
  bool screenWide_;
  std::vector<Misfit> misfits_;
};

// The shipped library and examples in a folder of the test's own.
class CaptionsFit : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QFontDatabase::hasFamily(QStringLiteral("Noto Sans Mono CJK SC")))
      GTEST_SKIP() << "the CJK fonts the windows are measured with are not installed";
    root = fs::temp_directory_path() / ("qelmo_captions_" + std::to_string(std::random_device{}()));
    home = root / "home";
    fs::create_directories(home);
    for (const char* folder : {"sysdata", "示例文件夹"})
      fs::copy(fs::path(QELMO_BUILT_HOME) / folder, home / folder, fs::copy_options::recursive);
    app = std::make_unique<App>(host);
    app->Libraries().SetFolder(home);
    main().Settings = platform::SettingsStore(root / "config");
  }
  void TearDown() override {
    views.clear();
    owned.clear();
    app.reset();
    QApplication::processEvents();
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  frmzhuct& main() { return app->Frmzhuct(); }

  // The main window with the example budget open and a quota row current.
  void OpenExample(const char* file) {
    main().CommandLine = (home / "示例文件夹" / file).string();
    host.Show(main());
    ui::Grid& sheet = app->MainSheet();
    for (int r = 1; r < sheet.Rows(); ++r) {
      if (vb::Val(sheet.TextMatrix(r, MainSheet::QuotaNo)) <= 10000) continue;
      sheet.SetRowCol(r, MainSheet::Name);
      app->pub.CurrentRow = static_cast<int16_t>(r);
      break;
    }
  }

  // Shows `form` at its designed size and measures it; `label` names it in
  // the failures.
  void Check(ui::Form& form, const std::string& label = {}) {
    const std::string name = label.empty() ? form.Name() : label;
    SCOPED_TRACE(name);
    host.Show(form);
    ASSERT_TRUE(form.IsLoaded());
    views.push_back(std::make_unique<FormView>(form));
    QApplication::processEvents();
    CheckWindow(name, form, *views.back()->window());
    CheckMenuBar(name, form, views.back()->MenuBarWidget());
    QWidget& win = *views.back()->window();
    const bool screenWide =
        form.WindowState() == 2 ||
        (win.screen() && ToPixels(form.Width()) >= win.screen()->size().width() - 1);
    std::vector<Misfit> misfits = Measurer(*views.back(), form, screenWide).Run();
    // The grids of the other pages as the window, still at its first size,
    // shows them when their tab is clicked.
    for (ui::Control* c : form.Controls()) {
      if (c->kind() != ui::Kind::TabStrip || !c->Visible()) continue;
      auto& strip = static_cast<ui::TabStrip&>(*c);
      const int first = strip.Tab();
      for (int i = 0; i < strip.Tabs(); ++i) {
        if (i == first || !strip.TabVisible(i) || !strip.TabEnabled(i)) continue;
        strip.ClickTab(i);
        QApplication::processEvents();
        for (Misfit& m : Measurer(*views.back(), form, screenWide).Run()) {
          const bool known = std::any_of(misfits.begin(), misfits.end(), [&](const Misfit& k) {
            return k.where == m.where && k.text == m.text;
          });
          if (!known) misfits.push_back(std::move(m));
        }
      }
      strip.ClickTab(first);
      QApplication::processEvents();
    }
    for (const Misfit& m : misfits) {
      if (Excepted(form.Name(), m)) continue;
      if (m.room == 0 && m.need == 1)  // a cell or option, cut or covered as drawn
        ADD_FAILURE() << name << " " << m.where << " \"" << m.text.toStdString()
                      << "\" does not read whole";
      else
        ADD_FAILURE() << name << " " << m.where << " \"" << m.text.toStdString() << "\" needs "
                      << m.need << " px, has " << m.room;
    }
    for (const std::string& e : host.ScriptErrors()) ADD_FAILURE() << name << ": " << e;
    host.ClearRecords();
  }
  // The window shows with the frame, caption and first place its form asks for.
  static void CheckWindow(const std::string& name, ui::Form& form, QWidget& win) {
    if (!form.Caption().empty()) {
      EXPECT_EQ(win.windowTitle().toStdString(), form.Caption()) << name;
      // The window manager draws the caption in the title bar, beside the
      // window's icon and its buttons; many draw all three buttons whatever
      // the window asks for. The caption reads whole in what is left.
      if (form.BorderStyle() != 0) {
        const int width = form.WindowState() == 2 && win.screen()
                              ? win.screen()->availableGeometry().width()
                              : ToPixels(form.Width());
        const int need = TitleBarNeeds(win.windowTitle());
        if (need > width && !Excepted(form.Name(), {"title bar", {}, need, width}))
          ADD_FAILURE() << name << " title bar \"" << form.Caption() << "\" needs " << need
                        << " px, has " << width;
      }
    }
    const int border = form.BorderStyle();
    EXPECT_EQ(win.windowFlags().testFlag(Qt::FramelessWindowHint), border == 0) << name;
    EXPECT_EQ(win.windowType() == Qt::Tool, border == 4 || border == 5) << name;
    const bool sizable = border == 2 || border == 5;
    if (form.WindowState() != 2) {
      EXPECT_EQ(win.minimumSize() == win.maximumSize(), !sizable) << name;
    }
    if (form.StartUpPosition() == 2 && form.WindowState() == 0 && win.screen()) {
      const QPoint off = win.frameGeometry().center() - win.screen()->availableGeometry().center();
      EXPECT_LE(off.manhattanLength(), 2)
          << name << " is not centred on the screen: " << win.frameGeometry().x() << ","
          << win.frameGeometry().y() << " " << win.frameGeometry().width() << "x"
          << win.frameGeometry().height() << " on " << win.screen()->availableGeometry().width()
          << "x" << win.screen()->availableGeometry().height();
    }
  }
  // The menu bar shows the form's shown top menus, in order; a menu the form
  // keeps hidden for use as a pop-up has no place in it.
  static void CheckMenuBar(const std::string& name, ui::Form& form, QMenuBar* bar) {
    QStringList shown, wanted;
    if (bar && bar->isVisible())
      for (QAction* a : bar->actions())
        if (a->isVisible()) shown << a->text();
    for (ui::Menu* top : ui::MenuBar(form))
      if (top->Visible()) wanted << QString::fromStdString(top->Caption());
    EXPECT_EQ(shown.join(u'|').toStdString(), wanted.join(u'|').toStdString()) << name;
  }
  template <class F, class... Args>
  F& Make(Args&&... args) {
    auto form = std::make_unique<F>(std::forward<Args>(args)...);
    F& f = *form;
    owned.push_back(std::move(form));
    return f;
  }

  fs::path root, home;
  ui::ScriptedHost host;
  std::unique_ptr<App> app;
  std::vector<std::unique_ptr<FormView>> views;
  std::vector<std::unique_ptr<ui::Form>> owned;
};

// The faces the windows were designed with draw with the design's widths:
// an ideograph one em, a digit or a Latin letter half of it.
TEST_F(CaptionsFit, TheDesignedFacesKeepTheirWidths) {
  for (const char* face : {"宋体", "新宋体", "SimSun", "黑体"}) {
    for (double size : {9.0, 10.5, 12.0}) {
      SCOPED_TRACE(std::string(face) + " " + std::to_string(size));
      const QFont font = ToQFont(ui::Font{face, size});
      const QFontMetrics fm(font);
      const int em = fm.horizontalAdvance(QStringLiteral("中"));
      EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("0")) * 2, em);
      EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("m")) * 2, em);
      EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("第100章")), 2 * em + 3 * (em / 2));
    }
  }
  // The designed name survives a round trip through a font dialog; other
  // faces stay themselves.
  EXPECT_EQ(FromQFont(ToQFont(ui::Font{"宋体", 9})).Name, "宋体");
  EXPECT_EQ(ToQFont(ui::Font{"DejaVu Sans", 9}).family(), QStringLiteral("DejaVu Sans"));
}

// Every character a person may type into a name draws from some installed
// face, none as an empty box: the common ideographs, full-width signs and
// the rare ideographs beyond the basic plane (names of places and people).
TEST_F(CaptionsFit, EveryIdeographHasAFaceThatDrawsIt) {
  const struct {
    const char* what;
    const char* text;
  } cases[] = {
      {"common", "混凝土砂浆钢筋"},
      {"full-width signs", "㎡㎥～±×÷①Φ"},
      {"beyond the basic plane", "\U00020000\U0002A6A5\U00020BB7\U0002B740"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    QTextLayout layout(QString::fromUtf8(k.text), ToQFont(ui::Font{"宋体", 9}));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int glyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
      for (quint32 index : run.glyphIndexes()) {
        EXPECT_NE(index, 0u) << run.rawFont().familyName().toStdString();
        ++glyphs;
      }
    }
    EXPECT_EQ(glyphs, QString::fromUtf8(k.text).toUcs4().size());
  }
}

TEST_F(CaptionsFit, EveryWindowOfQelmo) {
  OpenExample("示例预算.qel");
  Check(main(), "frmzhuct (budget)");
  App& a = *app;
  const std::vector<std::function<ui::Form&()>> windows = {
      [&]() -> ui::Form& { return a.Frmqdct(); },
      [&]() -> ui::Form& { return a.Frmszkl(); },
      [&]() -> ui::Form& { return a.Frmsrkl(); },
      [&]() -> ui::Form& { return a.Frmcolor(); },
      [&]() -> ui::Form& { return a.Frmjsq(); },
      [&]() -> ui::Form& { return a.Frmzdyjss(); },
      [&]() -> ui::Form& { return a.Frmbglsx(); },
      [&]() -> ui::Form& { return a.Frmdygsz(); },
      [&]() -> ui::Form& { return a.Frmcrtsfh(); },
      [&]() -> ui::Form& { return a.Frmsuom(); },
      [&]() -> ui::Form& { return a.FrmAbout(); },
      [&]() -> ui::Form& { return a.Frmgcxm(); },
      [&]() -> ui::Form& { return a.Frmbcde(); },
      [&]() -> ui::Form& { return a.Frmysdj(); },
      [&]() -> ui::Form& { return a.Frmphbzc(); },
      [&]() -> ui::Form& { return a.Frmylccsy(); },
      [&]() -> ui::Form& { return a.Frmfsd(); },
      [&]() -> ui::Form& { return a.Frmrgysdj(); },
      [&]() -> ui::Form& { return a.Frmrgdj(); },
      [&]() -> ui::Form& { return a.Frmfljs(); },
      [&]() -> ui::Form& { return a.Frmfxqf(); },
      [&]() -> ui::Form& { return a.Frmgclbhf(); },
      [&]() -> ui::Form& { return a.Frmgczy(); },
      [&]() -> ui::Form& { return a.Frmbxf(); },
      [&]() -> ui::Form& { return a.Frmdjcsl(); },
      [&]() -> ui::Form& { return a.Frmqtfy(); },
      [&]() -> ui::Form& { return a.Frmcdjsxx(); },
      [&]() -> ui::Form& { return a.Frmdkdemk(); },
      [&]() -> ui::Form& { return a.Frmbjdemk(); },
      [&]() -> ui::Form& { return a.Frmdkxmmk(); },
      [&]() -> ui::Form& { return a.Frmxmjm(); },
      [&]() -> ui::Form& { return a.Frmgclqd(); },
      [&]() -> ui::Form& { return a.Frmxmtj(); },
      [&]() -> ui::Form& { return a.NewFrmFlexNote(); },
      [&]() -> ui::Form& { return Make<frmcldjjs>(a); },
      [&]() -> ui::Form& { return Make<frmfenxq>(a); },
      [&]() -> ui::Form& { return Make<frmfcxm>(a); },
      [&]() -> ui::Form& { return Make<frmzjtz>(a); },
      [&]() -> ui::Form& { return Make<frmbjjd>(a); },
      [&]() -> ui::Form& { return Make<frmdezntz>(a); },
  };
  for (const auto& open : windows) Check(open());
  frmdetz& adjustment = Make<frmdetz>(a);
  Check(adjustment);
  Check(Make<frmdehm>(a, adjustment));
}

// The report window as each paper lays it out, and its preview.
TEST_F(CaptionsFit, TheReportWindowOnA4AndA3) {
  OpenExample("示例预算.qel");
  for (int paper : {14, 15}) {
    frmdywj& w = app->NewFrmdywj();
    host.Load(w);
    (paper == 14 ? w.Option14 : w.Option15).SetValue(true);
    Check(w, paper == 14 ? "frmdywj (A4)" : "frmdywj (A3)");
  }
  Check(app->NewFrmdyyl());
}

// The report window with each bill report's own options shown.
TEST_F(CaptionsFit, TheReportWindowWithTheBillsOptions) {
  OpenExample("示例清单.qel");
  for (const char* report : {"附01  工程量清单", "附02  工程项目总价表"}) {
    frmdywj& w = app->NewFrmdywj();
    host.Load(w);
    w.Combo11.SetText(report);
    w.Combo11_Click();
    ASSERT_TRUE(w.Check12.Visible()) << report;
    Check(w, std::string("frmdywj ") + report);
  }
}

TEST_F(CaptionsFit, EveryWindowOfDorvek) {
  frmdorvek& dorvek = Make<frmdorvek>(host, home);
  Check(dorvek);
  for (int page = 0; page < 3; ++page) {
    dorvek.SSTab1.ClickTab(page);
    dorvek.subdkwj();
  }
  Check(Make<frmgljsj>(dorvek));
  Check(Make<frmdezhc>(dorvek));
  Check(Make<frmdexg>(dorvek));
}

}  // namespace
}  // namespace gui

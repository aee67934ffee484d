#include "built_shapes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <stdexcept>

#include "analysis/frmzjtz.h"
#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "dialog_script.h"
#include "gui/convert.h"
#include "gui/form_view.h"
#include "gui/grid_model.h"
#include "gui/grid_view.h"
#include "gui/qt_host.h"
#include "items/frmbxf.h"
#include "items/frmfljs.h"
#include "items/frmfxqf.h"
#include "items/frmgclqd.h"
#include "items/frmgczy.h"
#include "items/frmqtfy.h"
#include "items/frmxmjm.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/frmdkxmmk.h"
#include "project/protected_rows.h"
#include "quota/frmdetz.h"
#include "quota/frmdkdemk.h"
#include "quota/frmgcxm.h"
#include "quota/library_cache.h"
#include "shell/frmzdyjss.h"

namespace built {

namespace Sheet = MainSheet;
using gui::FormView;
using gui::GridView;

namespace {

std::string Trimmed(const std::string& s) {
  return vb::Trim(s);
}

void Process() {
  QApplication::processEvents();
}

}  // namespace

Person::Person(gui::QtHost& host, gui::DialogScript& dialogs, App& app, FormView& main)
    : host_(host), dialogs_(dialogs), app_(app), view_(main) {
  sheet_ = view_.GridOf(app_.Frmzhuct().VSFlexGrid1);
  if (!sheet_) Fault("the main window has no sheet");
  // The questions a command asks are answered 是 (or 确定) and read after it.
  dialogs_.OtherMessages({ui::MsgAnswer::Yes, ui::MsgAnswer::OK});
  heard_ = dialogs_.Seen().size();
}

void Person::Heard(const std::vector<std::string>& expected) {
  const auto& seen = dialogs_.Seen();
  for (size_t i = heard_; i < seen.size(); ++i) {
    if (seen[i].kind != gui::DialogRequest::Kind::Message) continue;
    bool known = false;
    for (const std::string& e : expected)
      known = known || seen[i].text.find(e) != std::string::npos;
    if (!known) Fault("the window said \"" + seen[i].text + "\"");
  }
  heard_ = seen.size();
}

ui::Grid& Person::Sheet() {
  return app_.MainSheet();
}

frmzhuct& Person::main() {
  return app_.Frmzhuct();
}

void Person::Fault(const std::string& what) {
  faults.push_back((log.empty() ? std::string() : log.back() + ": ") + what);
}

void Person::Say(const std::string& step) {
  log.push_back(step);
}

// ---- rows ----

int Person::Row(const std::string& name, int from) {
  for (int r = std::max(1, from); r < Sheet().Rows(); ++r)
    if (Trimmed(Sheet().TextMatrix(r, Sheet::Name)) == name) return r;
  return 0;
}

int Person::RowOfId(long id) {
  for (int r = 1; r < Sheet().Rows(); ++r)
    if (preset::RowIdValue(Sheet().TextMatrix(r, Sheet::RowId)) == id) return r;
  return 0;
}

int Person::QuotaRow(const std::string& number) {
  for (int r = 1; r < Sheet().Rows(); ++r)
    if (Trimmed(Sheet().TextMatrix(r, Sheet::QuotaNo)) == number) return r;
  return 0;
}

std::vector<int> Person::QuotaRows() {
  std::vector<int> rows;
  for (int r = 1; r < Sheet().Rows(); ++r)
    if (vb::Val(Sheet().TextMatrix(r, Sheet::QuotaNo)) > 10000) rows.push_back(r);
  return rows;
}

std::vector<long> Person::RowIds() {
  std::vector<long> ids;
  for (int r = 1; r < Sheet().Rows(); ++r)
    ids.push_back(preset::RowIdValue(Sheet().TextMatrix(r, Sheet::RowId)));
  return ids;
}

int Person::NewRow(const std::vector<long>& before) {
  if (Sheet().Rows() != static_cast<int>(before.size()) + 2) return 0;
  for (int r = 1; r < Sheet().Rows(); ++r)
    if (std::find(before.begin(), before.end(),
                  preset::RowIdValue(Sheet().TextMatrix(r, Sheet::RowId))) == before.end())
      return r;
  return 0;
}

// ---- hands ----

void Person::Click(int r, int c, Qt::KeyboardModifiers mods) {
  if (!sheet_) return;
  r = std::clamp(r, 1, Sheet().Rows() - 1);
  gui::GridModel* m = sheet_->gridModel();
  const QModelIndex idx = m->index(m->TableRow(r), m->TableCol(c));
  sheet_->scrollTo(idx);
  QTest::mouseClick(sheet_->viewport(), Qt::LeftButton, mods, sheet_->visualRect(idx).center());
  Process();
  if (Sheet().Row() != r || Sheet().Col() != c)
    Fault("a click on row " + std::to_string(r) + " col " + std::to_string(c) +
          " did not reach it");
}

void Person::Key(Qt::Key key, Qt::KeyboardModifiers mods) {
  if (!sheet_) return;
  QWidget* target =
      sheet_->Editor()->isVisible() ? static_cast<QWidget*>(sheet_->Editor()) : sheet_;
  QTest::keyClick(target, key, mods);
  Process();
}

void Person::Type(const std::string& text) {
  if (!sheet_) return;
  for (const QChar ch : gui::Q(text)) {
    QWidget* target =
        sheet_->Editor()->isVisible() ? static_cast<QWidget*>(sheet_->Editor()) : sheet_;
    if (ch.unicode() < 128) {
      QTest::keyClicks(target, QString(ch));
    } else {
      // Chinese arrives as the characters the keyboard's input gives.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(target, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(target, &release);
    }
  }
  Process();
}

void Person::TypeIn(int r, int c, const std::string& text) {
  Click(r, c);
  Type(text);
  Key(Qt::Key_Return);
}

void Person::Enter(int r, int c, const std::string& text) {
  Say("type '" + text + "' in row " + std::to_string(r) + " [" +
      Trimmed(Sheet().TextMatrix(r, Sheet::Name)) + "] column " + std::to_string(c));
  TypeIn(r, c, text);
  Heard();
}

void Person::Menu(ui::Menu& entry) {
  QAction* a = view_.ActionOf(entry);
  if (!a) return Fault("no menu entry " + entry.Name());
  if (!a->isEnabled()) return Fault("the menu entry " + gui::S(a->text()) + " is disabled");
  a->trigger();
  Process();
}

void Person::Button(const std::string& key) {
  for (ui::Toolbar* bar : {&main().Toolbar1, &main().Toolbar2})
    for (int i = 1; i <= bar->ButtonCount(); ++i)
      if (bar->Buttons(i).Key() == key) {
        QAction* a = view_.ActionOf(bar->Buttons(i));
        if (!a) return Fault("no toolbar button " + key);
        a->trigger();
        Process();
        return;
      }
  Fault("no toolbar button " + key);
}

// ---- the dialogs' widgets ----

namespace {

void Press(FormView& v, const ui::Control& button) {
  if (auto* b = qobject_cast<QAbstractButton*>(v.WidgetOf(button))) {
    QTest::mouseClick(b, Qt::LeftButton);
    Process();
  } else {
    ADD_FAILURE() << "no button " << button.Name();
  }
}

void TypeBox(FormView& v, const ui::Control& box, const std::string& text) {
  auto* edit = qobject_cast<QLineEdit*>(v.WidgetOf(box));
  if (!edit) return (void)(ADD_FAILURE() << "no text box " << box.Name());
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  for (QChar ch : gui::Q(text)) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(edit, &press);
  }
  Process();
}

bool Choose(FormView& v, const ui::Control& box, const std::string& holding) {
  auto* combo = qobject_cast<QComboBox*>(v.WidgetOf(box));
  if (!combo) return false;
  for (int i = 0; i < combo->count(); ++i)
    if (gui::S(combo->itemText(i)).find(holding) != std::string::npos) {
      combo->setCurrentIndex(i);
      emit combo->activated(i);
      Process();
      return true;
    }
  return false;
}

void ClickTab(FormView& v, const ui::Control& tabs, int i) {
  QWidget* w = v.WidgetOf(tabs);
  auto* bar = w ? w->findChild<QTabBar*>() : nullptr;
  if (!bar) return (void)(ADD_FAILURE() << "no tabs " << tabs.Name());
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
  Process();
}

QListWidget* ListOf(FormView& v, const ui::Control& list) {
  return qobject_cast<QListWidget*>(v.WidgetOf(list));
}

void ClickItem(QListWidget* list, int i, bool twice) {
  list->scrollToItem(list->item(i));
  const QPoint at = list->visualItemRect(list->item(i)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  Process();
}

// The first entry of `list` whose text holds `text`; -1 when none.
int ItemHolding(QListWidget* list, const std::string& text) {
  for (int i = 0; list && i < list->count(); ++i)
    if (gui::S(list->item(i)->text()).find(text) != std::string::npos) return i;
  return -1;
}

QPoint CellCentre(GridView* grid, int r, int c) {
  gui::GridModel* m = grid->gridModel();
  const QModelIndex idx = m->index(m->TableRow(r), m->TableCol(c));
  grid->scrollTo(idx);
  return grid->visualRect(idx).center();
}

// Types into a cell of a dialog's grid and ends with Enter.
void TypeCell(GridView* grid, int r, int c, const std::string& text) {
  if (!grid) return (void)(ADD_FAILURE() << "no grid");
  const QPoint at = CellCentre(grid, r, c);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
  Process();
  if (!grid->Editor()->isVisible()) grid->OpenEditor();
  Process();
  if (!grid->Editor()->isVisible()) return (void)(ADD_FAILURE() << "no editor in the grid");
  grid->Editor()->selectAll();
  bool ascii = true;
  for (QChar ch : gui::Q(text)) ascii = ascii && ch.unicode() < 128;
  if (ascii)
    QTest::keyClicks(grid->Editor(), gui::Q(text));
  else
    grid->Editor()->insert(gui::Q(text));
  QTest::keyClick(grid->Editor(), Qt::Key_Return);
  Process();
  // The first Enter may only close a list of choices.
  if (grid->Editor()->isVisible()) QTest::keyClick(grid->Editor(), Qt::Key_Return);
  Process();
}

}  // namespace

// ---- commands ----

void Person::New(int kind) {
  Say("新建 " + std::string(kind == 1 ? "预算" : kind == 3 ? "清单" : "自由表"));
  const int index = kind == 88 ? 4 : kind;
  if (!main().Menuxjwj.Exists(index)) return Fault("no 新建 entry");
  ui::Menu* entry = &main().Menuxjwj[index];
  if (app_.pub.ProjectModified == 1)
    dialogs_.Message("本项目已改变，是否保存文件？", ui::MsgAnswer::No);
  Menu(*entry);
  dialogs_.Verify();
  Heard({"本项目已改变"});
  if (app_.pub.ProjectKind != (kind == 88 ? 3 : kind) ||
      (kind == 88) != (app_.pub.ProjectSubKind == 88))
    Fault("新建 made no project of that kind");
}

int Person::AddQuota(int r, const std::string& number, const std::string& quantity) {
  Say("F8 below row " + std::to_string(r) + " [" + Trimmed(Sheet().TextMatrix(r, Sheet::Name)) +
      "], quota " + number + " × " + quantity);
  const std::vector<long> before = RowIds();
  Click(r, Sheet::Name);
  Menu(main().crx);  // 编辑→插入行 (F8)
  const int at = NewRow(before);
  if (at == 0) {
    Fault("F8 inserted no row");
    return 0;
  }
  TypeIn(at, Sheet::QuotaNo, number);
  if (Trimmed(Sheet().TextMatrix(at, Sheet::QuotaNo)) != number) {
    Fault("the sheet did not take quota " + number);
    return 0;
  }
  TypeIn(at, Sheet::Quantity, quantity);
  Heard();
  return at;
}

void Person::ProjectItems(int r, const std::vector<std::string>& entries) {
  std::string names;
  for (const std::string& e : entries) names += " " + e;
  Say("项目 on row " + std::to_string(r) + ":" + names);
  Click(r, Sheet::Name);
  const int rows = Sheet().Rows();
  dialogs_.Modal<frmxmjm>("frmxmjm", [&](frmxmjm& f, FormView& v) {
    QWidget* w = v.WidgetOf(f.TreeView1);
    auto* tree = qobject_cast<QTreeWidget*>(w);
    if (!tree && w) tree = w->findChild<QTreeWidget*>();
    if (!tree) return Fault("the picker shows no tree");
    // " 1010000 土地平整": the name after the number.
    const auto find = [&](const std::string& e) -> QTreeWidgetItem* {
      for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const std::string t = Trimmed(gui::S((*it)->text(0)));
        const size_t blank = t.find(' ');
        const std::string name = blank == std::string::npos ? t : t.substr(blank + 1);
        if (name == e || name.starts_with(e + ",")) return *it;
      }
      return nullptr;
    };
    for (const std::string& e : entries) {
      QTreeWidgetItem* item = find(e);
      if (!item) {
        Fault("the picker has no entry " + e);
        continue;
      }
      // Scrolling to it opens its parents, and the tree is laid out anew.
      tree->scrollToItem(item);
      Process();
      item = find(e);
      const QRect at = tree->visualItemRect(item);
      // The tick box stands before the text.
      QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                        QPoint(at.left() + 10, at.center().y()));
      Process();
      item = find(e);
      if (!item || item->checkState(0) != Qt::Checked) Fault("the click left " + e + " unticked");
    }
    Process();
    Press(v, f.Command3);
    if (f.List2.ListCount() < static_cast<int>(entries.size())) Fault("添加 took too few entries");
    Press(v, f.Command1);
  });
  Button("tjx");
  dialogs_.Verify();
  Heard();
  if (Sheet().Rows() <= rows) Fault("the picker added no rows");
}

void Person::BillItems(int r, const std::string& chapter, const std::vector<std::string>& entries) {
  std::string names;
  for (const std::string& e : entries) names += " " + e;
  Say("清单 on row " + std::to_string(r) + ", " + chapter + ":" + names);
  Click(r, Sheet::Name);
  const int rows = Sheet().Rows();
  dialogs_.Modal<frmgclqd>("frmgclqd", [&](frmgclqd& f, FormView& v) {
    if (!Choose(v, f.Combo1, chapter)) Fault("the template has no chapter " + chapter);
    QListWidget* list = ListOf(v, f.List1);
    for (const std::string& e : entries) {
      const int i = ItemHolding(list, e);
      if (i < 0) {
        Fault("the template has no entry " + e);
        continue;
      }
      ClickItem(list, i, true);
    }
    if (f.List2.ListCount() < static_cast<int>(entries.size()))
      Fault("the template took too few entries");
    Press(v, f.Command1);
  });
  Button("tjx");
  dialogs_.Verify();
  Heard();
  if (Sheet().Rows() <= rows) Fault("the template added no rows");
}

void Person::ImportBill(int format) {
  const std::string file = format == 1 ? "示例清单格式1.txt" : "示例清单格式2.txt";
  Say("清单导入 " + file);
  const std::filesystem::path path =
      app_.Libraries().Folder() / "示例文件夹" / std::filesystem::u8path(file);
  dialogs_.OpenFile(path.string());
  // 格式2 replaces the bill: a changed one is not saved first.
  if (format == 2 && app_.pub.ProjectModified == 1)
    dialogs_.Message("本项目已改变，是否保存文件？", ui::MsgAnswer::No);
  Menu(format == 1 ? main().menuqdgs1 : main().menuqdgs2);
  dialogs_.Verify();
  Heard({"请问现在开始导入工程量清单，确定吗？", "请问在当前的工程项目中导入清单吗？",
         "本项目已改变，是否保存文件？"});
}

void Person::Insurance(int r, const std::string& rate, const std::string& sum,
                       const std::string& rate2) {
  Say("其它费用设置 on row " + std::to_string(r) + " [" +
      Trimmed(Sheet().TextMatrix(r, Sheet::Name)) + "]: 一切险 " + rate + "‰, 第三方 " + sum +
      " × " + rate2 + "‰");
  Click(r, Sheet::Name);
  bool shown = false;
  dialogs_.Modal<frmbxf>("frmbxf", [&](frmbxf& f, FormView& v) {
    shown = true;
    TypeBox(v, f.Text1, rate);
    TypeBox(v, f.Text2, sum);
    TypeBox(v, f.Text3, rate2);
    Press(v, f.Command1);
  });
  Menu(main().cdqtfysz);  // 定额→其它费用设置 (Ctrl+H)
  dialogs_.Verify();
  Heard();
  if (!shown) Fault("其它费用设置 opened no insurance window");
}

void Person::QuotaModule(int r) {
  Say("定额模块 on row " + std::to_string(r));
  Click(r, Sheet::Name);
  const int rows = Sheet().Rows();
  dialogs_.Modal<frmdkdemk>("frmdkdemk", [&](frmdkdemk& f, FormView& v) {
    if (f.grid().Rows() < 2) return Fault("the module window lists no quotas");
    for (int i = 1; i < f.grid().Rows(); ++i)
      if (f.grid().CellChecked(i, frmdkdemk::Tick) != ui::CellCheck::Checked) {
        GridView* g = v.GridOf(f.VSFlexGrid1);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, CellCentre(g, i, frmdkdemk::Tick));
        Process();
      }
    Press(v, f.Command1);
  });
  Menu(main().demk);
  dialogs_.Verify();
  Heard();
  if (Sheet().Rows() <= rows) Fault("the module inserted no rows");
}

void Person::BrowseQuota(int r, const std::string& library, const std::string& words,
                         const std::string& number, const std::string& quantity) {
  Say("添加定额 on row " + std::to_string(r) + ": " + library + " '" + words + "' → " + number +
      " × " + quantity);
  Click(r, Sheet::Name);
  const std::vector<long> before = RowIds();
  dialogs_.Modal<frmgcxm>("frmgcxm", [&](frmgcxm& b, FormView& v) {
    if (!Choose(v, b.Combo1, library)) return Fault("the browser has no library " + library);
    auto* search = qobject_cast<QLineEdit*>(v.WidgetOf(b.Text3));
    if (!search) return Fault("the browser has no search box");
    search->clear();
    for (QChar ch : gui::Q(words)) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(search, &press);
    }
    Press(v, b.Command4);
    QListWidget* list = ListOf(v, b.List2);
    const int i = ItemHolding(list, number);
    if (i < 0) return Fault("the search lists no quota " + number);
    ClickItem(list, i, true);
    Press(v, b.Command1);
  });
  Menu(main().cdtjxm);
  dialogs_.Verify();
  Heard();
  const int at = NewRow(before);
  if (at == 0) return Fault("the browser inserted no row");
  if (Trimmed(Sheet().TextMatrix(at, Sheet::QuotaNo)) != number)
    return Fault("the new row holds quota " + Sheet().TextMatrix(at, Sheet::QuotaNo));
  TypeIn(at, Sheet::Quantity, quantity);
  Heard();
}

void Person::AdjustQuota(int r, const std::string& auxiliary, const std::string& factor,
                         const std::string& labour, const std::string& material,
                         const std::string& machine) {
  Say("定额调整 on row " + std::to_string(r) + " [" +
      Trimmed(Sheet().TextMatrix(r, Sheet::QuotaNo)) + "]: 辅助 " + auxiliary + " × " + factor +
      ", 工 " + labour + " 料 " + material + " 机 " + machine);
  Click(r, Sheet::Name);
  bool shown = false;
  dialogs_.Modal<frmdetz>("frmdetz", [&](frmdetz& d, FormView& v) {
    shown = true;
    if (!auxiliary.empty()) {
      ClickTab(v, d.SSTab1, 0);
      TypeBox(v, d.Text2, auxiliary);
      TypeBox(v, d.Text3, factor);
    }
    ClickTab(v, d.SSTab1, 1);
    if (!labour.empty()) TypeBox(v, d.Text9, labour);
    if (!material.empty()) TypeBox(v, d.Text10, material);
    if (!machine.empty()) TypeBox(v, d.Text11, machine);
    Press(v, d.Command1);
  });
  Menu(main().cddetz);  // 定额→定额调整 (Ctrl+Q)
  dialogs_.Verify();
  Heard();
  if (!shown) Fault("定额调整 opened no adjustment window");
  if (Trimmed(Sheet().TextMatrix(r, Sheet::AdjustState)).empty())
    Fault("the row shows no adjustment");
}

void Person::UnpricedMaterial(int r, const std::string& name, const std::string& unit,
                              const std::string& quantity, const std::string& price) {
  Say("定额调整 材料设备费 on row " + std::to_string(r) + ": " + name + " " + quantity + " " +
      unit + " × " + price);
  Click(r, Sheet::Name);
  dialogs_.Modal<frmdetz>("frmdetz", [&](frmdetz& d, FormView& v) {
    ClickTab(v, d.SSTab1, 3);
    Press(v, d.Option1);
    GridView* g = v.GridOf(d.VSFlexGrid3);
    TypeCell(g, 1, 1, name);
    TypeCell(g, 1, 2, unit);
    TypeCell(g, 1, 3, quantity);
    TypeCell(g, 1, 4, price);
    Press(v, d.Command1);
  });
  Menu(main().cddetz);  // 定额→定额调整 (Ctrl+Q)
  dialogs_.Verify();
  Heard();
  if (Trimmed(Sheet().TextMatrix(r, Sheet::Equipment)).empty()) Fault("the row holds no material");
}

void Person::TotalAdjust(const std::string& price, const std::string& rate, bool restore) {
  Say("总价调整: 单价 × " + price + ", 费率 × " + rate + (restore ? ", 恢复" : ""));
  dialogs_.Modal<frmzjtz>("frmzjtz", [&](frmzjtz& w, FormView& v) {
    TypeBox(v, w.Text1, price);
    TypeBox(v, w.Text2, rate);
    Press(v, w.Command1);
    if (restore) Press(v, w.Command2);
    Press(v, w.Command3);
  });
  Menu(main().menuzjtz);
  dialogs_.Verify();
  // Every button of the window calculates the project.
  Heard({"未输入预算单价"});
}

void Person::SectionFactors(int r, const std::string& labour, const std::string& material,
                            const std::string& machine) {
  Say("总价调整 本节系数 on row " + std::to_string(r) + " [" +
      Trimmed(Sheet().TextMatrix(r, Sheet::Name)) + "]: " + labour + ", " + material + ", " +
      machine);
  Click(r, Sheet::Name);
  dialogs_.Modal<frmzjtz>("frmzjtz", [&](frmzjtz& w, FormView& v) {
    TypeBox(v, w.Text3, labour);
    TypeBox(v, w.Text4, material);
    TypeBox(v, w.Text5, machine);
    Press(v, w.Command4);
    Press(v, w.Command3);
  });
  Menu(main().menuzjtz);
  dialogs_.Verify();
  Heard({"未输入预算单价"});
  if (Trimmed(Sheet().TextMatrix(r, Sheet::QuotaQuantity)).empty())
    Fault("the row holds no multiplier");
}

void Person::FeeScheme(const std::string& scheme) {
  Say("费率计算: " + scheme);
  dialogs_.Modal<frmfljs>("frmfljs", [&](frmfljs& f, FormView& v) {
    if (!Choose(v, f.Combo2, scheme)) Fault("the fee window has no scheme " + scheme);
    Press(v, f.Command1);
  });
  Menu(main().fljs);
  dialogs_.Verify();
  Heard();
}

void Person::FeeEveryRow(const std::function<int(const std::string&)>& category) {
  Say("分项取费 on every quota row");
  Menu(main().fxqf);
  frmfxqf& f = app_.Frmfxqf();
  FormView* v = host_.ViewOf(f);
  if (!v) return Fault("分项取费 did not open");
  QListWidget* list = ListOf(*v, f.List1);
  if (!list) return Fault("分项取费 shows no list");
  for (int r : QuotaRows()) {
    const std::string number = Trimmed(Sheet().TextMatrix(r, Sheet::QuotaNo));
    const int c = category(number);
    if (c < 0 || c >= list->count()) {
      Fault("分项取费 lists no category " + std::to_string(c));
      continue;
    }
    Click(r, Sheet::Name);
    ClickItem(list, c, false);
    if (vb::Val(Sheet().TextMatrix(r, Sheet::FeeCategory)) != c)
      Fault("row " + std::to_string(r) + " [" + number + "] did not take category " +
            std::to_string(c));
  }
  QTest::keyClick(list, Qt::Key_Escape);
  Process();
  Heard();
}

void Person::AutoFees() {
  Say("自动取费");
  Menu(main().zdfxqf);
  Heard({"对没有设置项取费(Y)"});
}

void Person::Stage(const std::string& type, const std::string& factor) {
  Say("工程属性: " + type + ", 定额阶段系数 " + factor);
  dialogs_.Modal<frmgczy>("frmgczy", [&](frmgczy& f, FormView& v) {
    ClickTab(v, f.SSTab1, 1);
    GridView* g = v.GridOf(f.VSFlexGrid2);
    TypeCell(g, 1, 1, type);
    TypeCell(g, 4, 1, factor);
    Press(v, f.Command1);
  });
  Menu(main().cdgczy);
  dialogs_.Verify();
  Heard();
  if (app_.pub.InvestmentType != type) Fault("the project's type is " + app_.pub.InvestmentType);
}

void Person::Formula(const std::vector<int>& bases) {
  Say("自定义计算式");
  dialogs_.Modal<frmzdyjss>("frmzdyjss", [&](frmzdyjss& f, FormView& v) {
    Press(v, f.Option2);
    for (int n = 1; n <= 9 && n <= static_cast<int>(bases.size()); ++n)
      if (!Choose(v, f.Box(n), std::to_string(bases[static_cast<size_t>(n - 1)]) + "."))
        Fault("box " + std::to_string(n) + " has no entry " +
              std::to_string(bases[static_cast<size_t>(n - 1)]));
    Press(v, f.Command1);
  });
  // 工具→自定义计算式 is greyed in every project, by design: its handler
  // shows the dialog as an enabled entry would.
  main().menuzdyjss_Click();
  Process();
  dialogs_.Verify();
  Heard();
  if (app_.pub.FeeMethod != 8) Fault("the custom formula was not taken");
}

void Person::OtherCost(int r, const std::function<void(frmqtfy&, FormView&)>& steps) {
  Click(r, Sheet::Name);
  // A budget's other-cost window stays beside the sheet.
  Menu(main().cdqtfysz);  // 定额→其它费用设置 (Ctrl+H)
  frmqtfy& f = app_.Frmqtfy();
  FormView* v = f.IsLoaded() && f.IsShown() ? host_.ViewOf(f) : nullptr;
  if (!v) return Fault("其它费用设置 opened no other-cost window");
  steps(f, *v);
  Press(*v, f.Command1);
  if (f.IsLoaded() && f.IsShown()) Fault("确定 left the other-cost window open");
  Heard();
}

void Person::Bands(int r, const std::vector<Band>& bands) {
  std::string text;
  for (const Band& b : bands) text += " [" + b.lower + ", " + b.upper + ") " + b.rate + "%";
  Say("其它费用设置 on row " + std::to_string(r) + " [" +
      Trimmed(Sheet().TextMatrix(r, Sheet::Name)) + "]: 累进数" + text);
  OtherCost(r, [&](frmqtfy& f, FormView& v) {
    if (f.SSTab1.Tab() != 3) return Fault("the window shows no bands");
    GridView* g = v.GridOf(f.VSFlexGrid2);
    for (size_t i = 0; i < bands.size(); ++i) {
      const int br = static_cast<int>(i) + 1;
      TypeCell(g, br, 1, bands[i].lower);
      TypeCell(g, br, 3, bands[i].upper);
      TypeCell(g, br, 4, bands[i].rate);
    }
  });
  if (Trimmed(Sheet().TextMatrix(r, Sheet::AdjustNote)) != "累进制") Fault("the row is not banded");
}

void Person::OtherCostRate(int r, const std::string& rate) {
  Say("其它费用设置 on row " + std::to_string(r) + " [" +
      Trimmed(Sheet().TextMatrix(r, Sheet::Name)) + "]: 费率 " + rate + "%");
  OtherCost(r, [&](frmqtfy& f, FormView& v) {
    ClickTab(v, f.SSTab1, 0);
    Press(v, f.Option1);
    TypeBox(v, f.Text1, rate);
  });
}

void Person::TaskPane(const std::string& entry) {
  auto* tabs = view_.WidgetOf(main().SSTab1)->findChild<QTabBar*>();
  if (tabs && tabs->currentIndex() != 2) {
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    Process();
  }
  QWidget* w = view_.WidgetOf(main().TreeView3);
  auto* tree = qobject_cast<QTreeWidget*>(w);
  if (!tree && w) tree = w->findChild<QTreeWidget*>();
  if (!tree) return Fault("the task pane is not shown");
  const QList<QTreeWidgetItem*> items =
      tree->findItems(gui::Q(entry), Qt::MatchExactly | Qt::MatchRecursive);
  if (items.isEmpty()) return Fault("no task pane entry " + entry);
  tree->scrollToItem(items.front());
  Process();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                    tree->visualItemRect(items.front()).center());
  Process();
}

void Person::CopyFromProject(const std::string& example, const std::string& name, int r) {
  Say("打开项目模块 " + example + ": 复制 " + name + " below row " + std::to_string(r) + " [" +
      Trimmed(Sheet().TextMatrix(r, Sheet::Name)) + "]");
  const int rows = Sheet().Rows();
  TaskPane("打开项目模块");
  frmdkxmmk& f = app_.Frmdkxmmk();
  FormView* v = f.IsLoaded() && f.IsShown() ? host_.ViewOf(f) : nullptr;
  if (!v) return Fault("the task pane opened no project module window");
  dialogs_.OpenFile(
      (app_.Libraries().Folder() / "示例文件夹" / std::filesystem::u8path(example)).string());
  Press(*v, f.Command1);
  dialogs_.Verify();
  int at = 0;
  for (int i = 1; i < f.grid().Rows() && at == 0; ++i)
    if (Trimmed(f.grid().TextMatrix(i, 3)) == name) at = i;
  if (at == 0) {
    Press(*v, f.Command3);
    return Fault(example + " shows no row " + name);
  }
  GridView* g = v->GridOf(f.VSFlexGrid1);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, CellCentre(g, at, 3));
  Process();
  Click(r, Sheet::Name);
  Press(*v, f.Command2);
  Press(*v, f.Command3);
  Heard();
  if (Sheet().Rows() <= rows) Fault("复制 copied no rows");
}

void Person::Calculate() {
  Say("F5");
  Menu(main().gcjs);  // 工程→工程计算 (F5)
  // Resources without a price are costed at nothing when the person goes on.
  Heard({"未输入预算单价"});
}

void Person::Save(const std::filesystem::path& path) {
  Say("保存 " + path.filename().string());
  dialogs_.SaveFile(path.string());
  Menu(main().baoc);
  dialogs_.Verify();
  Heard();
  if (app_.pub.ProjectModified != 0) Fault("保存 left the project unsaved");
}

}  // namespace built

// ---- the shapes ----

namespace built {
namespace {

// What the reopened project shows, as the checks of a shape read it.
class Look {
 public:
  explicit Look(App& app) : g_(app.MainSheet()) {}
  int Row(const std::string& name) const {
    for (int r = 1; r < g_.Rows(); ++r)
      if (Trimmed(g_.TextMatrix(r, Sheet::Name)) == name) return r;
    return 0;
  }
  std::string Cell(int r, int c) const { return r > 0 ? Trimmed(g_.TextMatrix(r, c)) : ""; }
  double Number(int r, int c) const { return vb::Val(Cell(r, c)); }
  int Count(const std::function<bool(int)>& f) const {
    int n = 0;
    for (int r = 1; r < g_.Rows(); ++r) n += f(r) ? 1 : 0;
    return n;
  }
  bool Quota(int r) const { return vb::Val(g_.TextMatrix(r, Sheet::QuotaNo)) > 10000; }
  void Expect(bool ok, const std::string& what) {
    if (!ok) out.push_back(what);
  }
  // Every quota row costed.
  void QuotasCosted() {
    for (int r = 1; r < g_.Rows(); ++r)
      if (Quota(r))
        Expect(
            Number(r, Sheet::Amount) > 0 || Number(r, Sheet::Quantity) == 0,
            "quota row " + std::to_string(r) + " [" + Cell(r, Sheet::QuotaNo) + "] has no amount");
  }

  std::vector<std::string> out;

 private:
  const ui::Grid& g_;
};

void NewBudget(Person& p, const char* scheme = "一般地区") {
  p.New(1);
  p.FeeScheme(scheme);
}

void NewBill(Person& p) {
  p.New(3);
  p.FeeScheme("一般地区");
}

// 新建; 第一项 → 项目 → 土地平整, 表土剥离; 11002 × 100; 自动取费.
void ProjectButton(Person& p) {
  NewBudget(p);
  p.ProjectItems(p.RowOfId(82), {"土地平整", "表土剥离"});
  p.AddQuota(p.Row("表土剥离"), "11002", "100");
  p.AutoFees();
}

std::vector<std::string> IsProjectButton(App& app) {
  Look l(app);
  const int part = l.Row("土地平整");
  l.Expect(part > 0 && l.Cell(part, Sheet::PartNo) == "一", "no 土地平整 with 一 in 项号");
  const int section = l.Row("表土剥离");
  l.Expect(section > part && !l.Cell(section, Sheet::ItemNo).empty(), "no 表土剥离 with a 目号");
  l.Expect(l.Cell(section + 1, Sheet::QuotaNo) == "11002", "no 11002 below 表土剥离");
  l.Expect(l.Number(section + 1, Sheet::Amount) > 0, "11002 has no amount");
  return l.out;
}

// A bill of each chapter's template entries typed from nothing: items with
// quotas in 一 and 二, the insurance entries in 五 and the insurance window.
void BillFromNothing(Person& p) {
  NewBill(p);
  p.BillItems(p.RowOfId(20), "第一章", {"101 土方开挖", "(1) 一般土方开挖", "(3) 表土剥离"});
  p.Enter(p.Row("一般土方开挖"), Sheet::Quantity, "8600");
  p.AddQuota(p.Row("一般土方开挖"), "13002", "8600");
  p.Enter(p.Row("表土剥离"), Sheet::Quantity, "12600");
  p.AddQuota(p.Row("表土剥离"), "17003", "12600");
  p.BillItems(p.RowOfId(21), "第二章", {"201 水泵机组及安装", "(1) 离心泵"});
  p.Enter(p.Row("离心泵"), Sheet::Quantity, "2");
  p.AddQuota(p.Row("离心泵"), "70002", "2");
  p.BillItems(p.RowOfId(24), "第五章", {"501 ", "502 "});
  p.AutoFees();
  p.Insurance(p.Row("按合同条款规定，提供建筑工程一切险"), "4", "2000000", "3");
}

std::vector<std::string> IsBillWithInsurance(App& app, double thirdParty) {
  Look l(app);
  l.QuotasCosted();
  const int allRisk =
      l.Count([&](int r) { return vb::Val(l.Cell(r, Sheet::AdjustState)) == 8001; });
  const int third = l.Count([&](int r) { return vb::Val(l.Cell(r, Sheet::AdjustState)) == 8002; });
  l.Expect(allRisk >= 1 && third >= 1, "no row of each insurance");
  for (int r = 1; r < app.MainSheet().Rows(); ++r) {
    const double state = vb::Val(l.Cell(r, Sheet::AdjustState));
    if (state == 8001) l.Expect(l.Number(r, Sheet::Amount) > 0, "一切险 has no amount after F5");
    if (state == 8002)
      l.Expect(std::abs(l.Number(r, Sheet::Amount) - thirdParty) < 0.005,
               "第三方责任险 is " + l.Cell(r, Sheet::Amount) + " after F5, not the window's " +
                   vb::CStr(thirdParty));
  }
  return l.out;
}

// 清单导入 of the shipped samples: 格式2 rebuilds the bill, 格式1 adds
// items to its chapters; the insurance window on its insurance rows.
void ImportedBill(Person& p) {
  p.New(3);
  p.ImportBill(2);
  p.ImportBill(1);
  p.FeeScheme("一般地区");
  p.AutoFees();
  p.Insurance(p.Row("按合同条款规定提供建筑工程一切险"), "3", "1000000", "5");
}

// 定额模块: the shipped module's quotas below a 目 the 项目 button made, with
// their quantities typed.
void QuotaModule(Person& p) {
  NewBudget(p);
  p.ProjectItems(p.RowOfId(83), {"斗渠", "渠道土方"});
  p.QuotaModule(p.Row("渠道土方"));
  const char* quantities[] = {"1200", "800", "650"};
  int i = 0;
  for (int r : p.QuotaRows()) p.Enter(r, Sheet::Quantity, quantities[i++ % 3]);
  p.AutoFees();
}

std::vector<std::string> IsQuotaModule(App& app) {
  Look l(app);
  l.QuotasCosted();
  const int section = l.Row("渠道土方");
  for (const char* number : {"11001", "13002", "16002"}) {
    const int r =
        l.Count([&](int x) { return x > section && l.Cell(x, Sheet::QuotaNo) == number; });
    l.Expect(r == 1, std::string("no module quota ") + number + " below 渠道土方");
  }
  return l.out;
}

// A free table of two items, each over a quota.
void FreeTable(Person& p) {
  p.New(88);
  p.FeeScheme("一般地区");
  p.Enter(1, Sheet::ItemNo, "1.");
  p.Enter(1, Sheet::Name, "土方挖运");
  p.Enter(1, Sheet::Unit, "m3");
  p.Enter(1, Sheet::Quantity, "1000");
  p.Enter(2, Sheet::QuotaNo, "13002");
  p.Enter(2, Sheet::Quantity, "1000");
  p.Enter(3, Sheet::ItemNo, "2.");
  p.Enter(3, Sheet::Name, "土方回填");
  p.Enter(3, Sheet::Unit, "m3");
  p.Enter(3, Sheet::Quantity, "333");
  p.Enter(4, Sheet::QuotaNo, "16004");
  p.Enter(4, Sheet::Quantity, "333");
  p.AutoFees();
}

std::vector<std::string> IsFreeTable(App& app) {
  Look l(app);
  l.Expect(app.pub.ProjectKind == 3 && app.pub.ProjectSubKind == 88, "not a free table");
  l.QuotasCosted();
  for (const char* item : {"土方挖运", "土方回填"}) {
    const int r = l.Row(item);
    l.Expect(r > 0 && !l.Cell(r, Sheet::ItemNo).empty(), std::string("no item ") + item);
    l.Expect(l.Number(r, Sheet::Amount) > 0, std::string(item) + " has no amount");
  }
  return l.out;
}

// 总价调整 on a bill from nothing: both coefficients, and 恢复 after them.
void TotalAdjust(Person& p) {
  BillFromNothing(p);
  p.TotalAdjust("1.05", "1.1", false);
}

void TotalAdjustRestored(Person& p) {
  BillFromNothing(p);
  p.TotalAdjust("1.05", "1.1", true);
}

std::vector<std::string> IsTotalAdjust(App& app, int state) {
  std::vector<std::string> out = IsBillWithInsurance(app, 6000);
  if (app.pub.TotalAdjustPriceState != state || app.pub.TotalAdjustRateState != state)
    out.push_back("总价调整's states are " + std::to_string(app.pub.TotalAdjustPriceState) +
                  " and " + std::to_string(app.pub.TotalAdjustRateState));
  return out;
}

// 定额调整 on a concrete row: an auxiliary quota and 工, 料, 机 coefficients.
void QuotaAdjust(Person& p) {
  NewBudget(p);
  p.ProjectItems(p.RowOfId(83), {"斗渠", "渠道衬砌"});
  const int r = p.AddQuota(p.Row("渠道衬砌"), "40102", "680");
  p.AddQuota(r, "40166", "714");
  p.AutoFees();
  p.AdjustQuota(p.QuotaRow("40102"), "40161", "1", "1.1", "1.05", "0.95");
  p.AdjustQuota(p.QuotaRow("40166"), "40167", "2", "", "", "1.2");
}

std::vector<std::string> IsQuotaAdjust(App& app) {
  Look l(app);
  l.QuotasCosted();
  const int r = l.Count([&](int x) {
    return l.Cell(x, Sheet::QuotaNo) == "40102" && !l.Cell(x, Sheet::AdjustState).empty() &&
           l.Cell(x, Sheet::AdjustNote).find("工×1.1") != std::string::npos;
  });
  l.Expect(r == 1, "40102 shows no adjustment with 工×1.1");
  return l.out;
}

// 总价调整's 本节系数 on a bill: a plain 0.95 on an item over two priced
// lines, three figures on one of those lines and on a line of their own.
void Multipliers(Person& p) {
  BillFromNothing(p);
  p.SectionFactors(p.Row("土方开挖"), "0.95", "0.95", "0.95");
  p.SectionFactors(p.Row("表土剥离"), "1.05", "1", "1.1");
  p.SectionFactors(p.Row("离心泵"), "1.05", "1", "1.1");
}

std::vector<std::string> IsMultipliers(App& app) {
  std::vector<std::string> out = IsBillWithInsurance(app, 6000);
  Look l(app);
  l.Expect(l.Number(l.Row("土方开挖"), Sheet::QuotaQuantity) == 0.95, "土方开挖 has no 0.95");
  for (const char* line : {"表土剥离", "离心泵"})
    l.Expect(l.Cell(l.Row(line), Sheet::QuotaQuantity) == "3322,1.05,1,1.1",
             std::string(line) + " has no 3322,1.05,1,1.1");
  out.insert(out.end(), l.out.begin(), l.out.end());
  return out;
}

// The category a quota's chapter belongs to.
int CategoryOf(const std::string& number) {
  switch (number.empty() ? '0' : number[0]) {
    case '1':
      return number.size() > 5 ? 6 : 1;  // a supplementary or enterprise number: 其他工程
    case '2':
      return 2;
    case '3':
      return 3;
    case '4':
      return 4;
    case '7':
      return 7;
    default:
      return 6;
  }
}

// 寒冷地区标准费率 in the fee window, 分项取费 on every row.
void ColdRegion(Person& p) {
  NewBudget(p, "寒冷地区");
  p.ProjectItems(p.RowOfId(82), {"土地平整", "表土剥离", "土方挖填"});
  p.AddQuota(p.Row("表土剥离"), "17003", "12600");
  p.AddQuota(p.Row("土方挖填"), "13002", "8600");
  p.ProjectItems(p.RowOfId(83), {"斗渠", "渠道衬砌"});
  p.AddQuota(p.Row("渠道衬砌"), "40102", "680");
  p.FeeEveryRow(CategoryOf);
}

std::vector<std::string> IsColdRegion(App& app) {
  Look l(app);
  l.QuotasCosted();
  // 寒冷地区: 措施费 4.4 % on earthworks, 4.6 % on concrete.
  for (int r = 1; r < app.MainSheet().Rows(); ++r) {
    if (!l.Quota(r)) continue;
    const std::string n = l.Cell(r, Sheet::QuotaNo);
    const double rate = n[0] == '4' ? 4.6 : 4.4;
    l.Expect(l.Number(r, Sheet::MeasureRate) == rate,
             n + " has 措施费 " + l.Cell(r, Sheet::MeasureRate) + ", not " + vb::CStr(rate));
  }
  return l.out;
}

// Quotas of the supplementary and the enterprise library, from 添加定额.
void OtherLibraries(Person& p) {
  NewBudget(p);
  p.ProjectItems(p.RowOfId(82), {"土地平整", "田块平整"});
  const int r = p.Row("田块平整");
  p.AddQuota(r, "17001", "20000");
  p.BrowseQuota(p.QuotaRow("17001"), "补充定额", "路面 修补", "150001", "50");
  p.BrowseQuota(p.QuotaRow("150001"), "企业定额", "人工挖土方", "10002", "300");
  p.AutoFees();
}

std::vector<std::string> IsOtherLibraries(App& app) {
  Look l(app);
  l.QuotasCosted();
  const int supplementary = l.Count([&](int r) {
    return l.Cell(r, Sheet::QuotaNo) == "150001" && l.Cell(r, Sheet::QuotaSource) == "补充";
  });
  const int enterprise = l.Count([&](int r) {
    return l.Cell(r, Sheet::QuotaNo) == "10002" && l.Cell(r, Sheet::QuotaSource) == "企业";
  });
  l.Expect(supplementary == 1, "no supplementary quota 150001");
  l.Expect(enterprise == 1, "no enterprise quota 10002");
  return l.out;
}

// Installation rows with unpriced materials, in a budget and in a bill: the
// example's rows copied through 打开项目模块 (no library holds them), a
// material added in 定额调整's 材料设备费.
void Installation(Person& p) {
  NewBudget(p);
  p.ProjectItems(p.RowOfId(83), {"泵站", "机电设备安装"});
  p.AddQuota(p.Row("机电设备安装"), "70001", "2");
  p.CopyFromProject("示例预算.qel", "拉线制作安装", p.QuotaRow("70001"));
  p.AutoFees();
  p.UnpricedMaterial(p.QuotaRow("70012"), "闸阀DN100", "个", "4", "850");
}

void InstallationBill(Person& p) {
  BillFromNothing(p);
  p.CopyFromProject("示例清单.qel", "输电线路拉线", p.QuotaRow("70002"));
  p.UnpricedMaterial(p.QuotaRow("70012"), "闸阀DN100", "个", "4", "850");
}

std::vector<std::string> IsInstallation(App& app) {
  Look l(app);
  l.QuotasCosted();
  const int r = l.Count([&](int x) {
    return l.Quota(x) && l.Cell(x, Sheet::FeeCategory).find("安装工程") != std::string::npos &&
           l.Cell(x, Sheet::Equipment).find("闸阀DN100") != std::string::npos;
  });
  l.Expect(r == 1, "no installation row with the unpriced 闸阀DN100");
  return l.out;
}

// An empty 目 and an empty 第五项; the example's banded 项目设计与预算编制费
// copied under 前期工作费, its first band narrowed so that the works cross
// into the second.
void EmptyParts(Person& p) {
  NewBudget(p);
  p.ProjectItems(p.RowOfId(82), {"土地平整", "表土剥离", "土方挖填"});
  p.AddQuota(p.Row("表土剥离"), "17003", "12600");
  p.ProjectItems(p.RowOfId(83), {"斗渠", "渠道衬砌"});
  p.AddQuota(p.Row("渠道衬砌"), "40102", "680");
  p.AutoFees();
  p.ProjectItems(p.RowOfId(93), {"项目勘测费"});
  p.OtherCostRate(p.Row("项目勘测费"), "1.5");
  p.CopyFromProject("示例预算.qel", "项目设计与预算编制费", p.Row("项目勘测费"));
  p.Bands(p.Row("项目设计与预算编制费"), {{"0", "3", "2"}, {"3", "1000", "1.31"}});
}

std::vector<std::string> IsEmptyParts(App& app) {
  Look l(app);
  l.QuotasCosted();
  const int empty = l.Row("土方挖填");
  l.Expect(empty > 0 && !l.Quota(empty + 1), "土方挖填 is not empty");
  const ui::Grid& g = app.MainSheet();
  int fifth = 0, works = 0;
  for (int r = 1; r < g.Rows(); ++r) {
    const long id = preset::RowIdValue(g.TextMatrix(r, Sheet::RowId));
    if (id == 97) fifth = r;
    if (id == 6) works = r;
  }
  l.Expect(fifth > 0 && l.Number(fifth, Sheet::Amount) == 0, "第五项 is not empty");
  l.Expect(l.Number(l.Row("项目勘测费"), Sheet::Amount) > 0, "项目勘测费 has no amount");
  // 建筑安装工程费 above 3 万元: 2 % of the first 3, 1.31 % of the rest.
  const double base = l.Number(works, Sheet::Amount) / 10000;
  l.Expect(base > 3, "the works do not cross the first band");
  const double banded = l.Number(l.Row("项目设计与预算编制费"), Sheet::Amount);
  l.Expect(std::abs(banded - (3 * 0.02 + (base - 3) * 0.0131) * 10000) < 0.01,
           "项目设计与预算编制费 is " + vb::CStr(banded));
  return l.out;
}

}  // namespace

namespace {

struct Base {
  const char* name;
  const char* what;
  std::function<void(Person&)> build;
  std::function<std::vector<std::string>(App&)> is;
};

std::vector<Base> Bases() {
  return {
      {"ProjectButton", "新建预算，第一项→项目→土地平整、表土剥离，11002×100，自动取费",
       ProjectButton, IsProjectButton},
      {"BillFromNothing", "新建清单，清单窗口的条目与保险费（4‰；2 000 000×3‰）", BillFromNothing,
       [](App& a) { return IsBillWithInsurance(a, 6000); }},
      {"ImportedBill", "清单导入示例清单格式2、格式1，保险费（3‰；1 000 000×5‰）", ImportedBill,
       [](App& a) { return IsBillWithInsurance(a, 5000); }},
      {"QuotaModule", "新建预算，斗渠→渠道土方，定额模块沟渠土方", QuotaModule, IsQuotaModule},
      {"FreeTable", "新建自由表，两个项目", FreeTable, IsFreeTable},
      {"TotalAdjust", "新建清单，总价调整 单价×1.05、费率×1.1", TotalAdjust,
       [](App& a) { return IsTotalAdjust(a, 66); }},
      {"TotalAdjustRestored", "新建清单，总价调整后恢复", TotalAdjustRestored,
       [](App& a) { return IsTotalAdjust(a, 1); }},
      {"QuotaAdjust", "新建预算，定额调整：辅助定额与工料机系数", QuotaAdjust, IsQuotaAdjust},
      {"Multipliers", "新建清单，本节系数 0.95 与 1.05、1、1.1", Multipliers, IsMultipliers},
      {"ColdRegion", "新建预算，寒冷地区标准费率，逐行分项取费", ColdRegion, IsColdRegion},
      {"OtherLibraries", "新建预算，补充定额与企业定额", OtherLibraries, IsOtherLibraries},
      {"Installation", "新建预算，安装定额与未计价装置性材料", Installation, IsInstallation},
      {"InstallationBill", "新建清单，安装定额与未计价装置性材料", InstallationBill,
       IsInstallation},
      {"EmptyParts", "新建预算，空的节与第五项，其他费用累进两档", EmptyParts, IsEmptyParts},
  };
}

const char* StageName(Stage s) {
  switch (s) {
    case Stage::Budget:
      return "";
    case Stage::Rough:
      return "Rough";
    case Stage::Estimate:
      return "Estimate";
    case Stage::Formula:
      return "Formula";
  }
  return "";
}

const char* StageWhat(Stage s) {
  switch (s) {
    case Stage::Budget:
      return "";
    case Stage::Rough:
      return "；概算项目，定额阶段系数 1.05";
    case Stage::Estimate:
      return "；可行性研究估算，定额阶段系数 1.1";
    case Stage::Formula:
      return "；自定义计算式 3|5|2|4|3|3|3|7|4";
  }
  return "";
}

// The stage the project was given, as the reopened program holds it.
std::vector<std::string> IsAtStage(App& app, Stage s) {
  const auto& p = app.pub;
  std::vector<std::string> out;
  const double factor = s == Stage::Rough ? 1.05 : s == Stage::Estimate ? 1.1 : 1;
  if (p.QuotaStageFactor != factor)
    out.push_back("定额阶段系数 is " + vb::CStr(p.QuotaStageFactor));
  const char* type = s == Stage::Rough      ? "概算项目"
                     : s == Stage::Estimate ? "可行性研究估算"
                                            : nullptr;
  if (type && p.InvestmentType != type) out.push_back("投资类型 is " + p.InvestmentType);
  if (p.FeeMethod != (s == Stage::Formula ? 8 : 0))
    out.push_back("费用计算方法 is " + std::to_string(p.FeeMethod));
  return out;
}

std::vector<Shape> MakeAll() {
  std::vector<Shape> all;
  for (const Base& b : Bases())
    for (Stage s : {Stage::Budget, Stage::Rough, Stage::Estimate, Stage::Formula}) {
      auto is = [is = b.is, s](App& app) {
        std::vector<std::string> out = is(app);
        for (std::string& line : IsAtStage(app, s)) out.push_back(std::move(line));
        return out;
      };
      all.push_back(
          {std::string(b.name) + StageName(s), std::string(b.what) + StageWhat(s), b.build, is, s});
    }
  return all;
}

}  // namespace

const std::vector<Shape>& All() {
  static const std::vector<Shape> all = MakeAll();
  return all;
}

const Shape& Named(const std::string& name) {
  for (const Shape& s : All())
    if (s.name == name) return s;
  throw std::out_of_range("no shape " + name);
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const Shape& s : All()) names.push_back(s.name);
  return names;
}

void Build(Person& person, const Shape& shape, const std::filesystem::path& file) {
  shape.build(person);
  switch (shape.stage) {
    case Stage::Budget:
      break;
    case Stage::Rough:
      person.Stage("概算项目", "1.05");
      break;
    case Stage::Estimate:
      person.Stage("可行性研究估算", "1.1");
      break;
    case Stage::Formula:
      person.Formula({3, 5, 2, 4, 3, 3, 3, 7, 4});
      break;
  }
  person.Calculate();
  person.Save(file);
}

// ---- shapes from a seed ----

namespace {

// What a generated shape must be after F5, as its steps made it.
struct Made {
  bool insured = false;
  double thirdParty = 0;
};

// A level row the person made (not a preset one, no quota).
bool UserLevelRow(Person& p, int r) {
  const ui::Grid& g = p.Sheet();
  const long id = preset::RowIdValue(g.TextMatrix(r, Sheet::RowId));
  const bool level = !Trimmed(g.TextMatrix(r, Sheet::PartNo)).empty() ||
                     !Trimmed(g.TextMatrix(r, Sheet::ItemNo)).empty() ||
                     !Trimmed(g.TextMatrix(r, Sheet::SectionNo)).empty();
  const double state = vb::Val(g.TextMatrix(r, Sheet::AdjustState));
  return id > 97 && level && vb::Val(g.TextMatrix(r, Sheet::QuotaNo)) < 10000 && state != 8001 &&
         state != 8002 && vb::Val(g.TextMatrix(r, Sheet::BudgetPrice)) != 111 &&
         Trimmed(g.TextMatrix(r, Sheet::AdjustNote)).empty();
}

class Generator {
 public:
  Generator(Person& p, uint64_t seed, int steps, Made& made)
      : p_(p), rng_(seed), steps_(steps), made_(made) {}

  void Run() {
    const int kind = Pick(10);
    if (kind < 6)
      Budget();
    else
      Bill(kind == 9);
  }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool Chance(double x) { return std::uniform_real_distribution<double>(0, 1)(rng_) < x; }
  template <class T>
  const T& PickOf(const std::vector<T>& v) {
    return v[static_cast<size_t>(Pick(static_cast<int>(v.size())))];
  }
  std::string Quantity() {
    return PickOf<std::string>({"100", "850", "1200", "12600", "37.5", "0.5", "2400"});
  }
  static int Level(const ui::Grid& g, int r) {
    if (!Trimmed(g.TextMatrix(r, Sheet::SectionNo)).empty()) return 3;
    if (!Trimmed(g.TextMatrix(r, Sheet::ItemNo)).empty()) return 2;
    return Trimmed(g.TextMatrix(r, Sheet::PartNo)).empty() ? 0 : 1;
  }
  // The person's level rows with no deeper level row under them: where
  // quotas go.
  std::vector<int> UserRows() {
    std::vector<int> rows;
    const ui::Grid& g = p_.Sheet();
    for (int r = 1; r < g.Rows(); ++r) {
      if (!UserLevelRow(p_, r)) continue;
      const bool deeper =
          r + 1 < g.Rows() && UserLevelRow(p_, r + 1) && Level(g, r + 1) > Level(g, r);
      if (!deeper) rows.push_back(r);
    }
    return rows;
  }
  // A quota row of one of the libraries (not an installation row copied in).
  std::vector<int> LibraryQuotaRows() {
    std::vector<int> rows;
    for (int r : p_.QuotaRows())
      if (Trimmed(p_.Sheet().TextMatrix(r, Sheet::QuotaSource)) != "安预") rows.push_back(r);
    return rows;
  }

  // The bill's chapter rows, the first and the last of which take the
  // works and the insurance; an imported bill has chapters of its own.
  int Chapter(int i) {
    std::vector<int> chapters;
    const ui::Grid& g = p_.Sheet();
    for (int r = 1; r < g.Rows(); ++r) {
      if (preset::RowIdValue(g.TextMatrix(r, Sheet::RowId)) == 8) break;
      if (!Trimmed(g.TextMatrix(r, Sheet::PartNo)).empty()) chapters.push_back(r);
    }
    if (chapters.empty()) return 0;
    return chapters[static_cast<size_t>(std::min<int>(i, static_cast<int>(chapters.size()) - 1))];
  }
  // The last row of the block a level row heads: the row itself or its last quota.
  int EndOfBlock(int r) {
    while (r + 1 < p_.Sheet().Rows() &&
           vb::Val(p_.Sheet().TextMatrix(r + 1, Sheet::QuotaNo)) > 10000)
      ++r;
    return r;
  }

  struct Pick2 {
    long under;
    std::string chapter;  // bills: the template chapter
    std::vector<std::string> entries;
    std::string leaf, quota;
  };

  void Budget() {
    p_.New(1);
    p_.FeeScheme(Chance(0.7) ? "一般地区" : "寒冷地区");
    const std::vector<Pick2> items = {
        {82, "", {"土地平整", "表土剥离"}, "表土剥离", "17003"},
        {82, "", {"土地平整", "土方挖填"}, "土方挖填", "13002"},
        {82, "", {"土地平整", "田块平整"}, "田块平整", "17001"},
        {82, "", {"田埂修筑", "土埂"}, "土埂", "17005"},
        {83, "", {"斗渠", "渠道土方"}, "渠道土方", "18002"},
        {83, "", {"斗渠", "渠道衬砌"}, "渠道衬砌", "40102"},
        {84, "", {"田间道", "路基"}, "路基", "80001"},
        {85, "", {"坡面防护", "浆砌石护坡"}, "浆砌石护坡", "32001"},
    };
    const std::vector<std::string> quotas = {"11002", "13002", "16004", "17001", "17003",
                                             "18002", "32003", "40102", "80002"};
    bool band = false;
    for (int i = 0; i < steps_; ++i) {
      const int step = Pick(10);
      if (step <= 2 || UserRows().empty()) {
        const Pick2& it = PickOf(items);
        p_.ProjectItems(p_.RowOfId(it.under), it.entries);
        if (Chance(0.85)) p_.AddQuota(p_.Row(it.leaf), it.quota, Quantity());
      } else if (step == 3) {
        p_.AddQuota(PickOf(UserRows()), PickOf(quotas), Quantity());
      } else if (step == 4) {
        p_.QuotaModule(PickOf(UserRows()));
        for (int r : p_.QuotaRows())
          if (Trimmed(p_.Sheet().TextMatrix(r, Sheet::Quantity)).empty())
            p_.Enter(r, Sheet::Quantity, Quantity());
      } else if (step == 5) {
        if (Chance(0.5))
          p_.BrowseQuota(PickOf(UserRows()), "补充定额", "路面 修补", "150001", Quantity());
        else
          p_.BrowseQuota(PickOf(UserRows()), "企业定额", "人工挖土方", "10002", Quantity());
      } else if (step == 6) {
        Adjust();
      } else if (step == 7) {
        p_.CopyFromProject("示例预算.qel", Chance(0.5) ? "拉线制作安装" : "排灌机电设备安装",
                           PickOf(UserRows()));
      } else if (step == 8) {
        p_.ProjectItems(p_.RowOfId(93), {"项目勘测费"});
        p_.OtherCostRate(p_.Row("项目勘测费"), PickOf<std::string>({"1.5", "0.8", "3"}));
      } else if (!band) {
        band = true;
        p_.CopyFromProject("示例预算.qel", "项目设计与预算编制费", p_.RowOfId(93));
        p_.Bands(p_.Row("项目设计与预算编制费"),
                 {{"0", PickOf<std::string>({"1", "3", "10"}), "2"}, {"", "1000", "1.31"}});
      }
    }
    Fees();
    Unpriced();
  }

  void Bill(bool imported) {
    std::vector<std::string> leaves;
    p_.New(3);
    if (imported) {
      p_.ImportBill(2);
      if (Chance(0.7)) p_.ImportBill(1);
      // The sample's items with quotas are leaves too.
      for (const char* leaf : {"表土剥离", "土方开挖", "C20混凝土渠道衬砌"}) leaves.push_back(leaf);
    }
    p_.FeeScheme(Chance(0.7) ? "一般地区" : "寒冷地区");
    const std::vector<Pick2> items = {
        {20, "第一章", {"101 土方开挖", "(1) 一般土方开挖"}, "一般土方开挖", "13002"},
        {20, "第一章", {"(3) 表土剥离"}, "表土剥离", "17003"},
        {20, "第一章", {"102 土方回填", "(1) 渠堤填筑"}, "渠堤填筑", "16004"},
        {20, "第一章", {"103 砌体工程", "(1) 浆砌石挡土墙"}, "浆砌石挡土墙", "32003"},
        {20,
         "第一章",
         {"104 混凝土工程", "(1) 渠道衬砌 现浇混凝土"},
         "渠道衬砌 现浇混凝土",
         "40102"},
        {20, "第一章", {"105 田间道路", "(1) 泥结碎石路面"}, "泥结碎石路面", "80005"},
        {21, "第二章", {"201 水泵机组及安装", "(1) 离心泵"}, "离心泵", "70002"},
    };
    bool insured = false;
    std::vector<std::function<void()>> later;  // the steps that need a priced bill
    for (int i = 0; i < steps_; ++i) {
      const int step = Pick(10);
      if (step <= 3 || leaves.empty()) {
        const Pick2& it = PickOf(items);
        p_.BillItems(Chapter(it.under == 20 ? 0 : 1), it.chapter, it.entries);
        const int leaf = p_.Row(it.leaf);
        if (leaf == 0) continue;
        const std::string q = Quantity();
        p_.Enter(leaf, Sheet::Quantity, q);
        p_.AddQuota(leaf, it.quota, q);
        leaves.push_back(it.leaf);
      } else if (step == 4) {
        const int leaf = p_.Row(PickOf(leaves));
        p_.AddQuota(leaf, PickOf<std::string>({"16004", "40161", "17004"}), Quantity());
      } else if (step == 5 && !insured) {
        insured = true;
        // The imported bill brings its own insurance items.
        const char* allRisk =
            imported ? "按合同条款规定提供建筑工程一切险" : "按合同条款规定，提供建筑工程一切险";
        if (!imported) p_.BillItems(Chapter(4), "第五章", {"501 ", "502 "});
        later.push_back([this, allRisk] {
          const std::string sum = PickOf<std::string>({"1000000", "2000000", "350000"});
          const std::string rate2 = PickOf<std::string>({"3", "5"});
          p_.Insurance(p_.Row(allRisk), PickOf<std::string>({"3", "4"}), sum, rate2);
          made_.insured = true;
          made_.thirdParty = vb::Val(sum) * vb::Val(rate2) / 1000;
        });
      } else if (step == 6) {
        later.push_back([this] {
          p_.TotalAdjust(PickOf<std::string>({"1.05", "0.97"}), PickOf<std::string>({"1.1", "1"}),
                         Chance(0.3));
        });
      } else if (step == 7) {
        const std::string leaf = PickOf(leaves);
        const bool plain = Chance(0.5);
        later.push_back([this, leaf, plain] {
          if (plain)
            p_.SectionFactors(p_.Row(leaf), "0.95", "0.95", "0.95");
          else
            p_.SectionFactors(p_.Row(leaf), "1.05", "1", "1.1");
        });
      } else if (step == 8) {
        p_.CopyFromProject("示例清单.qel", Chance(0.5) ? "输电线路拉线" : "排灌机电设备安装",
                           EndOfBlock(p_.Row(PickOf(leaves))));
      } else {
        Adjust();
      }
    }
    Fees();
    for (const auto& step : later) step();
    Unpriced();
  }

  void Adjust() {
    const std::vector<int> rows = LibraryQuotaRows();
    if (rows.empty()) return;
    const int r = PickOf(rows);
    const std::string number = Trimmed(p_.Sheet().TextMatrix(r, Sheet::QuotaNo));
    const std::string aux = number == "40102" ? "40161" : number == "40166" ? "40167" : "";
    p_.AdjustQuota(r, aux, aux.empty() ? "" : "1", PickOf<std::string>({"1.1", "0.9"}),
                   PickOf<std::string>({"1.05", ""}), PickOf<std::string>({"1.2", "", "0.95"}));
  }

  void Fees() {
    if (Chance(0.7))
      p_.AutoFees();
    else
      p_.FeeEveryRow(CategoryOf);
  }

  // A material of no price on an installation row copied in, now and then.
  void Unpriced() {
    const int r = p_.QuotaRow("70012");
    if (r > 0 && Chance(0.6)) p_.UnpricedMaterial(r, "闸阀DN100", "个", "4", "850");
  }

  Person& p_;
  std::mt19937_64 rng_;
  int steps_;
  Made& made_;
};

}  // namespace

Shape FromSeed(uint64_t seed, int steps) {
  auto made = std::make_shared<Made>();
  Shape s;
  s.name = "Seed" + std::to_string(seed);
  std::mt19937_64 rng(seed ^ 0x9e3779b97f4a7c15ULL);
  s.stage = static_cast<Stage>(std::uniform_int_distribution<int>(0, 3)(rng));
  s.what =
      "seed " + std::to_string(seed) + ", " + std::to_string(steps) + " steps" + StageWhat(s.stage);
  s.build = [seed, steps, made](Person& p) {
    *made = {};
    Generator(p, seed, steps, *made).Run();
  };
  s.is = [made, stage = s.stage](App& app) {
    Look l(app);
    l.QuotasCosted();
    std::vector<std::string> out = l.out;
    if (made->insured) {
      for (std::string& line : IsBillWithInsurance(app, made->thirdParty)) out.push_back(line);
    }
    for (std::string& line : IsAtStage(app, stage)) out.push_back(line);
    return out;
  };
  return s;
}

}  // namespace built

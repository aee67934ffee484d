// The windows other than the sheet in the random sequences: each opened as
// the person opens it, worked with mouse and keys, and closed with its
// button that takes the edits, the one that drops them, or its close box.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "gui/convert.h"
#include "gui/form_view.h"
#include "gui/grid_model.h"
#include "gui/grid_view.h"
#include "gui/qt_host.h"
#include "items/frmbxf.h"
#include "items/frmdjcsl.h"
#include "items/frmfljs.h"
#include "items/frmfxqf.h"
#include "items/frmgclqd.h"
#include "items/frmgczy.h"
#include "items/frmqtfy.h"
#include "items/frmxmjm.h"
#include "items/frmxmtj.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "prices/frmysdj.h"
#include "project/frmdkxmmk.h"
#include "quota/frmbcde.h"
#include "quota/frmbjdemk.h"
#include "quota/frmdkdemk.h"
#include "quota/frmgcxm.h"
#include "sequences_runner.h"
#include "shell/frmcdjsxx.h"
#include "shell/frmcolor.h"
#include "shell/frmcrtsfh.h"
#include "shell/frmjsq.h"

namespace sequences::detail {

namespace Sheet = MainSheet;

namespace {

// The form of a modeless window once it is shown.
template <class F, F& (App::*Of)()>
ui::Form* IfShown(Runner& r) {
  ui::Form& f = (r.app_.get()->*Of)();
  return f.IsShown() ? &f : nullptr;
}

std::function<void(Runner&)> ByMenu(ui::Menu frmzhuct::*entry) {
  return [entry](Runner& r) { r.Menu(r.main().*entry); };
}
std::function<void(Runner&)> ByToolbar(bool second, const char* key) {
  return [second, key](Runner& r) { r.Toolbar(second, key); };
}

// Double clicks on rows of the sheet, as a person looks for the row that
// opens the window: rows whose id `fits`, in the column `col`, until a
// window is driven.
std::function<void(Runner&)> ByDoubleClick(std::function<bool(Runner&, long)> fits, int col) {
  return [fits = std::move(fits), col](Runner& r) {
    std::vector<int> rows = r.RowsWhere([&](int row) {
      return fits(r, static_cast<long>(vb::Val(r.g().TextMatrix(row, Sheet::RowId))));
    });
    for (int tries = 0; tries < 4 && !rows.empty() && r.driven_.empty(); ++tries) {
      const size_t i = static_cast<size_t>(r.Pick(static_cast<int>(rows.size())));
      r.Describe(r.At(rows[i], col));
      r.DoubleClick(rows[i], col);
      if (r.sheet_->Editor()->isVisible()) r.Key(Qt::Key_Escape);
      r.DriveShown();
      rows.erase(rows.begin() + static_cast<long>(i));
    }
  };
}

WindowProfile Make(const char* kind, const char* form, std::function<bool(Runner&)> fits,
                   std::function<void(Runner&)> open, std::function<ui::Form*(Runner&)> modeless,
                   const char* confirm = "确定", const char* cancel = "取消",
                   std::vector<const char*> actions = {}, std::vector<const char*> avoid = {},
                   bool cancelKeepsNothing = true) {
  WindowProfile p;
  p.kind = kind;
  p.form = form;
  p.fits = std::move(fits);
  p.open = std::move(open);
  p.modeless = std::move(modeless);
  p.confirm = confirm;
  p.cancel = cancel;
  p.actions = std::move(actions);
  p.avoid = std::move(avoid);
  p.cancelKeepsNothing = cancelKeepsNothing;
  return p;
}

bool IsBill(Runner& r) {
  return r.Bill();
}
bool IsBudget(Runner& r) {
  return !r.Bill();
}

}  // namespace

const std::vector<WindowProfile>& WindowProfiles() {
  static const std::vector<WindowProfile> profiles = [] {
    std::vector<WindowProfile> v;
    const auto add = [&](WindowProfile p) { v.push_back(std::move(p)); };
    // The project's properties and the program's options.
    add(Make("properties", "frmgczy", {}, ByMenu(&frmzhuct::cdgczy),
             IfShown<frmgczy, &App::Frmgczy>));
    add(Make("options", "frmcolor", {}, ByMenu(&frmzhuct::bgyssz),
             IfShown<frmcolor, &App::Frmcolor>, "确定", "取消", {"默认值"}, {"Command13"}));
    // The fee windows.
    add(Make("fee-rates", "frmfljs", {}, ByMenu(&frmzhuct::fljs), IfShown<frmfljs, &App::Frmfljs>,
             "确定", "取消", {"本列乘系数", "所有列乘系数", "说明"}));
    add(Make("fee-items", "frmfxqf", {}, ByMenu(&frmzhuct::fxqf), IfShown<frmfxqf, &App::Frmfxqf>,
             "关闭", nullptr, {}, {}, false));
    add(Make("fee-items", "frmgclbhf", {}, {}, {}, "确定", "取消"));
    // The prices and the windows of their buttons.
    add(Make("prices", "frmysdj", {}, ByMenu(&frmzhuct::ysdjh), IfShown<frmysdj, &App::Frmysdj>,
             nullptr, nullptr, {"人工单价", "风水电价", "单价计算", "养路车船", "计算台班"},
             {"Command7", "Command8", "Command13", "Command16"}, false));
    add(Make("prices", "frmrgysdj", {}, {}, {}, "确定", "取消"));
    add(Make("prices", "frmfsd", {}, {}, {}, "确定", "取消"));
    add(Make("prices", "frmcldjjs", {}, {}, {}, "确定", nullptr, {"采用"}));
    add(Make("prices", "frmylccsy", {}, {}, {}, "确定", nullptr, {"采用"}, {"Command2"}));
    add(Make("prices", "frmphbzc", {}, {}, {}, "确定", nullptr, {"恢复"}));
    // Rows of the sheet that open a window of their own.
    add(Make("other-costs", "frmqtfy", {},
             ByDoubleClick([](Runner&, long id) { return id > 80 || id == 0; }, Sheet::Name),
             IfShown<frmqtfy, &App::Frmqtfy>, "确定", nullptr, {"上移", "下移", "参考"},
             {"Command2", "Command6"}, false));
    // 计日工's rows, which keep their amounts in the same window.
    WindowProfile dayWork =
        Make("day-work", "frmqtfy", IsBill,
             ByDoubleClick([](Runner&, long id) { return id >= 12 && id <= 14; }, Sheet::Name),
             IfShown<frmqtfy, &App::Frmqtfy>, "确定", nullptr, {"上移", "下移", "参考"},
             {"Command2", "Command6"}, false);
    dayWork.later = true;
    add(std::move(dayWork));
    add(Make("insurance", "frmbxf", IsBill,
             ByDoubleClick([](Runner&, long id) { return id == 15 || id > 97; }, Sheet::Name),
             IfShown<frmbxf, &App::Frmbxf>, "确定", nullptr, {}, {"Command2"}, false));
    add(Make("unit-quantity", "frmdjcsl", {},
             ByDoubleClick([](Runner&, long id) { return id > 80; }, Sheet::Name),
             IfShown<frmdjcsl, &App::Frmdjcsl>, "确定", nullptr, {"采用"}, {"Command2"}, false));
    // The items of the project.
    add(Make("items", "frmxmjm", IsBudget, ByMenu(&frmzhuct::cdtjxm),
             IfShown<frmxmjm, &App::Frmxmjm>, "确定", "取消", {"添加"}, {"Command4"}, false));
    add(Make("items", "frmgclqd", IsBill, ByMenu(&frmzhuct::cdtjxm),
             IfShown<frmgclqd, &App::Frmgclqd>, "确定", "取消", {"添加"}, {"Command5"}, false));
    add(Make("add-items", "frmxmtj", {}, ByMenu(&frmzhuct::cdtjx), IfShown<frmxmtj, &App::Frmxmtj>,
             nullptr, nullptr, {"添加定额"}, {}, false));
    add(Make("quota-browser", "frmgcxm", {}, ByMenu(&frmzhuct::dell),
             IfShown<frmgcxm, &App::Frmgcxm>, nullptr, nullptr, {}, {}, false));
    add(Make("total-adjust", "frmzjtz", {}, ByMenu(&frmzhuct::menuzjtz), {}, "关闭", nullptr,
             {"调整", "恢复"}, {"Command4"}));
    // The quota modules, the supplementary quotas and the synthesizer.
    add(Make("modules", "frmdkdemk", {}, ByMenu(&frmzhuct::demk),
             IfShown<frmdkdemk, &App::Frmdkdemk>, "插入", "关闭", {}, {}, true));
    add(Make("modules", "frmbjdemk", {}, ByMenu(&frmzhuct::bjdemk),
             IfShown<frmbjdemk, &App::Frmbjdemk>, "保存", "关闭", {"增加行", "删除行"}));
    add(Make("supplementary", "frmbcde", {}, ByMenu(&frmzhuct::pcde),
             IfShown<frmbcde, &App::Frmbcde>, nullptr, nullptr));
    add(Make("synthesizer", "frmdezntz", {}, {}, {}, "确定", "取消", {"恢复"}));
    // Windows that show, or set what only the screen shows.
    WindowProfile look;
    look.looks = true;
    // A modeless one is found and closed again, as the person closes it:
    // left open, the calculator would take the next clicks into the sheet
    // as references for its expression.
    const auto addLook = [&](const char* form, std::function<void(Runner&)> open,
                             const char* confirm, const char* cancel,
                             std::function<ui::Form*(Runner&)> modeless = {}) {
      WindowProfile p = look;
      p.kind = "look";
      p.form = form;
      p.open = std::move(open);
      p.modeless = std::move(modeless);
      p.confirm = confirm;
      p.cancel = cancel;
      add(p);
    };
    addLook("frmAbout", ByMenu(&frmzhuct::about), nullptr, nullptr);
    addLook("frmcdjsxx", ByMenu(&frmzhuct::cdjsxx), nullptr, nullptr,
            IfShown<frmcdjsxx, &App::Frmcdjsxx>);
    addLook("frmjsq", ByMenu(&frmzhuct::cdjsq), nullptr, "取消", IfShown<frmjsq, &App::Frmjsq>);
    addLook("frmfenxq", ByToolbar(false, "分析器"), nullptr, nullptr);
    addLook("frmbglsx", ByMenu(&frmzhuct::cdlsx), nullptr, nullptr);
    addLook("frmzdyjss", ByMenu(&frmzhuct::menuzdyjss), nullptr, nullptr);
    addLook("frmszkl", ByMenu(&frmzhuct::szmma), nullptr, "取消");
    addLook("frmcrtsfh", ByMenu(&frmzhuct::cdcrtsfh), nullptr, nullptr,
            IfShown<frmcrtsfh, &App::Frmcrtsfh>);
    addLook("frmbjjd", ByMenu(&frmzhuct::yjcdbjwb), nullptr, nullptr);
    addLook(
        "frmdkxmmk", [](Runner& r) { r.TaskPane("打开项目模块"); }, nullptr, "关闭",
        IfShown<frmdkxmmk, &App::Frmdkxmmk>);
    addLook(
        "frmdygsz", [](Runner& r) { r.RightClick(r.SomeRow(), Sheet::Name, "单元格属性"); },
        nullptr, nullptr);
    addLook("frmdywj", ByMenu(&frmzhuct::gcbb), nullptr, nullptr);
    // Reached from the windows above, never from the sheet.
    addLook("frmsuom", {}, nullptr, nullptr);
    addLook("frmfcxm", {}, nullptr, nullptr);
    addLook("frmdehm", {}, nullptr, "取消");
    addLook("frmdjchxsh", {}, nullptr, nullptr);
    addLook("frmdetz", {}, nullptr, nullptr);
    // These calculate the project to show its figures.
    for (WindowProfile& p : v)
      for (const char* calculating : {"frmzjtz", "frmfenxq", "frmdywj", "frmcdjsxx"})
        if (std::string(p.form) == calculating) p.calculates = true;
    return v;
  }();
  return profiles;
}

const std::vector<std::string>& NotAStep() {
  static const std::vector<std::string> forms = {
      // The main window itself and the splash before it.
      "frmzhuct", "frmqdct",
      // Shown by the pointer resting on a note, and by the print buttons.
      "frmFlexNote", "frmdyyl",
      // No command opens it.
      "frmrgdj",
      // The password asked at open.
      "frmsrkl"};
  return forms;
}

const WindowProfile* ProfileOf(const std::string& form) {
  for (const WindowProfile& p : WindowProfiles())
    if (form == p.form) return &p;
  return nullptr;
}

const WindowProfile* ProfileOfKind(const std::string& kind) {
  for (const WindowProfile& p : WindowProfiles())
    if (kind == p.kind && p.open) return &p;
  return nullptr;
}

std::string Runner::SomeFigure() {
  return PickOf<std::string>({"1.5", "0", "12", "100", "0.85", "3.25"});
}
std::string Runner::SomeText() {
  return PickOf<std::string>({"改", "abc", "A1"});
}

// A window of the kind: one of the kind's windows that fits the project.
void Runner::WindowStep(const WindowProfile& kindOf) {
  std::vector<const WindowProfile*> fitting;
  for (const WindowProfile& p : WindowProfiles())
    if (std::string(p.kind) == kindOf.kind && p.open && (!p.fits || p.fits(*this)))
      fitting.push_back(&p);
  if (fitting.empty()) return Describe("(none fits)");
  const WindowProfile& p = *PickOf(fitting);
  Describe(p.form);
  // A window that shows the project's figures calculates them first: the
  // person presses F5 before, so that its 取消 has nothing to change.
  if (p.calculates) Key(Qt::Key_F5);
  const Lines before = Witness();
  const Cells rows = Snapshot(g());
  confirmed_ = acted_ = false;
  driven_.clear();
  target_ = &p;
  p.open(*this);
  DriveShown();
  target_ = nullptr;
  if (!result_.findings.empty() || !programUp_) return;
  const bool kept = !confirmed_ && !acted_;
  for (const std::string& form : driven_) {
    const WindowProfile* d = ProfileOf(form);
    if (d && !d->cancelKeepsNothing) return Rebase(Witness());
  }
  if (kept) {
    const std::string diff = WitnessDifference(before, Witness());
    if (!diff.empty()) {
      std::string forms;
      for (const std::string& f : driven_) forms += " " + f;
      return Find("cancel-changed",
                  "closed without taking the edits," + forms + " changed " + diff);
    }
    if (Snapshot(g()) != rows)
      return Find("cancel-changed", "closed without taking the edits, the rows changed");
  }
  Rebase(Witness());
}

// The modeless windows the step's commands left shown.
void Runner::DriveShown() {
  for (const WindowProfile& p : WindowProfiles()) {
    if (!p.modeless || !programUp_) continue;
    if (ui::Form* f = p.modeless(*this)) Drive(*f, p);
  }
}

void Runner::Drive(ui::Form& form, const WindowProfile& p) {
  gui::FormView* v = host_->ViewOf(form);
  if (!v) return;
  driven_.insert(form.Name());
  Log("  drive " + form.Name());
  for (int n = 1 + Pick(3); n > 0 && form.IsShown(); --n) Poke(*v, form, p);
  if (!p.actions.empty() && form.IsShown() && Chance(0.35)) {
    const char* action = PickOf(p.actions);
    Log("  press " + std::string(action));
    if (PressCaption(*v, form, action)) acted_ = true;
  }
  if (form.IsShown()) Finish(*v, form, p);
}

// One edit: a figure typed into a box or a grid cell, or a box ticked.
// An entry of a tree (the item pickers' lists of 项目 and 目): its tick box
// clicked where it has one, else the entry itself, now and then twice.
void Runner::PokeTree(QWidget& w, ui::Form& form, const ui::Control& c) {
  auto* tree = qobject_cast<QTreeWidget*>(&w);
  if (!tree) tree = w.findChild<QTreeWidget*>();
  if (!tree) return;
  std::vector<QTreeWidgetItem*> items;
  for (QTreeWidgetItemIterator it(tree); *it && items.size() < 400; ++it) items.push_back(*it);
  if (items.empty()) return;
  const int i = Pick(static_cast<int>(items.size()));
  QTreeWidgetItem* item = items[static_cast<size_t>(i)];
  const QString text = item->text(0);
  const bool tick = (item->flags() & Qt::ItemIsUserCheckable) != 0;
  const bool twice = !tick && Chance(0.3);
  Log("  " + form.Name() + "." + c.Name() +
      (tick    ? " tick '"
       : twice ? " double-click '"
               : " click '") +
      gui::S(text) + "'");
  // Scrolling to it opens its parents, and the tree is laid out anew.
  tree->scrollToItem(item);
  QApplication::processEvents();
  const QList<QTreeWidgetItem*> again =
      tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  if (again.isEmpty()) return;
  const QRect at = tree->visualItemRect(again.front());
  const QPoint point = tick ? QPoint(at.left() + 10, at.center().y()) : at.center();
  if (twice) {
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, point);
  } else {
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, point);
  }
  QApplication::processEvents();
}

void Runner::Poke(gui::FormView& v, ui::Form& form, const WindowProfile& p) {
  std::vector<ui::Control*> can;
  for (ui::Control* c : form.Controls()) {
    if (!c->EffectivelyVisible() || !c->Enabled()) continue;
    if (std::any_of(p.avoid.begin(), p.avoid.end(),
                    [&](const char* name) { return c->Name() == name; }))
      continue;
    if (auto* t = dynamic_cast<ui::TextBox*>(c)) {
      if (!t->Locked() && t->PasswordChar().empty()) can.push_back(c);
    } else if (auto* gc = dynamic_cast<ui::GridControl*>(c)) {
      if (gc->grid.Editable() && gc->grid.Rows() > gc->grid.FixedRows() &&
          gc->grid.Cols() > gc->grid.FixedCols())
        can.push_back(c);
    } else if (c->kind() == ui::Kind::CheckBox) {
      can.push_back(c);
    } else if (c->kind() == ui::Kind::TreeView && !o_.firstWindows) {
      can.push_back(c);
    }
  }
  if (can.empty()) return;
  ui::Control* c = PickOf(can);
  QWidget* w = v.WidgetOf(*c);
  if (!w) return;
  if (auto* gc = dynamic_cast<ui::GridControl*>(c)) {
    gui::GridView* gv = v.GridOf(*gc);
    if (!gv) return;
    const ui::Grid& grid = gc->grid;
    std::vector<int> cols;
    for (int col = grid.FixedCols(); col < grid.Cols(); ++col)
      if (grid.ColWidth(col) > 0) cols.push_back(col);
    if (cols.empty()) return;
    const int r = grid.FixedRows() + Pick(std::min(grid.Rows() - grid.FixedRows(), 12));
    const int col = PickOf(cols);
    const std::string text = SomeFigure();
    Log("  " + form.Name() + "." + c->Name() + " (" + std::to_string(r) + "," +
        std::to_string(col) + ") '" + text + "'");
    ClickGridCell(*gv, r, col);
    if (!form.IsShown()) return;
    QWidget* target = gv->Editor()->isVisible() ? static_cast<QWidget*>(gv->Editor()) : gv;
    TypeInto(target, text);
    if (gv->Editor()->isVisible() && (Off(kOpenEditor) || Chance(0.7)))
      QTest::keyClick(gv->Editor(), Qt::Key_Return);
    QApplication::processEvents();
    return;
  }
  if (c->kind() == ui::Kind::TreeView) return PokeTree(*w, form, *c);
  if (c->kind() == ui::Kind::CheckBox) {
    Log("  " + form.Name() + "." + c->Name() + " clicked");
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
    QApplication::processEvents();
    return;
  }
  auto* t = static_cast<ui::TextBox*>(c);
  const std::string now = Trimmed(t->Text());
  const bool figure = now.find_first_not_of("0123456789.-") == std::string::npos;
  const std::string text = figure ? SomeFigure() : SomeText();
  Log("  " + form.Name() + "." + c->Name() + " '" + text + "'");
  QTest::mouseClick(w, Qt::LeftButton);
  QApplication::processEvents();
  if (!form.IsShown()) return;
  QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
  TypeInto(w, text);
  if (Off(kOpenEditor) || Chance(0.5)) QTest::keyClick(w, Qt::Key_Tab);
  QApplication::processEvents();
}

// 确定, 取消 or the close box; a window that is still up after it (a
// message refused the edits) goes with its close box.
void Runner::Finish(gui::FormView& v, ui::Form& form, const WindowProfile& p) {
  const int how = Pick(10);
  if (p.confirm && how < 6) {
    Log("  press " + std::string(p.confirm));
    if (PressCaption(v, form, p.confirm)) confirmed_ = true;
  } else if (p.cancel && how < 9) {
    Log("  press " + std::string(p.cancel));
    PressCaption(v, form, p.cancel);
  }
  if (form.IsShown()) {
    Log("  close box of " + form.Name());
    CloseBox(v);
  }
  // A window that asks on its close box and was answered so that it stays
  // is left as a person leaves it when they go on: closed by its program.
  if (form.IsShown() && !host_->Unload(form)) host_->Hide(form);
}

bool Runner::PressCaption(gui::FormView& v, ui::Form& form, const std::string& caption) {
  for (ui::Control* c : form.Controls()) {
    if (c->kind() != ui::Kind::CommandButton || c->Caption() != caption) continue;
    if (!c->EffectivelyVisible() || !c->Enabled()) return false;
    Press(v, *c);
    return true;
  }
  return false;
}

// Rows placed by a path other than typing: a block of quota rows copied and
// inserted under any row, a module's rows, or the quota browser's.
void Runner::PlaceStep() {
  const std::vector<int> quotas = RowsWhere([&](int r) { return Sheet::IsQuotaRow(g(), r); });
  if (quotas.empty()) return Describe("(no quota row)");
  const int from = PickOf(quotas);
  const int to = SomeRow();
  Describe("block of " + At(from, Sheet::Name) + " under " + At(to, Sheet::Name));
  Click(from, Sheet::Name);
  TaskPane("行块复制");
  Click(to, Sheet::Name);
  TaskPane("行块插入");
}

}  // namespace sequences::detail

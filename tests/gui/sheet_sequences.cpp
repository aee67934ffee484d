// The run of a sequence: the program in its real window, the steps of the
// sheet's commands, the person's hands and answers, exit and restart. The
// checks and the other windows have files of their own.

#include "sheet_sequences.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>
#include <system_error>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "gui/convert.h"
#include "gui/form_view.h"
#include "gui/grid_model.h"
#include "gui/grid_view.h"
#include "gui/guard.h"
#include "gui/qt_host.h"
#include "platform/grid.h"
#include "platform/settings.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "project/placement.h"
#include "project/protected_rows.h"
#include "quota/frmdetz.h"
#include "quota/library_cache.h"
#include "sequences_runner.h"
#include "shell/frmFlexNote.h"

namespace sequences {
namespace detail {

namespace Sheet = MainSheet;

namespace {
constexpr const char* kUnreadable = kUnreadableQuota;
}  // namespace

const std::vector<Weighted>& StepKinds() {
  static const std::vector<Weighted> kinds = [] {
    std::vector<Weighted> k = {
        // The sheet's commands, as the first runs drew them.
        {"type-quota", 10, true},
        {"type-quantity", 8, true},
        {"type-formula", 4, true},
        {"type-name", 5, true},
        {"type-here", 4, true},
        {"delete-row", 8, true},
        {"insert-row", 5, true},
        {"block-cut", 4, true},
        {"block-copy", 4, true},
        {"block-paste", 6, true},
        {"cell-cut", 3, true},
        {"cell-copy", 3, true},
        {"cell-paste", 5, true},
        {"cell-cut-paste", 3, true},
        {"undo", 6, true},
        {"redo", 4, true},
        {"adjust", 4, true},
        {"calculate", 8, true},
        {"unreadable-quota", 2, true},
        {"tick", 4, true},
        {"save-reopen", 6, true},
        // Rows placed where a path may refuse them, and leaving the program
        // or the project with work unsaved.
        {"place", 4, false},
        {"exit", 3, false},
        // The side panel's replace, the fee command and the bill imports.
        {"find-replace", 2, false, true},
        {"auto-fees", 1, false, true},
        {"import", 1, false, true},
        {"cell-note", 2, false, true},
    };
    // Every other window that edits, one kind a window or a family.
    std::set<std::string> seen;
    for (const WindowProfile& p : WindowProfiles())
      if (p.open && seen.insert(p.kind).second)
        k.push_back({p.kind, p.looks ? 1 : 2, false, p.later});
    return k;
  }();
  return kinds;
}

// ---- helpers of every file ----

Lines Section(const Lines& lines, const std::string& marker) {
  Lines out;
  bool in = false;
  for (const std::string& line : lines) {
    const bool isMarker = line.size() > 1 && line[0] == '[' && line[1] >= '0' && line[1] <= '9';
    if (isMarker) {
      in = line.rfind(marker, 0) == 0;
      continue;
    }
    if (in) out.push_back(line);
  }
  return out;
}

std::string RowName(const Cells& rows, size_t r) {
  if (r >= rows.size()) return "row " + std::to_string(r);
  const auto& row = rows[r];
  return "row " + std::to_string(r) + " [" + Trimmed(row[Sheet::QuotaNo]) + " " +
         Trimmed(row[Sheet::Name]) + "]";
}

// ---- the run ----

Runner::Runner(const Options& o) : o_(o) {}
Runner::~Runner() = default;

frmzhuct& Runner::main() {
  return app_->Frmzhuct();
}
ui::Grid& Runner::g() {
  return app_->MainSheet();
}
void Runner::Log(const std::string& line) {
  if (o_.log) o_.log(line);
}
void Runner::Find(const std::string& check, const std::string& detail) {
  if (!result_.findings.empty()) return;  // the first one tells
  result_.findings.push_back({check, detail, step_});
}
bool Runner::Off(const std::string& kind) const {
  // The first runs knew none of the later kinds: they are off there.
  if (o_.sheetOnly) {
    const auto& kinds = StepKinds();
    const auto it =
        std::find_if(kinds.begin(), kinds.end(), [&](const Weighted& w) { return w.kind == kind; });
    if (it == kinds.end() ? kind == kOpenEditor || kind == kEveryRowCosted : !it->sheet)
      return true;
  }
  return o_.off.count(kind) > 0;
}
bool Runner::Bill() const {
  return bill_;
}

Result Runner::Go() {
  std::error_code ec;
  fs::remove_all(o_.scratch, ec);
  home_ = o_.scratch / "program";
  fs::create_directories(home_ / "项目文件夹");
  for (const char* folder : {"sysdata", "示例文件夹"})
    fs::copy(o_.builtHome / folder, home_ / folder, fs::copy_options::recursive);
  const auto add = [&](const char* file, const std::string& line) {
    const fs::path path = home_ / "sysdata" / "bchde" / file;
    Lines lines = FileLines(path);
    lines.push_back(line);
    textfile::WriteFile(path, lines);
  };
  add("bcdemc.dpp", std::string(kUnreadable) + ",补充 组成无法读取,100,m3");
  add("bcdesj.dpp", std::string(kUnreadable) + ",20000,1.2,3,2.5,-1");
  // The run's project: the budget, or now and then the bill, drawn before
  // any step so that every step draws as it would in the other.
  if (!o_.sheetOnly) {
    std::seed_seq seeds{static_cast<uint32_t>(o_.seed), static_cast<uint32_t>(o_.seed >> 32), 0u};
    std::mt19937_64 rng(seeds);
    bill_ = std::uniform_real_distribution<double>(0, 1)(rng) < 0.35;
  }
  project_ = home_ / "示例文件夹" / (bill_ ? "示例清单.qel" : "示例预算.qel");
  base_ = o_.scratch / "原件.qel";
  fs::copy_file(project_, base_);

  host_ = std::make_unique<gui::QtHost>();
  host_->SetAnswerer(this);
  if (StartProgram()) {
    RecordPresets();
    for (int r = 1; r < g().Rows(); ++r)
      if (Sheet::IsQuotaRow(g(), r)) pool_.push_back(Trimmed(g().TextMatrix(r, Sheet::QuotaNo)));
    for (const std::string& line : FileLines(home_ / "sysdata" / "ysjzde" / "ysjzmc.dpp")) {
      const std::string number = line.substr(0, line.find(','));
      const auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
      if (number.size() == 5 && std::all_of(number.begin(), number.end(), digit) &&
          number.substr(2) != "000")
        pool_.push_back(number);
    }
    for (const char* more : {"100002", "110002", "99999"}) pool_.push_back(more);
    if (!o_.sheetOnly) CheckWindowCoverage();
    for (step_ = 1; step_ <= o_.steps + 1 && result_.findings.empty(); ++step_)
      RunStep(step_ > o_.steps);
  }
  EndProgram();
  host_->SetAnswerer(nullptr);
  QApplication::processEvents();
  host_.reset();
  QApplication::processEvents();
  return result_;
}

bool Runner::StartProgram() {
  app_ = std::make_unique<App>(*host_);
  app_->Libraries().SetFolder(home_);
  main().Settings = platform::SettingsStore(o_.scratch / "config");
  main().CommandLine = project_.string();
  exited_ = false;
  main().EndProgram = [this] { exited_ = true; };
  main().Unload.connect([this](bool& cancel) {
    if (!cancel) exited_ = true;
  });
  host_->Show(main());
  view_ = host_->ViewOf(main());
  sheet_ = view_ ? view_->GridOf(main().VSFlexGrid1) : nullptr;
  if (!sheet_) {
    Find("escaped", "the main window did not come up");
    return false;
  }
  view_->window()->activateWindow();
  if (!QTest::qWaitForWindowActive(view_->window())) {
    Find("escaped", "the main window did not become active");
    return false;
  }
  QApplication::processEvents();
  // The ticks come when the sequence says, through the timer's own path.
  main().Timer1.SetEnabled(false);
  app_->pub.AutosaveMinutes = 0.001;
  programUp_ = true;
  return true;
}

void Runner::EndProgram() {
  if (!app_) return;
  programUp_ = false;
  view_ = nullptr;
  sheet_ = nullptr;
  app_.reset();
  QApplication::processEvents();
}

// ---- drawing ----

int Runner::Pick(int n) {
  return std::uniform_int_distribution<int>(0, std::max(0, n - 1))(*rng_);
}
bool Runner::Chance(double p) {
  return std::uniform_real_distribution<double>(0, 1)(*rng_) < p;
}

bool Runner::IsUserRow(int r) {
  return preset::RowIdValue(g().TextMatrix(r, Sheet::RowId)) > 97 ||
         Trimmed(g().TextMatrix(r, Sheet::RowId)).empty();
}
// Mostly a row of the person's own, now and then any row.
int Runner::SomeRow() {
  std::vector<int> user;
  for (int r = 1; r < g().Rows(); ++r)
    if (IsUserRow(r)) user.push_back(r);
  if (user.empty() || Chance(0.15)) return 1 + Pick(g().Rows() - 1);
  return PickOf(user);
}
int Runner::SomeQuotaRow() {
  std::vector<int> quotas;
  for (int r = 1; r < g().Rows(); ++r)
    if (Sheet::IsQuotaRow(g(), r) && IsUserRow(r)) quotas.push_back(r);
  if (quotas.empty() || Chance(0.1)) return SomeRow();
  return PickOf(quotas);
}
// A row of the person's just above a preset row: once it is gone, the
// cursor stands on the preset.
int Runner::RowAboveAPreset() {
  std::vector<int> rows;
  for (int r = 1; r + 1 < g().Rows(); ++r)
    if (IsUserRow(r) && !IsUserRow(r + 1)) rows.push_back(r);
  return rows.empty() ? SomeRow() : PickOf(rows);
}
std::vector<int> Runner::RowsWhere(const std::function<bool(int)>& test) {
  std::vector<int> rows;
  for (int r = 1; r < g().Rows(); ++r)
    if (test(r)) rows.push_back(r);
  return rows;
}

// ---- steps ----

void Runner::RunStep(bool last) {
  std::seed_seq seeds{static_cast<uint32_t>(o_.seed), static_cast<uint32_t>(o_.seed >> 32),
                      static_cast<uint32_t>(step_)};
  std::mt19937_64 rng(seeds);
  rng_ = &rng;
  std::vector<const Weighted*> kinds;
  std::vector<int> weights;
  for (const Weighted& w : StepKinds())
    if ((w.sheet || !o_.sheetOnly) && !(w.later && o_.firstWindows)) {
      kinds.push_back(&w);
      weights.push_back(w.weight);
    }
  std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
  const std::string kind = last ? "save-reopen" : kinds[pick(rng)]->kind;
  const bool skipped = !last && (o_.off.count(kind) > 0 || o_.skip.count(step_) > 0);
  action_ = "#" + std::to_string(step_) + " " + kind + (skipped ? " (skipped)" : "");
  if (skipped) {
    result_.actions.push_back(action_);
    Log(action_);
    return;
  }
  if (!programUp_ && !StartProgram()) return;
  // The person comes back to the main window after another one closed.
  if (QApplication::activeWindow() != view_->window()) {
    view_->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(view_->window()))
      return Find("escaped", "the main window did not become active again");
  }
  fileBefore_ = FileBytes(project_);
  messages_.clear();
  const std::set<std::string> standing = Standing();
  inCommand_ = true;
  Do(kind);
  inCommand_ = false;
  QApplication::processEvents();
  result_.actions.push_back(action_);
  if (programUp_) CheckPlacement(kind, standing);
}

// ---- where rows stand ----

// The rows that stand where the placement table forbids, by identifier.
std::set<std::string> Runner::Standing() {
  std::set<std::string> rows;
  if (!programUp_) return rows;
  for (const auto& f : placement::Findings(g(), app_->pub.ProjectKind, app_->pub.ProjectSubKind))
    rows.insert("row id " + Trimmed(g().TextMatrix(f.row, Sheet::RowId)) + " [" +
                Trimmed(g().TextMatrix(f.row, Sheet::QuotaNo)) + " " +
                Trimmed(g().TextMatrix(f.row, Sheet::Name)) + "]");
  return rows;
}

// A step that places rows leaves none where the table forbids; taking rows
// out places none (a section's heading may go before its rows).
void Runner::CheckPlacement(const std::string& kind, const std::set<std::string>& before) {
  if (kind == "delete-row" || kind == "block-cut" || kind == "redo") return;
  for (const std::string& row : Standing())
    if (!before.contains(row)) return Find("placement", row + " stands where it may not");
}

void Runner::Describe(const std::string& what) {
  action_ += " " + what;
  Log(action_);
}
std::string Runner::At(int r, int c) {
  return "row " + std::to_string(r) + " [" + Trimmed(g().TextMatrix(r, Sheet::QuotaNo)) + " " +
         Trimmed(g().TextMatrix(r, Sheet::Name)) + "] col " + std::to_string(c);
}

void Runner::Do(const std::string& kind) {
  if (kind == "type-quota" || kind == "unreadable-quota") {
    TypeQuota(kind == "unreadable-quota" ? std::string(kUnreadable) : PickOf(pool_));
  } else if (kind == "type-quantity") {
    TypeIn(SomeQuotaRow(), Sheet::Quantity, PickOf<std::string>({"12.5", "3", "0", "100", "0.75"}));
  } else if (kind == "type-formula") {
    TypeIn(SomeQuotaRow(), Sheet::Quantity, PickOf<std::string>({"=2*3", "=1.5+2.25", "=10/4"}));
  } else if (kind == "type-name") {
    TypeIn(SomeRow(), Sheet::Name, PickOf<std::string>({"XYZ", "abc", "A沟槽"}));
  } else if (kind == "type-here") {
    // Where the cursor stands after the last command, without a click:
    // the state the sheet acts on must be that row's.
    const std::string text = PickOf<std::string>({"XYZ", "12"});
    Describe(At(g().Row(), g().Col()) + " '" + text + "'");
    Type(text);
    Key(Qt::Key_Return);
  } else if (kind == "delete-row" || kind == "insert-row") {
    const int r = kind == "delete-row" && Chance(0.3) ? RowAboveAPreset() : SomeRow();
    Describe(At(r, Sheet::Name));
    Click(r, Sheet::Name);
    Key(kind == "delete-row" ? Qt::Key_F9 : Qt::Key_F8);
  } else if (kind == "block-cut" || kind == "block-copy") {
    const int r = SomeRow();
    // Now and then a block longer than the history of deletions.
    const int last = std::min(g().Rows() - 1, r + (Chance(0.1) ? 10 + Pick(5) : Pick(3)));
    Describe(At(r, Sheet::Name) + " to row " + std::to_string(last));
    Click(r, Sheet::Name);
    Click(last, Sheet::Name, Qt::ShiftModifier);
    TaskPane(kind == "block-cut" ? "行块剪切" : "行块复制");
  } else if (kind == "block-paste") {
    const int r = SomeRow();
    Describe(At(r, Sheet::Name));
    Click(r, Sheet::Name);
    TaskPane("行块插入");
  } else if (kind == "cell-cut" || kind == "cell-copy" || kind == "cell-paste") {
    const int r = SomeRow();
    const int c = PickOf<int>({Sheet::QuotaNo, Sheet::Quantity, Sheet::Name, Sheet::Unit});
    Describe(At(r, c));
    Click(r, c);
    Key(kind == "cell-cut"    ? Qt::Key_X
        : kind == "cell-copy" ? Qt::Key_C
                              : Qt::Key_V,
        Qt::ControlModifier);
  } else if (kind == "cell-cut-paste") {
    CutAndPasteBack();
  } else if (kind == "undo" || kind == "redo") {
    Describe("");
    Key(kind == "undo" ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
  } else if (kind == "adjust") {
    const int r = SomeQuotaRow();
    Describe(At(r, Sheet::Name));
    Click(r, Sheet::Name);
    Key(Qt::Key_Q, Qt::ControlModifier);
  } else if (kind == "calculate") {
    const bool open = !Off(kOpenEditor) && Chance(0.25) && LeaveEditorOpen();
    Describe(open ? "with an editor open" : "");
    Key(Qt::Key_F5);
    if (open) CheckEditorTaken("F5");
  } else if (kind == "tick") {
    Describe("");
    gui::Tick(*host_, main().Timer1);
  } else if (kind == "save-reopen") {
    Describe("");
    SaveReopenAndCheck();
  } else if (kind == "exit") {
    ExitStep();
  } else if (kind == "find-replace") {
    FindReplaceStep();
  } else if (kind == "auto-fees") {
    Describe("");
    Menu(main().zdfxqf);
  } else if (kind == "import") {
    ImportStep();
  } else if (kind == "cell-note") {
    NoteStep();
  } else if (kind == "place") {
    PlaceStep();
  } else if (const WindowProfile* p = ProfileOfKind(kind)) {
    WindowStep(*p);
  } else {
    Find("escaped", "no step of kind " + kind);
  }
}

void Runner::TypeQuota(const std::string& number) {
  int r = SomeQuotaRow();
  // A fresh row below for the quota now and then: Enter on the number.
  const bool fresh = Chance(0.4) && Sheet::IsQuotaRow(g(), r);
  Describe(At(r, Sheet::QuotaNo) + (fresh ? " fresh row" : "") + " '" + number + "'");
  Click(r, Sheet::QuotaNo);
  if (fresh) {
    Key(Qt::Key_Return);
    r = g().Row();
  }
  Type(number);
  Key(Qt::Key_Return);
}

// Ctrl+X and Ctrl+V in the same cell: the row is as it was, as when the
// same text is typed again.
void Runner::CutAndPasteBack() {
  const int r = SomeQuotaRow();
  const int c = PickOf<int>({Sheet::QuotaNo, Sheet::QuotaNo, Sheet::Name});
  Describe(At(r, c));
  Click(r, c);
  const std::string text = g().TextMatrix(r, c);
  if (g().Row() != r || Trimmed(text).empty()) return;
  const Cells before = Snapshot(g());
  Key(Qt::Key_X, Qt::ControlModifier);
  // A refused cut leaves nothing of this cell to paste back.
  if (host_->ClipboardText() != text || g().Row() != r) return;
  Key(Qt::Key_V, Qt::ControlModifier);
  const Cells after = Snapshot(g());
  if (after.size() != before.size()) return Find("cell-round-trip", "the rows changed in number");
  const auto& was = before[static_cast<size_t>(r)];
  const auto& is = after[static_cast<size_t>(r)];
  for (const int col :
       {Sheet::Name, Sheet::QuotaNo, Sheet::Unit, Sheet::Quantity, Sheet::AdjustState,
        Sheet::QuotaSource, Sheet::QuotaQuantity, Sheet::AdjustNote, Sheet::QuantityFormula,
        Sheet::Substitution, Sheet::Combination, Sheet::QuotaData})
    if (Trimmed(is[static_cast<size_t>(col)]) != Trimmed(was[static_cast<size_t>(col)]))
      return Find("cell-round-trip", RowName(before, static_cast<size_t>(r)) + " col " +
                                         std::to_string(col) + ": '" +
                                         is[static_cast<size_t>(col)] + "', was '" +
                                         was[static_cast<size_t>(col)] + "'");
}

// 定额调整: a coefficient and 确定, or 取消; now and then the coefficient is
// left in its box as 确定 is clicked.
void Runner::Adjust(frmdetz& d) {
  gui::FormView* v = host_->ViewOf(d);
  if (v && Chance(0.75)) {
    if (auto* tabs = v->WidgetOf(d.SSTab1)->findChild<QTabBar*>())
      QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    const ui::TextBox* box = PickOf<const ui::TextBox*>({&d.Text8, &d.Text9, &d.Text10});
    if (auto* edit = qobject_cast<QLineEdit*>(v->WidgetOf(*box))) {
      edit->setFocus();
      edit->selectAll();
      QTest::keyClick(edit, Qt::Key_Delete);
      QTest::keyClicks(edit, gui::Q(PickOf<std::string>({"1.1", "0.9", "1.05"})));
    }
    Press(*v, d.Command1);
  } else if (v) {
    Press(*v, d.Command2);
  }
  if (d.IsLoaded() && d.IsShown() && !host_->Unload(d)) host_->Hide(d);
}

// ---- the person answering ----

gui::DialogReply Runner::Answer(const gui::DialogRequest& request) {
  Log("  dialog " + gui::Describe(request));
  if (request.kind == gui::DialogRequest::Kind::Message && request.text == gui::kCommandFailed)
    Find("escaped", action_ + ": " + request.text);
  if (request.kind == gui::DialogRequest::Kind::Message) messages_.push_back(request.text);
  // 打开 asks for the file after the project was saved on the person's 是.
  if (request.kind == gui::DialogRequest::Kind::OpenFile) fileBefore_ = FileBytes(project_);
  TickInside(gui::Describe(request));
  gui::DialogReply reply;
  switch (request.kind) {
    case gui::DialogRequest::Kind::Message:
      reply.accepted = true;
      reply.answer = Preferred(request.buttons);
      if (saveQuestion_ && request.text == "本项目已改变，是否保存文件？") {
        reply.answer = *saveQuestion_;
        saveQuestion_.reset();
      }
      break;
    case gui::DialogRequest::Kind::OpenFile:
      reply.accepted = true;
      reply.text = openFile_ ? *openFile_ : project_.string();
      openFile_.reset();
      break;
    case gui::DialogRequest::Kind::SaveFile:
      reply.accepted = true;
      reply.text = (o_.scratch / "另存.qel").string();
      break;
    case gui::DialogRequest::Kind::PopupMenu:
      if (!popup_.empty() && std::find(request.choosable.begin(), request.choosable.end(),
                                       popup_) != request.choosable.end()) {
        reply.accepted = true;
        reply.text = popup_;
      }
      popup_.clear();
      break;
    default:
      break;  // cancelled
  }
  return reply;
}

void Runner::ModalShown(ui::Form& form) {
  Log("  modal " + form.Name());
  TickInside("modal " + form.Name());
  driven_.insert(form.Name());
  if (auto* d = dynamic_cast<frmdetz*>(&form)) {
    Adjust(*d);
    acted_ = true;  // whatever step it came in, it may have taken its edits
    return;
  }
  if (!o_.sheetOnly) {
    if (const WindowProfile* p = ProfileOf(form.Name())) {
      Drive(form, *p);
      return;
    }
  }
  if (form.IsLoaded() && !host_->Unload(form)) host_->Hide(form);
}

ui::MsgAnswer Runner::Preferred(ui::MsgButtons buttons) {
  const std::vector<ui::MsgAnswer> offered = ui::AnswersOf(buttons);
  for (ui::MsgAnswer a : {ui::MsgAnswer::Yes, ui::MsgAnswer::OK, ui::MsgAnswer::Ignore,
                          ui::MsgAnswer::No, ui::MsgAnswer::Cancel, ui::MsgAnswer::Abort})
    if (std::find(offered.begin(), offered.end(), a) != offered.end()) return a;
  return offered.back();
}

// ---- the person's hands ----

void Runner::ClickGridCell(gui::GridView& grid, int r, int c, Qt::KeyboardModifiers mods) {
  detail::ClickGridCell(grid, r, c, mods);
}
void Runner::Click(int r, int c, Qt::KeyboardModifiers mods) {
  ClickGridCell(*sheet_, std::clamp(r, 1, g().Rows() - 1), c, mods);
}
void Runner::DoubleClick(int r, int c) {
  DoubleClickGridCell(*sheet_, std::clamp(r, 1, g().Rows() - 1), c);
}
void Runner::RightClick(int r, int c, const std::string& entry) {
  r = std::clamp(r, 1, g().Rows() - 1);
  Click(r, c);
  gui::GridModel* m = sheet_->gridModel();
  const QModelIndex idx = m->index(m->TableRow(r), m->TableCol(c));
  popup_ = entry;
  QTest::mouseClick(sheet_->viewport(), Qt::RightButton, {}, sheet_->visualRect(idx).center());
  QApplication::processEvents();
  popup_.clear();
}
QWidget* Runner::KeyTarget() {
  return GridKeys(*sheet_);
}
void Runner::Key(Qt::Key key, Qt::KeyboardModifiers mods) {
  QTest::keyClick(KeyTarget(), key, mods);
  QApplication::processEvents();
}
void Runner::TypeInto(QWidget* target, const std::string& text) {
  detail::TypeInto(target, text);
}
void Runner::Type(const std::string& text) {
  for (const QChar ch : gui::Q(text)) TypeInto(KeyTarget(), gui::S(QString(ch)));
}
void Runner::TypeIn(int r, int c, const std::string& text) {
  Describe(At(r, c) + " '" + text + "'");
  Click(r, c);
  Type(text);
  Key(Qt::Key_Return);
}
void Runner::TaskPane(const char* entry) {
  auto* tabs = view_->WidgetOf(main().SSTab1)->findChild<QTabBar*>();
  if (tabs && tabs->currentIndex() != 2) {
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    QApplication::processEvents();
  }
  QWidget* w = view_->WidgetOf(main().TreeView3);
  auto* tree = qobject_cast<QTreeWidget*>(w);
  if (!tree && w) tree = w->findChild<QTreeWidget*>();
  if (!tree) return Find("escaped", "the task pane is not shown");
  const QList<QTreeWidgetItem*> items =
      tree->findItems(gui::Q(entry), Qt::MatchExactly | Qt::MatchRecursive);
  if (items.isEmpty()) return Find("escaped", std::string("no task pane entry ") + entry);
  tree->scrollToItem(items.front());
  QApplication::processEvents();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                    tree->visualItemRect(items.front()).center());
  QApplication::processEvents();
}
void Runner::Menu(const ui::Menu& entry) {
  QAction* a = view_->ActionOf(entry);
  if (!a) return Find("escaped", "no menu entry " + entry.Name());
  a->trigger();
  QApplication::processEvents();
}
void Runner::Toolbar(bool second, const std::string& key) {
  ui::Toolbar& bar = second ? main().Toolbar2 : main().Toolbar1;
  QAction* a = view_->ActionOf(bar.Buttons(key));
  auto* w = qobject_cast<QToolBar*>(view_->WidgetOf(bar));
  QWidget* button = a && w ? w->widgetForAction(a) : nullptr;
  if (!button) return Find("escaped", "no toolbar button " + key);
  QTest::mouseClick(button, Qt::LeftButton);
  QApplication::processEvents();
}
void Runner::Press(gui::FormView& v, const ui::Control& button) {
  if (auto* w = qobject_cast<QAbstractButton*>(v.WidgetOf(button))) {
    QTest::mouseClick(w, Qt::LeftButton);
    QApplication::processEvents();
  }
}
void Runner::CloseBox(gui::FormView& v) {
  if (QWidget* w = v.window()) w->close();
  QApplication::processEvents();
}

// ---- an editor left open ----

bool Runner::LeaveEditorOpen() {
  // A name or a quantity of a row of the person's: texts that Enter takes as
  // typed.
  const std::vector<int> rows = RowsWhere([&](int r) { return IsUserRow(r); });
  if (rows.empty()) return false;
  const int r = PickOf(rows);
  const bool quantity = Sheet::IsQuotaRow(g(), r) && Chance(0.6);
  const int c = quantity ? Sheet::Quantity : Sheet::Name;
  const std::string text = quantity ? PickOf<std::string>({"13000", "7.5", "42"})
                                    : PickOf<std::string>({"未按回车", "Typed"});
  Click(r, c);
  if (g().Row() != r || g().Col() != c) return false;
  const std::string before = g().TextMatrix(r, c);
  Type(text);
  if (!sheet_->Editor()->isVisible() || Trimmed(before) == text) {
    if (sheet_->Editor()->isVisible()) Key(Qt::Key_Escape);
    return false;
  }
  editor_ = OpenEditor{r, c, text, before};
  action_ += " (editor open at " + At(r, c) + ": '" + text + "')";
  messages_.clear();
  return true;
}

void Runner::CheckEditorTaken(const std::string& what) {
  if (!editor_) return;
  const OpenEditor e = *editor_;
  editor_.reset();
  // A text the cell refuses stops the command with its message.
  if (!messages_.empty()) return;
  if (sheet_ && sheet_->Editor()->isVisible())
    return Find("lost-editor-text", what + " left the editor open at row " + std::to_string(e.r) +
                                        " with '" + e.text + "'");
  if (e.r >= g().Rows() || Trimmed(g().TextMatrix(e.r, e.c)) != e.text)
    Find("lost-editor-text",
         what + " did not take '" + e.text + "' typed into row " + std::to_string(e.r) + " col " +
             std::to_string(e.c) + ": the cell holds '" +
             (e.r < g().Rows() ? g().TextMatrix(e.r, e.c) : std::string("<gone>")) + "'");
}

// ---- the side panel's replace and the bill imports ----

// 数据窗's replace frame (a double click on the page turns its frames), a
// text and its replacement typed into the boxes, 开始 and now and then
// 下一个. The replacement is typing: the placement check after the step
// holds it to the same table.
void Runner::FindReplaceStep() {
  auto* tabs = view_->WidgetOf(main().SSTab1)->findChild<QTabBar*>();
  if (!tabs) return Find("escaped", "the side panel has no tabs");
  if (tabs->currentIndex() != 3) {
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    QApplication::processEvents();
  }
  for (int i = 0; i < 3 && !main().Frame2.Visible(); ++i) {
    QTest::mouseDClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    QApplication::processEvents();
  }
  if (!main().Frame2.Visible()) return Find("escaped", "the replace frame is not shown");
  const auto [key, with] = PickOf<std::pair<std::string, std::string>>(
      {{"土方", "土石方"}, {"100", "120"}, {"7", "8"}, {"m3", "m2"}, {"2", "3"}, {"工程", "X"}});
  const int more = Pick(3);
  Describe("'" + key + "' to '" + with + "', " + std::to_string(more) + " more");
  for (const auto& [box, text] : {std::pair{&main().Text2, key}, std::pair{&main().Text3, with}}) {
    auto* edit = qobject_cast<QLineEdit*>(view_->WidgetOf(*box));
    if (!edit) return Find("escaped", "the replace frame has no text box");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    TypeInto(edit, text);
  }
  Press(*view_, main().Command5);
  for (int i = 0; i < more; ++i) Press(*view_, main().Command6);
}

// 导入文件→清单格式1 or 2 with the shipped sample of the format, the
// question answered as the person prefers.
void Runner::ImportStep() {
  const bool second = Chance(0.5);
  Describe(second ? "清单格式2" : "清单格式1");
  openFile_ =
      (home_ / "示例文件夹" / (second ? "示例清单格式2.txt" : "示例清单格式1.txt")).string();
  Menu(second ? main().menuqdgs2 : main().menuqdgs1);
  openFile_.reset();
  if (!programUp_ || app_->pub.ProjectFilePath == project_.string()) return;
  // The import made a project of its own: the person saves it under a name
  // (另存为) and works on with it, as the run's project from now on. The old
  // one was written on the person's 是 to the import's question.
  fileBefore_ = FileBytes(project_);
  Menu(main().lcw);
  const fs::path saved = o_.scratch / "另存.qel";
  if (app_->pub.ProjectFilePath != saved.string())
    return Find("escaped", "the imported project was not saved as " + saved.string() + " but as '" +
                               app_->pub.ProjectFilePath + "'");
  Log("  the run goes on with " + saved.string());
  project_ = saved;
  bill_ = app_->pub.ProjectKind == 3;
  RecordPresets();
  Rebase(Witness());
}

// A cell's note: 插入批注 from the pop-up menu where the cell has none, the
// pointer rested on the cell to open it, a text typed into it, and the
// pointer back in the main window, which takes the text into the cell.
void Runner::NoteStep() {
  const int r = SomeRow();
  const int c = PickOf<int>({Sheet::Name, Sheet::Quantity, Sheet::Unit});
  const std::string text = PickOf<std::string>({"核对", "见图纸", "L,W"});
  Describe(At(r, c) + " '" + text + "'");
  gui::GridModel* m = sheet_->gridModel();
  const QModelIndex cell = m->index(m->TableRow(r), m->TableCol(c));
  sheet_->scrollTo(cell, QAbstractItemView::PositionAtCenter);
  QApplication::processEvents();
  // A row the sheet does not show (folded away) has no place for the pointer.
  if (sheet_->visualRect(cell).height() < 4) return Describe("(the row is not shown)");
  if (!g().HasCellData(r, c)) RightClick(r, c, "插入批注");
  if (!g().HasCellData(r, c)) return;  // an editor the cell refused kept the menu away
  const auto at = [&](int row, int col) {
    return sheet_->visualRect(m->index(m->TableRow(row), m->TableCol(col))).center();
  };
  // Onto the cell from the row beside it, both mid-view, clear of the
  // frozen heading that covers the top row: a note shown before closes and
  // this one opens (a move to where the pointer already is would be no move
  // at all).
  const int beside = r > 1 ? r - 1 : r + 1;
  sheet_->scrollTo(m->index(m->TableRow(r), m->TableCol(c)), QAbstractItemView::PositionAtCenter);
  QApplication::processEvents();
  QTest::mouseMove(sheet_->viewport(), at(beside, c));
  QApplication::processEvents();
  QTest::mouseMove(sheet_->viewport(), at(r, c));
  QApplication::processEvents();
  frmFlexNote* popup = app_->OpenFrmFlexNote();
  if (!popup || !popup->IsShown())
    return Find("escaped", "the note of " + At(r, c) + " did not open");
  gui::FormView* pv = host_->ViewOf(*popup);
  QWidget* box = pv ? pv->WidgetOf(popup->txtNote) : nullptr;
  if (!box) return Find("escaped", "the note popup has no text box");
  box->window()->activateWindow();
  if (!QTest::qWaitForWindowActive(box->window()))
    return Find("escaped", "the note popup did not become active");
  QTest::keyClick(box, Qt::Key_End);
  TypeInto(box, text);
  const std::string typed = frmFlexNote::StoredText(popup->txtNote.Text());
  view_->window()->activateWindow();
  if (!QTest::qWaitForWindowActive(view_->window()))
    return Find("escaped", "the main window did not become active again");
  QApplication::processEvents();
  if (g().CellData(r, c) != typed)
    Find("lost-work", "the note typed into " + At(r, c) + " is '" + g().CellData(r, c) +
                          "', not '" + typed + "'");
}

// ---- leaving the project or the program ----

// 退出, the close box or 打开 with the project changed: the question answered
// 是, 否 or 取消, now and then with an editor left open. 是 writes the work,
// 否 leaves the file as it was, 取消 leaves the program as it was; after an
// exit the program starts again on its file.
void Runner::ExitStep() {
  const int how = Pick(3);  // 0 退出, 1 the close box, 2 打开
  const ui::MsgAnswer answer =
      PickOf<ui::MsgAnswer>({ui::MsgAnswer::Yes, ui::MsgAnswer::No, ui::MsgAnswer::Cancel});
  if (!Off(kOpenEditor) && Chance(0.4)) LeaveEditorOpen();
  const char* hows[] = {"文件→退出", "close box", "文件→打开"};
  const char* answers[] = {"是", "否", "取消"};
  const int a = answer == ui::MsgAnswer::Yes ? 0 : answer == ui::MsgAnswer::No ? 1 : 2;
  Describe(std::string(hows[how]) + ", " + answers[a] + " to the question");
  Cells before = Snapshot(g());
  if (editor_) {
    auto& row = before[static_cast<size_t>(editor_->r)];
    row[static_cast<size_t>(editor_->c)] = editor_->text;
    // A number typed over a quantity's formula is a quantity of its own.
    if (editor_->c == Sheet::Quantity) row[Sheet::QuantityFormula].clear();
  }
  const bool changed = app_->pub.ProjectModified == 1 || editor_.has_value();
  const std::string file = FileBytes(project_);
  // An editor an earlier step left open with a text the cell refused counts
  // as much as one left open here: the command takes it first.
  const bool editing = sheet_->Editor()->isVisible();
  saveQuestion_ = answer;
  exited_ = false;
  if (how == 0) Menu(main().tchu);
  if (how == 1) CloseBox(*view_);
  if (how == 2) Menu(main().dak);
  const bool asked = !saveQuestion_;
  saveQuestion_.reset();
  const OpenEditor e = editor_.value_or(OpenEditor{});
  const bool refused = editing && !messages_.empty() &&
                       std::find(messages_.begin(), messages_.end(),
                                 "本项目已改变，是否保存文件？") == messages_.end();
  editor_.reset();
  if (refused) return;  // the text stopped the command with its message
  if (changed && !asked)
    return Find("lost-work", std::string(hows[how]) + " with the project changed asked nothing" +
                                 (e.r ? " (an editor was open with '" + e.text + "')" : ""));
  const bool gone = how == 2 ? !asked || answer != ui::MsgAnswer::Cancel : exited_;
  if (asked && answer == ui::MsgAnswer::Cancel) {
    if (gone) return Find("lost-work", std::string(hows[how]) + " went on after 取消");
    if (FileBytes(project_) != file)
      return Find("lost-work", std::string(hows[how]) + " answered 取消 wrote the file");
    return;
  }
  if (how != 2 && !exited_)
    return Find("lost-work", std::string(hows[how]) + " left the program up");
  if (!asked || answer == ui::MsgAnswer::No) {
    if (FileBytes(project_) != file)
      return Find("lost-work", std::string(hows[how]) + " answered 否 wrote the file");
  }
  if (how != 2) {
    EndProgram();
    if (!StartProgram()) return;
  }
  if (asked && answer == ui::MsgAnswer::Yes) {
    CompareRows("lost-work", before, Snapshot(g()),
                (std::string(hows[how]) + " answered 是, then the project reopened").c_str());
  } else {
    // The work since the last save is dropped on purpose: the one-go
    // program starts from what the file holds.
    Rebase(Witness());
  }
}

}  // namespace detail

const std::vector<std::string>& Kinds() {
  static const std::vector<std::string> kinds = [] {
    std::vector<std::string> k;
    for (const detail::Weighted& w : detail::StepKinds()) k.push_back(w.kind);
    k.push_back(detail::kTickInside);
    k.push_back(detail::kSaveBeforeF5);
    k.push_back(detail::kOpenEditor);
    k.push_back(detail::kEveryRowCosted);
    return k;
  }();
  return kinds;
}

Result Run(const Options& options) {
  detail::Runner runner(options);
  return runner.Go();
}

}  // namespace sequences

#include "sheet_sequences.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <random>
#include <system_error>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "gui/convert.h"
#include "gui/dialog_answerer.h"
#include "gui/form_view.h"
#include "gui/grid_model.h"
#include "gui/grid_view.h"
#include "gui/guard.h"
#include "gui/qt_host.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"
#include "platform/settings.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "project/protected_rows.h"
#include "quota/frmdetz.h"
#include "quota/library_cache.h"

namespace sequences {
namespace {

namespace fs = std::filesystem;
namespace Sheet = MainSheet;
using Cells = std::vector<std::vector<std::string>>;

// A supplementary quota whose composition names a code no catalogue has: the
// screening of F5 stops at it.
constexpr const char* kUnreadable = "110099";

struct Weighted {
  const char* kind;
  int weight;
};
// The steps' kinds and how often each comes.
constexpr Weighted kSteps[] = {
    {"type-quota", 10},
    {"type-quantity", 8},
    {"type-formula", 4},
    {"type-name", 5},
    {"type-here", 4},
    {"delete-row", 8},
    {"insert-row", 5},
    {"block-cut", 4},
    {"block-copy", 4},
    {"block-paste", 6},
    {"cell-cut", 3},
    {"cell-copy", 3},
    {"cell-paste", 5},
    {"cell-cut-paste", 3},
    {"undo", 6},
    {"redo", 4},
    {"adjust", 4},
    {"calculate", 8},
    {"unreadable-quota", 2},
    {"tick", 4},
    {"save-reopen", 6},
};
// Not steps, but what the steps may meet: the auto-save's ticks inside the
// steps' dialogs, and a save of rows changed since the last F5 (off: the
// check presses F5 before its Ctrl+S).
constexpr const char* kTickInside = "tick-inside";
constexpr const char* kSaveBeforeF5 = "save-before-f5";

std::string Trimmed(const std::string& s) {
  return vb::Trim(s);
}

std::string FileBytes(const fs::path& path) {
  std::string b;
  if (!textfile::ReadBytes(path, b)) return "<unreadable>";
  return b;
}

std::vector<std::string> FileLines(const fs::path& path) {
  std::vector<std::string> lines;
  textfile::ReadFile(path, lines);
  return lines;
}

Cells Snapshot(const ui::Grid& g) {
  Cells cells(static_cast<size_t>(g.Rows()));
  for (int r = 0; r < g.Rows(); ++r)
    for (int c = 0; c < g.Cols(); ++c) cells[static_cast<size_t>(r)].push_back(g.TextMatrix(r, c));
  return cells;
}

// The lines of the file's section whose marker starts with `marker`.
std::vector<std::string> Section(const std::vector<std::string>& lines, const std::string& marker) {
  std::vector<std::string> out;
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

// A row as a finding names it.
std::string RowName(const Cells& rows, size_t r) {
  if (r >= rows.size()) return "row " + std::to_string(r);
  const auto& row = rows[r];
  return "row " + std::to_string(r) + " [" + Trimmed(row[Sheet::QuotaNo]) + " " +
         Trimmed(row[Sheet::Name]) + "]";
}

class Runner : public gui::DialogAnswerer {
 public:
  explicit Runner(const Options& o) : o_(o) {}

  Result Go() {
    Prepare();
    host_ = std::make_unique<gui::QtHost>();
    host_->SetAnswerer(this);
    app_ = std::make_unique<App>(*host_);
    app_->Libraries().SetFolder(home_);
    main().Settings = platform::SettingsStore(o_.scratch / "config");
    main().CommandLine = project_.string();
    host_->Show(main());
    view_ = host_->ViewOf(main());
    sheet_ = view_ ? view_->GridOf(main().VSFlexGrid1) : nullptr;
    if (!sheet_) {
      Find("escaped", "the main window did not come up");
      return result_;
    }
    view_->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(view_->window())) {
      Find("escaped", "the main window did not become active");
      return result_;
    }
    QApplication::processEvents();
    // The ticks come when the sequence says, through the timer's own path.
    main().Timer1.SetEnabled(false);
    app_->pub.AutosaveMinutes = 0.001;
    RecordPresets();
    PoolQuotaNumbers();
    for (step_ = 1; step_ <= o_.steps + 1 && result_.findings.empty(); ++step_)
      RunStep(step_ > o_.steps);
    host_->SetAnswerer(nullptr);
    app_.reset();
    QApplication::processEvents();
    host_.reset();
    QApplication::processEvents();
    return result_;
  }

  // ---- the person answering ----

  gui::DialogReply Answer(const gui::DialogRequest& request) override {
    Log("  dialog " + gui::Describe(request));
    if (request.kind == gui::DialogRequest::Kind::Message && request.text == gui::kCommandFailed)
      Find("escaped", action_ + ": " + request.text);
    TickInside(gui::Describe(request));
    gui::DialogReply reply;
    switch (request.kind) {
      case gui::DialogRequest::Kind::Message:
        reply.accepted = true;
        reply.answer = Preferred(request.buttons);
        break;
      case gui::DialogRequest::Kind::OpenFile:
        reply.accepted = true;
        reply.text = project_.string();
        break;
      case gui::DialogRequest::Kind::SaveFile:
        reply.accepted = true;
        reply.text = (o_.scratch / "另存.qel").string();
        break;
      default:
        break;  // cancelled
    }
    return reply;
  }

  void ModalShown(ui::Form& form) override {
    Log("  modal " + form.Name());
    TickInside("modal " + form.Name());
    if (auto* d = dynamic_cast<frmdetz*>(&form)) {
      Adjust(*d);
    } else if (form.IsLoaded() && !host_->Unload(form)) {
      host_->Hide(form);
    }
  }

 private:
  frmzhuct& main() { return app_->Frmzhuct(); }
  ui::Grid& g() { return app_->MainSheet(); }
  void Log(const std::string& line) {
    if (o_.log) o_.log(line);
  }
  void Find(const std::string& check, const std::string& detail) {
    if (!result_.findings.empty()) return;  // the first one tells
    result_.findings.push_back({check, detail, step_});
  }

  // ---- the program's folder ----

  void Prepare() {
    std::error_code ec;
    fs::remove_all(o_.scratch, ec);
    home_ = o_.scratch / "program";
    fs::create_directories(home_ / "项目文件夹");
    for (const char* folder : {"sysdata", "示例文件夹"})
      fs::copy(o_.builtHome / folder, home_ / folder, fs::copy_options::recursive);
    const auto add = [&](const char* file, const std::string& line) {
      const fs::path path = home_ / "sysdata" / "bchde" / file;
      std::vector<std::string> lines = FileLines(path);
      lines.push_back(line);
      textfile::WriteFile(path, lines);
    };
    add("bcdemc.dpp", std::string(kUnreadable) + ",补充 组成无法读取,100,m3");
    add("bcdesj.dpp", std::string(kUnreadable) + ",20000,1.2,3,2.5,-1");
    project_ = home_ / "示例文件夹" / "示例预算.qel";
    base_ = o_.scratch / "原件.qel";
    fs::copy_file(project_, base_);
  }

  void PoolQuotaNumbers() {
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
  }

  // ---- steps ----

  const char* PickKind() {
    std::vector<int> weights;
    for (const Weighted& w : kSteps) weights.push_back(w.weight);
    std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
    return kSteps[pick(*rng_)].kind;
  }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, std::max(0, n - 1))(*rng_); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(*rng_) < p; }
  template <class T>
  T PickOf(const std::vector<T>& v) {
    return v[static_cast<size_t>(Pick(static_cast<int>(v.size())))];
  }

  bool IsUserRow(int r) {
    return preset::RowIdValue(g().TextMatrix(r, Sheet::RowId)) > 97 ||
           Trimmed(g().TextMatrix(r, Sheet::RowId)).empty();
  }
  // Mostly a row of the person's own, now and then any row.
  int SomeRow() {
    std::vector<int> user;
    for (int r = 1; r < g().Rows(); ++r)
      if (IsUserRow(r)) user.push_back(r);
    if (user.empty() || Chance(0.15)) return 1 + Pick(g().Rows() - 1);
    return PickOf(user);
  }
  int SomeQuotaRow() {
    std::vector<int> quotas;
    for (int r = 1; r < g().Rows(); ++r)
      if (Sheet::IsQuotaRow(g(), r) && IsUserRow(r)) quotas.push_back(r);
    if (quotas.empty() || Chance(0.1)) return SomeRow();
    return PickOf(quotas);
  }

  // A row of the person's just above a preset row: once it is gone, the
  // cursor stands on the preset.
  int RowAboveAPreset() {
    std::vector<int> rows;
    for (int r = 1; r + 1 < g().Rows(); ++r)
      if (IsUserRow(r) && !IsUserRow(r + 1)) rows.push_back(r);
    return rows.empty() ? SomeRow() : PickOf(rows);
  }

  void RunStep(bool last) {
    std::seed_seq seeds{static_cast<uint32_t>(o_.seed), static_cast<uint32_t>(o_.seed >> 32),
                        static_cast<uint32_t>(step_)};
    std::mt19937_64 rng(seeds);
    rng_ = &rng;
    const std::string kind = last ? "save-reopen" : PickKind();
    const bool skipped = !last && (o_.off.count(kind) > 0 || o_.skip.count(step_) > 0);
    action_ = "#" + std::to_string(step_) + " " + kind + (skipped ? " (skipped)" : "");
    if (skipped) {
      result_.actions.push_back(action_);
      Log(action_);
      return;
    }
    fileBefore_ = FileBytes(project_);
    inCommand_ = true;
    Do(kind);
    inCommand_ = false;
    QApplication::processEvents();
    result_.actions.push_back(action_);
  }

  void Describe(const std::string& what) {
    action_ += " " + what;
    Log(action_);
  }
  std::string At(int r, int c) {
    return "row " + std::to_string(r) + " [" + Trimmed(g().TextMatrix(r, Sheet::QuotaNo)) + " " +
           Trimmed(g().TextMatrix(r, Sheet::Name)) + "] col " + std::to_string(c);
  }

  void Do(const std::string& kind) {
    if (kind == "type-quota" || kind == "unreadable-quota") {
      TypeQuota(kind == "unreadable-quota" ? std::string(kUnreadable) : PickOf(pool_));
    } else if (kind == "type-quantity") {
      TypeIn(SomeQuotaRow(), Sheet::Quantity,
             PickOf<std::string>({"12.5", "3", "0", "100", "0.75"}));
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
      Describe("");
      Key(Qt::Key_F5);
    } else if (kind == "tick") {
      Describe("");
      gui::Tick(*host_, main().Timer1);
    } else if (kind == "save-reopen") {
      Describe("");
      SaveReopenAndCheck();
    }
  }

  // ---- the person's hands ----

  void Click(int r, int c, Qt::KeyboardModifiers mods = {}) {
    r = std::clamp(r, 1, g().Rows() - 1);
    gui::GridModel* m = sheet_->gridModel();
    const QModelIndex idx = m->index(m->TableRow(r), m->TableCol(c));
    sheet_->scrollTo(idx);
    QTest::mouseClick(sheet_->viewport(), Qt::LeftButton, mods, sheet_->visualRect(idx).center());
    QApplication::processEvents();
  }
  QWidget* KeyTarget() {
    return sheet_->Editor()->isVisible() ? static_cast<QWidget*>(sheet_->Editor()) : sheet_;
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(KeyTarget(), key, mods);
    QApplication::processEvents();
  }
  void Type(const std::string& text) {
    for (const QChar ch : gui::Q(text)) {
      if (ch.unicode() < 128) {
        QTest::keyClicks(KeyTarget(), QString(ch));
      } else {
        // Chinese comes through the input method.
        QInputMethodEvent commit;
        commit.setCommitString(QString(ch));
        QApplication::sendEvent(KeyTarget(), &commit);
      }
    }
  }
  void TypeIn(int r, int c, const std::string& text) {
    Describe(At(r, c) + " '" + text + "'");
    Click(r, c);
    Type(text);
    Key(Qt::Key_Return);
  }
  void TypeQuota(const std::string& number) {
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
  void TaskPane(const char* entry) {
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
  // Ctrl+X and Ctrl+V in the same cell: the row is as it was, as when the
  // same text is typed again.
  void CutAndPasteBack() {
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

  // 定额调整: a coefficient and 确定, or 取消.
  void Adjust(frmdetz& d) {
    gui::FormView* v = host_->ViewOf(d);
    const auto press = [&](const ui::CommandButton& b) {
      if (auto* w = v ? qobject_cast<QAbstractButton*>(v->WidgetOf(b)) : nullptr)
        QTest::mouseClick(w, Qt::LeftButton);
    };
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
      press(d.Command1);
    } else {
      press(d.Command2);
    }
    if (d.IsLoaded() && d.IsShown() && !host_->Unload(d)) host_->Hide(d);
  }

  static ui::MsgAnswer Preferred(ui::MsgButtons buttons) {
    const std::vector<ui::MsgAnswer> offered = ui::AnswersOf(buttons);
    for (ui::MsgAnswer a : {ui::MsgAnswer::Yes, ui::MsgAnswer::OK, ui::MsgAnswer::Ignore,
                            ui::MsgAnswer::No, ui::MsgAnswer::Cancel, ui::MsgAnswer::Abort})
      if (std::find(offered.begin(), offered.end(), a) != offered.end()) return a;
    return offered.back();
  }

  // ---- checks ----

  // The auto-save's tick inside a dialog of the step: it may not write the
  // file, nor call the project saved.
  void TickInside(const std::string& where) {
    if (!inCommand_ || o_.off.count(kTickInside) > 0 || !Chance(0.6)) return;
    const int modified = app_->pub.ProjectModified;
    gui::Tick(*host_, main().Timer1);
    if (FileBytes(project_) != fileBefore_)
      Find("autosave-inside", action_ + ", inside " + where + ": the project file was written");
    else if (app_->pub.ProjectModified != modified)
      Find("autosave-inside", action_ + ", inside " + where + ": the project was called saved");
  }

  struct PresetRow {
    long id;
    std::array<std::string, 4> texts;
    bool textsFixed;
  };
  std::vector<PresetRow> Presets(const Cells& rows) {
    std::vector<PresetRow> out;
    const int kind = app_->pub.ProjectKind, sub = app_->pub.ProjectSubKind;
    for (size_t r = 1; r < rows.size(); ++r) {
      const long id = preset::RowIdValue(rows[r][Sheet::RowId]);
      if (id < 1 || !preset::IsProtected(preset::RowCommand::Delete, kind, sub, id)) continue;
      out.push_back({id,
                     {rows[r][0], rows[r][1], rows[r][2], rows[r][3]},
                     preset::IsProtected(preset::RowCommand::EditTexts, kind, sub, id)});
    }
    return out;
  }
  void RecordPresets() { presets_ = Presets(Snapshot(g())); }
  void CheckPresets(const Cells& rows) {
    const std::vector<PresetRow> now = Presets(rows);
    for (size_t i = 0; i < std::max(now.size(), presets_.size()); ++i) {
      if (i >= now.size() || i >= presets_.size() || now[i].id != presets_[i].id) {
        const long had = i < presets_.size() ? presets_[i].id : -1;
        const long has = i < now.size() ? now[i].id : -1;
        return Find("protected-row", "preset row " + std::to_string(i + 1) +
                                         " of the saved sheet is " + std::to_string(has) +
                                         ", was " + std::to_string(had));
      }
      if (!presets_[i].textsFixed) continue;
      // Blanks around a text are the sheet's layout, which an open lays out afresh.
      for (size_t c = 0; c < now[i].texts.size(); ++c)
        if (Trimmed(now[i].texts[c]) != Trimmed(presets_[i].texts[c]))
          return Find("protected-row", "preset row " + std::to_string(now[i].id) + " col " +
                                           std::to_string(c) + " saved as '" + now[i].texts[c] +
                                           "', was '" + presets_[i].texts[c] + "'");
    }
  }

  // Blanks around a text and the serial numbers are the sheet's layout, which
  // an open lays out afresh.
  void CompareRows(const char* check, const Cells& expected, const Cells& got, const char* what) {
    if (expected.size() != got.size())
      return Find(check, std::string(what) + ": " + std::to_string(got.size()) + " rows, not " +
                             std::to_string(expected.size()));
    std::string detail;
    int shown = 0;
    for (size_t r = 0; r < got.size(); ++r)
      for (size_t c = 0; c < got[r].size() && c < expected[r].size(); ++c) {
        if (c == Sheet::SerialNo || Trimmed(got[r][c]) == Trimmed(expected[r][c])) continue;
        if (shown++ < 4)
          detail += "; " + RowName(expected, r) + " col " + std::to_string(c) + ": '" + got[r][c] +
                    "', not '" + expected[r][c] + "'";
      }
    if (shown > 0)
      Find(check, std::string(what) + ": " + std::to_string(shown) + " cells differ" + detail);
  }

  // Every price line of the file written in one go is in the run's file as
  // it was saved, or, where the save left it out, came back as it was when
  // the reopened project was calculated: a line the calculation gives anew
  // (a catalogue price of a quota typed since the last F5) lost nothing.
  void CheckPriceLines(const std::vector<std::string>& oneGo, const std::vector<std::string>& saved,
                       const std::vector<std::string>& recalculated) {
    const auto byCode = [](const std::vector<std::string>& lines) {
      std::map<std::string, std::string> out;
      for (const std::string& line : Section(lines, "[4000"))
        out[line.substr(0, line.find("┊"))] = line;
      return out;
    };
    const auto have = byCode(saved), again = byCode(recalculated);
    for (const std::string& line : Section(oneGo, "[4000")) {
      if (line.rfind("工料机单价", 0) == 0) continue;
      const std::string code = line.substr(0, line.find("┊"));
      const auto it = have.find(code);
      if (it != have.end() && it->second == line) continue;
      const auto back = again.find(code);
      if (back != again.end() && back->second == line) continue;
      return Find("lost-price-line",
                  (it == have.end() ? "the save wrote no price line for '" + line + "'"
                                    : "the save wrote '" + it->second + "', not '" + line + "'") +
                      "; reopened and calculated: '" +
                      (back == again.end() ? std::string() : back->second) + "'");
    }
    for (const char* marker : {"[8100", "[8500"}) {
      const std::vector<std::string> mine = Section(saved, marker);
      const std::vector<std::string> later = Section(recalculated, marker);
      for (const std::string& line : Section(oneGo, marker))
        if (std::find(mine.begin(), mine.end(), line) == mine.end() &&
            std::find(later.begin(), later.end(), line) == later.end())
          return Find("lost-price-line", std::string(marker) + "] lacks '" + line + "'");
    }
  }

  // The project the fresh program starts from: the last check's file, with
  // the price lines of the run's save for codes that file has none for. A
  // save leaves out the price of a resource no row uses, yet the program
  // keeps it for the rest of the session, so that a quota typed or brought
  // back later costs at the person's price: such a price was the project's,
  // though no file had it. A price line the run's save lost or changed is
  // not taken from it.
  fs::path StartOfOneGo(const std::vector<std::string>& saved) {
    const auto code = [](const std::string& line) { return line.substr(0, line.find("┊")); };
    std::set<std::string> have;
    for (const std::string& line : Section(FileLines(base_), "[4000")) have.insert(code(line));
    std::vector<std::string> more;
    for (const std::string& line : Section(saved, "[4000"))
      if (line.rfind("工料机单价", 0) != 0 && have.insert(code(line)).second) more.push_back(line);
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& line : FileLines(base_)) {
      const bool isMarker = line.size() > 1 && line[0] == '[' && line[1] >= '0' && line[1] <= '9';
      if (isMarker && in) out.insert(out.end(), more.begin(), more.end());
      if (isMarker) in = line.rfind("[4000", 0) == 0;
      out.push_back(line);
    }
    const fs::path path = o_.scratch / "起点.qel";
    textfile::WriteFile(path, out);
    return path;
  }

  // The same rows computed and saved in one go by a fresh program that opens
  // `start`, the project as the last check left it (at first the project the
  // run started from): its rows after reopen and F5, and the lines of its file.
  // A price the project had then is the person's price still; one that no
  // row used then was rightly left out of that save.
  std::pair<Cells, std::vector<std::string>> InOneGo(const Cells& rows, const fs::path& start) {
    ui::ScriptedHost host;
    host.AnswerUnqueuedWithFirstButton(true);
    App fresh(host);
    fresh.Libraries().SetFolder(home_);
    frmzhuct& f = fresh.Frmzhuct();
    f.Settings = platform::SettingsStore(o_.scratch / "config-fresh");
    host.Load(f);
    fresh.pub.AutosaveMinutes = 0;
    host.QueueOpenFile(start.string());
    f.dak.Click();
    ui::Grid& sheet = fresh.MainSheet();
    sheet.SetRows(static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c)
        sheet.SetTextMatrix(static_cast<int>(r), static_cast<int>(c), rows[r][c]);
    fresh.pub.ResourcesScreened = 0;
    f.gcjs.Click();
    const fs::path path = o_.scratch / "一次.qel";
    fresh.pub.ProjectFilePath = path.string();
    f.baoc.Click();
    std::vector<std::string> lines = FileLines(path);
    host.QueueOpenFile(path.string());
    f.dak.Click();
    f.gcjs.Click();
    return {Snapshot(sheet), std::move(lines)};
  }

  void SaveReopenAndCheck() {
    // A text still open in the cell is taken by the save; one the cell
    // refused stops it with its message, and the person drops it with Esc.
    if (g().Editing()) {
      Key(Qt::Key_S, Qt::ControlModifier);
      if (g().Editing()) Key(Qt::Key_Escape);
    }
    if (o_.off.count(kSaveBeforeF5) > 0) Key(Qt::Key_F5);
    const Cells saved = Snapshot(g());
    Key(Qt::Key_S, Qt::ControlModifier);
    if (app_->pub.ProjectModified != 0) return Find("not-saved", "Ctrl+S left the project unsaved");
    const std::vector<std::string> savedLines = FileLines(project_);
    fileBefore_ = FileBytes(project_);
    CheckPresets(saved);
    if (!result_.findings.empty()) return;

    view_->ActionOf(main().dak)->trigger();
    QApplication::processEvents();
    CompareRows("row-round-trip", saved, Snapshot(g()), "the rows reopened");
    if (!result_.findings.empty()) return;
    // The rows no screening can read go, as the person takes them out.
    for (int r = g().Rows() - 1; r >= 1; --r)
      if (Trimmed(g().TextMatrix(r, Sheet::QuotaNo)) == kUnreadable) {
        Click(r, Sheet::Name);
        Key(Qt::Key_F9);
      }
    const Cells rows = Snapshot(g());
    Key(Qt::Key_F5);
    const Cells figures = Snapshot(g());
    Key(Qt::Key_S, Qt::ControlModifier);
    const std::vector<std::string> recalculated = FileLines(project_);
    const auto [expected, lines] = InOneGo(rows, StartOfOneGo(savedLines));
    CompareRows("lost-figures", expected, figures, "reopened and calculated");
    if (result_.findings.empty()) CheckPriceLines(lines, savedLines, recalculated);
    if (!result_.findings.empty()) return;
    base_ = o_.scratch / "上次.qel";
    std::error_code ec;
    fs::copy_file(project_, base_, fs::copy_options::overwrite_existing, ec);
  }

  const Options& o_;
  Result result_;
  fs::path home_, project_, base_;
  std::unique_ptr<gui::QtHost> host_;
  std::unique_ptr<App> app_;
  gui::FormView* view_ = nullptr;
  gui::GridView* sheet_ = nullptr;
  std::mt19937_64* rng_ = nullptr;
  int step_ = 0;
  std::string action_;
  std::string fileBefore_;
  bool inCommand_ = false;
  std::vector<std::string> pool_;
  std::vector<PresetRow> presets_;
};

}  // namespace

const std::vector<std::string>& Kinds() {
  static const std::vector<std::string> kinds = [] {
    std::vector<std::string> k;
    for (const Weighted& w : kSteps) k.push_back(w.kind);
    k.push_back(kTickInside);
    k.push_back(kSaveBeforeF5);
    return k;
  }();
  return kinds;
}

Result Run(const Options& options) {
  Runner runner(options);
  return runner.Go();
}

std::string Describe(uint64_t seed, const Finding& f) {
  return "seed " + std::to_string(seed) + " step " + std::to_string(f.step) + " " + f.check + ": " +
         f.detail;
}

}  // namespace sequences

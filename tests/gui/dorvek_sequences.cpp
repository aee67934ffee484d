// The run of a dorvek sequence (dorvek_sequences.h): the program in its real
// window, the person's steps on its pages and dialogs, and the checks.

#include "dorvek_sequences.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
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
#include "platform/scripted_host.h"
#include "platform/settings.h"
#include "platform/vb.h"
#include "project/resource_catalogue.h"
#include "quota/quota_library.h"
#include "quotabuilder/frmdexg.h"
#include "quotabuilder/frmdezhc.h"
#include "quotabuilder/frmdorvek.h"
#include "quotabuilder/frmgljsj.h"
#include "quotabuilder/modgzfj.h"
#include "sequences_hands.h"

namespace sequences::dorvek {

namespace {

using namespace sequences::detail;

constexpr const char* kOpenEditor = "open-editor";

struct Weighted {
  const char* kind;
  int weight;
};
const std::vector<Weighted>& StepKinds() {
  static const std::vector<Weighted> kinds = {
      {"page", 4},       {"open", 5}, {"type", 16},           {"dialog", 7},
      {"cut", 2},        {"copy", 3}, {"paste", 4},           {"insert-row", 3},
      {"delete-row", 3}, {"view", 2}, {"delete-resource", 1}, {"save", 7},
      {"close", 2},
  };
  return kinds;
}

// The dialog each page opens on its row, by double click or 编辑.
constexpr const char* kDialogs[3] = {"frmgljsj", "frmdexg", "frmdezhc"};
constexpr const char* kSaved[3] = {"企业定额的工料机数据已经保存，可以立即使用。",
                                   "企业定额的各种数据已经保存，可以立即使用。",
                                   "企业定额的组合数据已经保存，可以立即使用。"};
constexpr const char* kLibraryFiles[] = {"qydeglj.dpp", "qydemc.dpp", "qydesm.dpp", "qydesj.dpp",
                                         "qydezh.dpp"};
constexpr const char* kPages[3] = {"工料机", "定额数据", "定额组合"};

std::string Number(const std::string& text) {
  const double v = vb::Val(text);
  return std::isfinite(v) ? quotabuilder::FileNumber(v) : text;
}
std::string NoCommas(const std::string& text) {
  return Trimmed(vb::Replace(vb::Replace(text, ",", ""), "，", ""));
}
const std::string& At(const Cells& rows, size_t r, size_t c) {
  static const std::string none;
  return r < rows.size() && c < rows[r].size() ? rows[r][c] : none;
}

// A page as its library files hold it, a line a resource, quota or
// combination, read from the grid: as 保存 writes it (`saving`), or as 打开
// filled it. The two agree when nothing was lost on the way.
Lines Library(int page, const Cells& rows, bool saving) {
  Lines out;
  for (size_t r = 1; r < rows.size(); ++r) {
    const auto cell = [&](size_t c) { return Trimmed(At(rows, r, c)); };
    const double code = vb::Val(cell(1));
    if (page == 0) {
      if (cell(5) != "企业" || cell(2).empty() || !(code > 1 && code < 4500)) continue;
      std::string line = Number(cell(1)) + "|" + cell(2) + "|" + cell(3) + "|" + Number(cell(4));
      // A composition without a fixed cost is none: the start keeps no such text.
      if (code >= quotabuilder::kMachineBase) line += "|" + (vb::Val(cell(6)) != 0 ? cell(6) : "");
      out.push_back(line);
    } else if (page == 1) {
      if (cell(1).empty()) continue;
      const bool quota = std::floor(code / 10000) != 0;
      std::string line = quota ? NoCommas(cell(1)) : cell(1);
      line += "|" + (quota ? NoCommas(cell(2)) : cell(2));
      line += "|" + (quota ? Number(cell(3)) : std::string());
      line += "|" + (quota ? NoCommas(cell(4)) : std::string());
      std::string data;
      if (code >= 10000) data = saving && !cell(7).empty() ? cell(7) : cell(5);
      line += "|" + data + "|" + cell(6);
      if (!saving) line += "|" + cell(7);
      out.push_back(line + (saving ? "|" : ""));
    } else {
      if (!(code > 10000 && vb::Val(cell(3)) > 10000)) continue;
      std::string line = Number(cell(1)) + "|" + Number(cell(3));
      for (size_t c = 4; c <= 5; ++c)
        if (vb::Val(cell(c)) > 10000) line += "|" + Number(cell(c));
      out.push_back(line);
    }
  }
  if (page == 0) std::sort(out.begin(), out.end());
  return out;
}

std::string Difference(const Lines& expected, const Lines& got) {
  for (size_t i = 0; i < std::max(expected.size(), got.size()); ++i) {
    const std::string e = i < expected.size() ? expected[i] : "<none>";
    const std::string g = i < got.size() ? got[i] : "<none>";
    if (e != g)
      return "line " + std::to_string(i + 1) + " of " + std::to_string(expected.size()) + ": '" +
             g + "', not '" + e + "'";
  }
  return {};
}

// The first cell where two grids differ, named; empty when none. Empty
// rows the grid grew below the last (Enter on the quota page's last row
// adds them) differ in nothing.
std::string CellDifference(const Cells& expected, const Cells& got) {
  for (size_t r = expected.size(); r < got.size(); ++r)
    for (size_t c = 1; c < got[r].size(); ++c)
      if (!Trimmed(got[r][c]).empty())
        return ": row " + std::to_string(r) + " col " + std::to_string(c) + " '" + got[r][c] +
               "', a row more than " + std::to_string(expected.size());
  if (expected.size() > got.size())
    return ": " + std::to_string(got.size()) + " rows, not " + std::to_string(expected.size());
  // Column 0 is the row's number, which rows grown below renumber.
  for (size_t r = 0; r < expected.size(); ++r)
    for (size_t c = 1; c < got[r].size(); ++c)
      if (got[r][c] != At(expected, r, c))
        return ": row " + std::to_string(r) + " col " + std::to_string(c) + " '" + got[r][c] +
               "', not '" + At(expected, r, c) + "'";
  return {};
}

class Runner : public gui::DialogAnswerer {
 public:
  explicit Runner(const Options& o) : o_(o) {}
  Result Go();

  gui::DialogReply Answer(const gui::DialogRequest& request) override;
  void ModalShown(ui::Form& form) override;

 private:
  bool StartProgram();
  void EndProgram();
  void Log(const std::string& line) {
    if (o_.log) o_.log(line);
  }
  void Find(const std::string& check, const std::string& detail) {
    if (result_.findings.empty()) result_.findings.push_back({check, detail, step_});
  }
  void Describe(const std::string& what) {
    action_ += " " + what;
    Log(action_);
  }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, std::max(0, n - 1))(*rng_); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(*rng_) < p; }
  template <class T>
  T PickOf(const std::vector<T>& v) {
    return v[static_cast<size_t>(Pick(static_cast<int>(v.size())))];
  }
  // 是, 否, or the question closed unanswered (取消 to the program).
  ui::MsgAnswer YesOrNo(double yes = 0.75) {
    if (Chance(yes)) return ui::MsgAnswer::Yes;
    return Chance(0.7) ? ui::MsgAnswer::No : ui::MsgAnswer::Cancel;
  }
  static const char* Said(ui::MsgAnswer a) {
    return a == ui::MsgAnswer::Yes ? "是" : a == ui::MsgAnswer::No ? "否" : "closed";
  }

  int Page() const { return w_->SSTab1.Tab(); }
  ui::Grid& G() { return w_->Grid(Page()); }
  gui::GridView* GridView(int page);
  bool Changed();
  bool EditorChanges(int page);
  void CheckCoverage();

  // ---- the person's hands
  void Tab(int page);
  void Toolbar(const char* key);
  void Key(gui::GridView& grid, Qt::Key key);
  void RightClick(int r, int c, const std::string& entry);
  // A row and a column of the page that the person would type into.
  std::pair<int, int> SomeCell(bool editable);
  std::string SomeText(int page, int col);

  // ---- steps
  void RunStep(int step);
  void Do(const std::string& kind);
  void TypeStep();
  void DialogStep();
  void SaveStep();
  void OpenStep();
  void CloseStep();
  void DriveDialog(ui::Form& form);
  void PokeDialog(gui::FormView& v, ui::Form& form);

  // ---- checks
  std::map<std::string, std::string> LibraryBytes();
  void CheckEditorTaken(const std::string& what);
  void CheckReadBack(int page, const std::string& where);
  Lines ReadByFreshProgram(int page);
  void CheckQelmoCosts();

  const Options& o_;
  Result result_;
  fs::path home_;
  std::unique_ptr<gui::QtHost> host_;
  std::unique_ptr<frmdorvek> w_;
  gui::FormView* view_ = nullptr;
  std::mt19937_64* rng_ = nullptr;
  int step_ = 0;
  std::string action_;
  bool up_ = false;
  // What the page's library files hold since the run saved it, as read
  // from the grid at the save.
  std::optional<Lines> saved_[3];
  // Quota numbers the run typed into or edited on the quota page.
  std::set<std::string> touched_;
  // The answer to the next questions; unset: 是.
  std::optional<ui::MsgAnswer> answer_;
  std::string popup_;
  std::vector<std::string> messages_, questions_;
  // An editor left open with changed text: page, cell and text.
  struct OpenEditor {
    int step = 0, page = 0, r = 0, c = 0;
    std::string text;
  };
  std::optional<OpenEditor> editor_;
  // The dialog under way: how it was left.
  bool confirmed_ = false;
};

// ---- the run

Result Runner::Go() {
  std::error_code ec;
  fs::remove_all(o_.scratch, ec);
  home_ = o_.scratch / "program";
  fs::create_directories(home_);
  fs::copy(o_.builtHome / "sysdata", home_ / "sysdata", fs::copy_options::recursive);
  host_ = std::make_unique<gui::QtHost>();
  host_->SetAnswerer(this);
  CheckCoverage();
  if (result_.findings.empty() && StartProgram())
    for (step_ = 1; step_ <= o_.steps && result_.findings.empty(); ++step_) RunStep(step_);
  EndProgram();
  host_->SetAnswerer(nullptr);
  QApplication::processEvents();
  host_.reset();
  QApplication::processEvents();
  return result_;
}

bool Runner::StartProgram() {
  w_ = std::make_unique<frmdorvek>(*host_, home_);
  host_->Show(*w_);
  view_ = host_->ViewOf(*w_);
  if (!view_) {
    Find("escaped", "the main window did not come up");
    return false;
  }
  view_->window()->activateWindow();
  if (!QTest::qWaitForWindowActive(view_->window())) {
    Find("escaped", "the main window did not become active");
    return false;
  }
  QApplication::processEvents();
  up_ = true;
  return true;
}

void Runner::EndProgram() {
  up_ = false;
  view_ = nullptr;
  w_.reset();
  QApplication::processEvents();
}

gui::GridView* Runner::GridView(int page) {
  ui::GridControl& c = page == 0 ? w_->VSFlexGrid1 : page == 1 ? w_->VSFlexGrid2 : w_->VSFlexGrid3;
  return view_ ? view_->GridOf(c) : nullptr;
}

// Whether an editor left open (on `page`; -1: on any) holds a text its cell
// does not hold yet.
bool Runner::EditorChanges(int page) {
  if (!editor_ || (page >= 0 && editor_->page != page)) return false;
  const ui::Grid& g = w_->Grid(editor_->page);
  return g.Editing() && editor_->r < g.Rows() &&
         Trimmed(g.TextMatrix(editor_->r, editor_->c)) != editor_->text;
}

bool Runner::Changed() {
  for (int page = 0; page < 3; ++page)
    if (w_->GridChanged(page)) return true;
  return EditorChanges(-1);
}

// Every window of dorvek that docs/windows.md lists is one the steps work.
void Runner::CheckCoverage() {
  std::ifstream in(fs::path(QELMO_SOURCE_DIR) / "docs" / "windows.md");
  if (!in) return Find("no-step", "docs/windows.md cannot be read");
  std::string line, missing;
  int listed = 0;
  const auto& forms = Forms();
  while (std::getline(in, line)) {
    if (line.rfind("| `", 0) != 0) continue;
    const std::string way = line.substr(line.rfind("| ", line.size() - 3));
    if (way.find("dorvek") == std::string::npos) continue;
    const std::string form = line.substr(3, line.find('`', 3) - 3);
    ++listed;
    if (std::find(forms.begin(), forms.end(), form) == forms.end()) missing += " " + form;
  }
  if (listed == 0) return Find("no-step", "docs/windows.md lists no window of dorvek");
  if (!missing.empty()) Find("no-step", "dorvek's windows no step works:" + missing);
}

void Runner::RunStep(int step) {
  std::seed_seq seeds{static_cast<uint32_t>(o_.seed), static_cast<uint32_t>(o_.seed >> 32),
                      static_cast<uint32_t>(step)};
  std::mt19937_64 rng(seeds);
  rng_ = &rng;
  std::vector<int> weights;
  for (const Weighted& w : StepKinds()) weights.push_back(w.weight);
  std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
  const std::string kind = StepKinds()[pick(rng)].kind;
  const bool skipped = o_.off.count(kind) > 0 || o_.skip.count(step) > 0;
  action_ = "#" + std::to_string(step) + " " + kind + (skipped ? " (skipped)" : "");
  if (skipped) {
    result_.actions.push_back(action_);
    Log(action_);
    return;
  }
  if (!up_ && !StartProgram()) return;
  if (QApplication::activeWindow() != view_->window()) {
    view_->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(view_->window()))
      return Find("escaped", "the main window did not become active again");
  }
  messages_.clear();
  questions_.clear();
  answer_.reset();
  Describe("on " + std::string(kPages[std::clamp(Page(), 0, 2)]));
  Do(kind);
  QApplication::processEvents();
  result_.actions.push_back(action_);
  // An editor left open is for the commands after it to take; the checks
  // of saving, opening and closing look for its text.
  if (editor_ && editor_->step != step && (!up_ || !w_->Grid(editor_->page).Editing()))
    editor_.reset();
  // A text the cell refused stays in its editor, on its page even when the
  // person went to another: they go back and take it back.
  for (int page = 0; page < 3 && up_ && result_.findings.empty() && !messages_.empty(); ++page) {
    if (!w_->Grid(page).Editing()) continue;
    const int was = Page();
    if (was != page) Tab(page);
    if (gui::GridView* v = GridView(page)) Key(*v, Qt::Key_Escape);
    if (was != page) Tab(was);
    editor_.reset();
  }
}

void Runner::Do(const std::string& kind) {
  if (kind == "page") {
    const int page = Pick(3);
    Describe(kPages[page]);
    Tab(page);
  } else if (kind == "type") {
    TypeStep();
  } else if (kind == "dialog") {
    DialogStep();
  } else if (kind == "cut" || kind == "copy" || kind == "paste") {
    const auto [r, c] = SomeCell(kind != "copy");
    if (r < 1) return Describe("(no cell)");
    Describe("row " + std::to_string(r) + " col " + std::to_string(c));
    ClickGridCell(*GridView(Page()), r, c);
    const char* key = kind == "cut" ? "剪切" : kind == "copy" ? "复制" : "粘贴";
    if (Page() == 1 && Chance(0.3)) {
      RightClick(r, c, key);
    } else {
      Toolbar(key);
    }
  } else if (kind == "insert-row" || kind == "delete-row") {
    if (Page() == 0 || G().Rows() < 2) return Describe("(not here)");
    const int r = 1 + Pick(std::min(G().Rows() - 1, 40));
    Describe("row " + std::to_string(r));
    ClickGridCell(*GridView(Page()), r, 2);
    if (Page() == 1 && Chance(0.3)) {
      RightClick(r, 2, kind == "insert-row" ? "插入行" : "删除行");
    } else {
      Toolbar(kind == "insert-row" ? "插入行" : "删除行");
    }
  } else if (kind == "view" || kind == "delete-resource") {
    if (Page() != 0) return Describe("(not here)");
    const auto [r, c] = SomeCell(true);
    const std::string entry = kind == "delete-resource"
                                  ? std::string("删除工料机")
                                  : PickOf<std::string>({"全部工料机", "预算工料机", "企业工料机"});
    answer_ = YesOrNo();
    Describe(entry + ", " + Said(*answer_));
    // The click takes an editor left open; the command starts after it.
    ClickGridCell(*GridView(0), std::max(r, 1), std::max(c, 2));
    const Cells before = Snapshot(G());
    RightClick(std::max(r, 1), std::max(c, 2), entry);
    if (*answer_ != ui::MsgAnswer::Yes && !questions_.empty())
      if (const std::string d = CellDifference(before, Snapshot(G())); !d.empty())
        Find("lost-work", entry + " answered " + Said(*answer_) + " changed the grid" + d);
  } else if (kind == "save") {
    SaveStep();
  } else if (kind == "open") {
    OpenStep();
  } else if (kind == "close") {
    CloseStep();
  } else {
    Find("escaped", "no step of kind " + kind);
  }
}

// ---- the person's hands

void Runner::Tab(int page) {
  auto* bar = view_->WidgetOf(w_->SSTab1)->findChild<QTabBar*>(QStringLiteral("tabs"));
  if (!bar) return Find("escaped", "the pages have no tabs");
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
  QApplication::processEvents();
}

void Runner::Toolbar(const char* key) {
  QAction* a = view_->ActionOf(w_->Toolbar1.Buttons(key));
  auto* bar = qobject_cast<QToolBar*>(view_->WidgetOf(w_->Toolbar1));
  QWidget* button = a && bar ? bar->widgetForAction(a) : nullptr;
  if (!button) return Find("escaped", std::string("no toolbar button ") + key);
  QTest::mouseClick(button, Qt::LeftButton);
  QApplication::processEvents();
}

void Runner::Key(gui::GridView& grid, Qt::Key key) {
  QTest::keyClick(GridKeys(grid), key);
  QApplication::processEvents();
}

void Runner::RightClick(int r, int c, const std::string& entry) {
  gui::GridView* v = GridView(Page());
  popup_ = entry;
  ClickGridCell(*v, r, c);
  if (!w_ || !up_) return;
  QTest::mouseClick(
      v->viewport(), Qt::RightButton, {},
      v->visualRect(v->gridModel()->index(v->gridModel()->TableRow(r), v->gridModel()->TableCol(c)))
          .center());
  QApplication::processEvents();
  popup_.clear();
}

std::pair<int, int> Runner::SomeCell(bool editable) {
  const int page = Page();
  const ui::Grid& g = G();
  if (g.Rows() < 2) return {0, 0};
  if (page == 0) {
    // Enterprise resources mostly, now and then a free code or any row.
    std::vector<int> named, free;
    for (int r = 1; r < g.Rows(); ++r) {
      const double code = vb::Val(g.TextMatrix(r, 1));
      if (Trimmed(g.TextMatrix(r, 5)) != "企业" || code < 2 || code > 4499) continue;
      (Trimmed(g.TextMatrix(r, 2)).empty() ? free : named).push_back(r);
    }
    int r = 1 + Pick(g.Rows() - 1);
    if (!named.empty() && (Chance(0.7) || free.empty()))
      r = PickOf(named);
    else if (!free.empty() && Chance(0.8))
      r = PickOf(free);
    std::vector<int> cols = {2, 3, 4};
    if (vb::Val(g.TextMatrix(r, 1)) >= quotabuilder::kMachineBase) cols.push_back(6);
    if (!editable) cols.push_back(1);
    return {r, PickOf(cols)};
  }
  const int r = 1 + Pick(std::min(g.Rows() - 1, 60));
  if (page == 1) return {r, 1 + Pick(7)};
  return {r, editable ? 3 + Pick(3) : 1 + Pick(5)};
}

std::string Runner::SomeText(int page, int col) {
  using V = std::vector<std::string>;
  if (page == 0) {
    if (col == 2) return PickOf<std::string>({"企业甲", "Ab", "改名"});
    if (col == 3) return PickOf<std::string>({"m3", "个", "台班"});
    if (col == 4) return PickOf<std::string>({"35", "0", "12.5", "3,5", "1e999"});
    return PickOf<std::string>({"260,6,2,278,68", "100", "80,6,1.5,41,3", "6,x"});
  }
  if (page == 1) {
    switch (col) {
      case 1:
        return PickOf<std::string>({"1099" + std::to_string(Pick(10)),
                                    "1098" + std::to_string(Pick(10)), "10001", "1000", "x"});
      case 2:
        return PickOf<std::string>({"定额甲", "Ab", "改,名"});
      case 3:
        return PickOf<std::string>({"100", "1", "=2*5", "0", "10"});
      case 4:
        return PickOf<std::string>({"m3", "100m3"});
      case 5:
      case 7:
        return PickOf<std::string>({"1,2.5,2,3,-1", "1,0.6,2,30,-1", "1,x", "2,1.5"});
      default:
        return PickOf<std::string>({"说明甲", "note"});
    }
  }
  V quotas = {"10001", "10002", "10011", "abc", "0"};
  const ui::Grid& q = w_->VSFlexGrid2.grid;
  for (int r = 1; r < q.Rows() && quotas.size() < 12; r += 1 + Pick(40))
    if (vb::Val(q.TextMatrix(r, 1)) > 10000) quotas.push_back(Trimmed(q.TextMatrix(r, 1)));
  return PickOf(quotas);
}

// ---- steps

// A cell clicked and typed over; Enter, or now and then the editor left
// open for the next command.
void Runner::TypeStep() {
  const int page = Page();
  const auto [r, c] = SomeCell(true);
  if (r < 1) return Describe("(no cell)");
  const std::string text = SomeText(page, c);
  gui::GridView* v = GridView(page);
  ClickGridCell(*v, r, c);
  if (!up_ || G().Row() != r || G().Col() != c) return Describe("(the click went elsewhere)");
  const std::string before = G().TextMatrix(r, c);
  for (const QChar ch : gui::Q(text)) TypeInto(GridKeys(*v), gui::S(QString(ch)));
  const bool open =
      G().Editing() && Trimmed(before) != text && o_.off.count(kOpenEditor) == 0 && Chance(0.25);
  Describe("row " + std::to_string(r) + " [" + Trimmed(G().TextMatrix(r, 1)) + "] col " +
           std::to_string(c) + " '" + text + "'" + (open ? " left open" : ""));
  if (page == 1) touched_.insert(Trimmed(G().TextMatrix(r, 1)));
  if (open) {
    editor_ = OpenEditor{step_, page, r, c, text};
    return;
  }
  if (!G().Editing()) return;
  messages_.clear();
  Key(*v, Qt::Key_Return);
  // Enter takes the text as typed (a formula as its value), or refuses it
  // with a message.
  if (messages_.empty() && !G().Editing() && text[0] != '=' &&
      Trimmed(G().TextMatrix(r, c)) != text)
    Find("lost-typing", "Enter left row " + std::to_string(r) + " col " + std::to_string(c) +
                            " at '" + G().TextMatrix(r, c) + "', not '" + text + "'");
}

void Runner::DialogStep() {
  const int page = Page();
  const auto [r, c] = SomeCell(true);
  if (r < 1) return Describe("(no row)");
  const bool button = Chance(0.4);
  Describe(std::string(kDialogs[page]) + " on row " + std::to_string(r) +
           (button ? " by 编辑" : " by double click"));
  if (page == 1) touched_.insert(Trimmed(G().TextMatrix(r, 1)));
  gui::GridView* v = GridView(page);
  // The click takes an editor left open; the dialog starts after it.
  ClickGridCell(*v, r, 2);
  if (!up_) return;
  const Cells before = Snapshot(G());
  confirmed_ = false;
  if (button) {
    Toolbar("编辑");
  } else {
    DoubleClickGridCell(*v, r, 2);
    if (up_ && G().Editing()) Key(*v, Qt::Key_Escape);
  }
  if (!up_ || confirmed_) return;
  // A dialog left without 确定 changed nothing.
  if (const std::string d = CellDifference(before, Snapshot(G())); !d.empty())
    Find("cancel-changed",
         std::string(kDialogs[page]) + " closed without 确定 changed the grid" + d);
}

void Runner::ModalShown(ui::Form& form) {
  Log("  modal " + form.Name());
  DriveDialog(form);
  if (form.IsLoaded() && form.IsShown() && !host_->Unload(form)) host_->Hide(form);
}

void Runner::DriveDialog(ui::Form& form) {
  gui::FormView* v = host_->ViewOf(form);
  if (!v) return;
  for (int n = 1 + Pick(3); n > 0 && form.IsShown(); --n) PokeDialog(*v, form);
  const auto press = [&](const char* caption) {
    for (ui::Control* c : form.Controls())
      if (c->kind() == ui::Kind::CommandButton && c->Caption() == caption &&
          c->EffectivelyVisible() && c->Enabled())
        if (auto* b = qobject_cast<QAbstractButton*>(v->WidgetOf(*c))) {
          Log(std::string("  press ") + caption);
          QTest::mouseClick(b, Qt::LeftButton);
          QApplication::processEvents();
          return true;
        }
    return false;
  };
  const int how = Pick(10);
  if (how < 6) {
    if (press("确定")) confirmed_ = true;
  } else if (how < 9) {
    press("取消");
  }
  if (form.IsShown()) {
    Log("  close box of " + form.Name());
    if (QWidget* window = v->window()) window->close();
    QApplication::processEvents();
  }
}

// A figure, a code or a text typed into one of the dialog's boxes or grid
// cells, or an entry of its lists chosen.
void Runner::PokeDialog(gui::FormView& v, ui::Form& form) {
  std::vector<ui::Control*> can;
  for (ui::Control* c : form.Controls()) {
    if (!c->EffectivelyVisible() || !c->Enabled()) continue;
    if (auto* t = dynamic_cast<ui::TextBox*>(c)) {
      if (!t->Locked()) can.push_back(c);
    } else if (auto* gc = dynamic_cast<ui::GridControl*>(c)) {
      if (gc->grid.Rows() > gc->grid.FixedRows() && gc->grid.Cols() > gc->grid.FixedCols())
        can.push_back(c);
    } else if (c->kind() == ui::Kind::ComboBox) {
      can.push_back(c);
    }
  }
  if (can.empty()) return;
  ui::Control* c = PickOf(can);
  QWidget* w = v.WidgetOf(*c);
  if (!w) return;
  const std::string text = PickOf<std::string>(
      {"1.5", "0", "12", "2", "1001", "10001", "10002", "改", "=3*2", "1e999", "x"});
  if (auto* gc = dynamic_cast<ui::GridControl*>(c)) {
    gui::GridView* gv = v.GridOf(*gc);
    if (!gv) return;
    const ui::Grid& grid = gc->grid;
    const int r = grid.FixedRows() + Pick(std::min(grid.Rows() - grid.FixedRows(), 12));
    const int col = grid.FixedCols() + Pick(grid.Cols() - grid.FixedCols());
    Log("  " + form.Name() + "." + c->Name() + " (" + std::to_string(r) + "," +
        std::to_string(col) + ") '" + text + "'");
    ClickGridCell(*gv, r, col);
    if (!form.IsShown()) return;
    for (const QChar ch : gui::Q(text)) TypeInto(GridKeys(*gv), gui::S(QString(ch)));
    if (gv->Editor()->isVisible() && (o_.off.count(kOpenEditor) > 0 || Chance(0.7)))
      QTest::keyClick(gv->Editor(), Qt::Key_Return);
    QApplication::processEvents();
    return;
  }
  if (auto* box = qobject_cast<QComboBox*>(w)) {
    if (box->count() > 0 && (!box->isEditable() || Chance(0.5))) {
      const int i = Pick(std::min(box->count(), 30));
      Log("  " + form.Name() + "." + c->Name() + " entry " + std::to_string(i));
      box->setCurrentIndex(i);
      emit box->activated(i);
      QApplication::processEvents();
      return;
    }
    if (!box->isEditable()) return;
  }
  Log("  " + form.Name() + "." + c->Name() + " '" + text + "'");
  QTest::mouseClick(w, Qt::LeftButton);
  QApplication::processEvents();
  if (!form.IsShown()) return;
  QWidget* keys = w;
  if (auto* box = qobject_cast<QComboBox*>(w); box && box->lineEdit()) keys = box->lineEdit();
  QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
  TypeInto(keys, text);
  if (o_.off.count(kOpenEditor) > 0 || Chance(0.5)) QTest::keyClick(keys, Qt::Key_Tab);
  QApplication::processEvents();
}

// 保存 of the page, its questions answered 是, now and then 否. Saved, the
// page reads back as the grid was; not saved, the library is as it was.
void Runner::SaveStep() {
  const int page = Page();
  answer_ = YesOrNo(0.85);
  Describe(Said(*answer_));
  const auto files = LibraryBytes();
  const std::optional<OpenEditor> e = editor_;
  Toolbar("保存");
  CheckEditorTaken("保存");
  if (!result_.findings.empty()) return;
  const bool saved = std::find(messages_.begin(), messages_.end(), kSaved[page]) != messages_.end();
  if (!saved) {
    if (LibraryBytes() != files)
      Find("not-saved", "保存 said nothing of a save, yet wrote the library");
    return;
  }
  if (e && e->page == page && !G().Editing() && G().Rows() > e->r &&
      Trimmed(G().TextMatrix(e->r, e->c)) != e->text)
    return Find("lost-editor-text", "保存 did not save '" + e->text + "' left open");
  saved_[page] = Library(page, Snapshot(G()), true);
  CheckReadBack(page, "打开 after 保存");
  if (result_.findings.empty() && page != 2) CheckQelmoCosts();
}

// 打开 over the page: edits not yet saved are asked about; 否 keeps them.
void Runner::OpenStep() {
  const int page = Page();
  answer_ = YesOrNo();
  const bool changed = w_->GridChanged(page) || EditorChanges(page);
  Describe(std::string(Said(*answer_)) + " if asked");
  Cells before = Snapshot(G());
  const std::optional<OpenEditor> e = editor_;
  if (e && e->page == page) before[static_cast<size_t>(e->r)][static_cast<size_t>(e->c)] = e->text;
  Toolbar("打开");
  editor_.reset();
  if (e && !messages_.empty() && questions_.empty()) return;  // the cell refused its text
  // Unasked, 打开 dropped nothing: the text taken from an open editor may
  // have made the page the saved one again.
  if (changed && questions_.empty())
    if (const std::string d = CellDifference(before, Snapshot(G())); !d.empty())
      return Find("lost-work", "打开 over unsaved edits asked nothing and dropped them" + d);
  if (!questions_.empty() && *answer_ != ui::MsgAnswer::Yes) {
    if (const std::string d = CellDifference(before, Snapshot(G())); !d.empty())
      Find("lost-work",
           std::string("打开 answered ") + Said(*answer_) + " did not keep the edits" + d);
    return;
  }
  if (saved_[page] && w_->PageOpened(page)) {
    const std::string d = Difference(*saved_[page], Library(page, Snapshot(G()), false));
    if (!d.empty()) Find("round-trip", std::string(kPages[page]) + " opened again: " + d);
  }
}

// The close box or 退出 over unsaved edits: 否 keeps the window and the
// edits; 是 ends the program, and it starts again on the library it saved.
void Runner::CloseStep() {
  const bool box = Chance(0.5);
  answer_ = YesOrNo();
  const bool changed = Changed();
  Describe(std::string(box ? "close box" : "退出") + ", " + Said(*answer_) + " if asked");
  Cells before[3];
  for (int page = 0; page < 3; ++page) before[page] = Snapshot(w_->Grid(page));
  const std::optional<OpenEditor> e = editor_;
  if (e) before[e->page][static_cast<size_t>(e->r)][static_cast<size_t>(e->c)] = e->text;
  if (box) {
    view_->window()->close();
    QApplication::processEvents();
  } else {
    Toolbar("退出");
  }
  editor_.reset();
  if (e && !messages_.empty() && questions_.empty()) {
    if (!w_->IsLoaded()) Find("lost-work", "the close went on after the cell refused its text");
    return;
  }
  // (An open editor's text may make its page the saved one again.)
  if (changed && questions_.empty() && !e)
    return Find("lost-work", "closing over unsaved edits asked nothing");
  if (w_->IsLoaded()) {
    if (questions_.empty() || *answer_ == ui::MsgAnswer::Yes)
      return Find("escaped", "the window stayed up after the close");
    for (int page = 0; page < 3; ++page)
      if (const std::string d = CellDifference(before[page], Snapshot(w_->Grid(page))); !d.empty())
        return Find("lost-work", std::string("a close answered ") + Said(*answer_) + " changed " +
                                     kPages[page] + d);
    return;
  }
  EndProgram();
  if (!StartProgram()) return;
  for (int page = 0; page < 3 && result_.findings.empty(); ++page)
    if (saved_[page]) CheckReadBack(page, "打开 after a restart");
}

// ---- checks

std::map<std::string, std::string> Runner::LibraryBytes() {
  std::map<std::string, std::string> out;
  for (const char* file : kLibraryFiles) out[file] = FileBytes(home_ / "sysdata" / "qydesj" / file);
  return out;
}

// A command given with an editor open took its text as Enter would, or
// stopped with the cell's message and left it open.
void Runner::CheckEditorTaken(const std::string& what) {
  if (!editor_) return;
  const OpenEditor e = *editor_;
  editor_.reset();
  ui::Grid& g = w_->Grid(e.page);
  if (g.Editing()) {
    if (messages_.empty())
      Find("lost-editor-text",
           what + " left the editor open with '" + e.text + "' and said nothing");
    return;
  }
  const bool refused = std::any_of(messages_.begin(), messages_.end(), [&](const std::string& m) {
    return std::find(questions_.begin(), questions_.end(), m) == questions_.end() &&
           m.find("已经保存") == std::string::npos;
  });
  if (refused) return;
  if (e.r >= g.Rows() || Trimmed(g.TextMatrix(e.r, e.c)) != e.text)
    Find("lost-editor-text", what + " did not take '" + e.text + "' typed into row " +
                                 std::to_string(e.r) + " col " + std::to_string(e.c) + ": '" +
                                 (e.r < g.Rows() ? g.TextMatrix(e.r, e.c) : "<gone>") + "'");
}

// The page saved reads back as the grid said at the save: in this window
// by 打开, and in a program started afresh.
void Runner::CheckReadBack(int page, const std::string& where) {
  const int was = Page();
  if (was != page) Tab(page);
  answer_ = ui::MsgAnswer::Yes;
  const size_t asked = questions_.size();
  Toolbar("打开");
  if (questions_.size() != asked)
    return Find("round-trip", where + ": 打开 asked about edits right after the save");
  const std::string here = Difference(*saved_[page], Library(page, Snapshot(G()), false));
  if (!here.empty())
    return Find("round-trip", std::string(kPages[page]) + ", " + where + ": " + here);
  const std::string fresh = Difference(*saved_[page], ReadByFreshProgram(page));
  if (!fresh.empty())
    return Find("round-trip", std::string(kPages[page]) + " in a program started afresh: " + fresh);
  if (was != page) Tab(was);
}

Lines Runner::ReadByFreshProgram(int page) {
  ui::ScriptedHost host;
  host.AnswerUnqueuedWithFirstButton(true);
  frmdorvek fresh(host, home_);
  host.Load(fresh);
  fresh.SSTab1.SetTab(page);
  fresh.subdkwj();
  return Library(page, Snapshot(fresh.Grid(page)), false);
}

// A fresh qelmo types a saved enterprise quota into a new budget and
// calculates it: it reads the quota's composition as the library holds it,
// and gives the row an amount where the composition and its prices make one.
// (qelmo takes enterprise resources over as supplementary ones, in 补充定额;
// their prices are the project's, not the library's.)
void Runner::CheckQelmoCosts() {
  // The quota: one the run touched, else any the library holds.
  std::map<std::string, std::string> data;
  for (const std::string& line : FileLines(home_ / "sysdata" / "qydesj" / "qydesj.dpp")) {
    const size_t comma = line.find(',');
    if (comma != std::string::npos) data.emplace(line.substr(0, comma), line);
  }
  // qelmo takes a quota whose name line has its quantity and unit.
  std::vector<std::string> names;
  for (const std::string& line : FileLines(home_ / "sysdata" / "qydesj" / "qydemc.dpp")) {
    std::vector<std::string> f;
    size_t at = 0;
    for (size_t comma; (comma = line.find(',', at)) != std::string::npos; at = comma + 1)
      f.push_back(Trimmed(line.substr(at, comma - at)));
    f.push_back(Trimmed(line.substr(at)));
    const double n = vb::Val(f[0]);
    if (n >= 10000 && n < 100000 && n != std::floor(n / 1000) * 1000 && data.count(f[0]) &&
        f.size() >= 4 && vb::Val(f[2]) != 0 && !f[3].empty())
      names.push_back(f[0]);
  }
  if (names.empty()) return;
  std::vector<std::string> mine;
  for (const std::string& n : names)
    if (touched_.count(n)) mine.push_back(n);
  const std::string number = PickOf(mine.empty() ? names : mine);

  ui::ScriptedHost host;
  host.AnswerUnqueuedWithFirstButton(true);
  App app(host);
  app.Libraries().SetFolder(home_);
  frmzhuct& f = app.Frmzhuct();
  f.Settings = platform::SettingsStore(o_.scratch / "config-qelmo");
  host.Load(f);
  app.pub.AutosaveMinutes = 0;
  if (!Drglj(app)) return Find("qelmo", "qelmo could not read the resources");
  app.pub.ProjectModified = 0;
  app.pub.NewProjectKind = 1;
  f.Xjzjxm();
  namespace Sheet = MainSheet;
  ui::Grid& s = app.MainSheet();
  s.SetRowCol(2, Sheet::Name);
  const int r = f.Chrh().row;
  s.SetTextMatrix(r, Sheet::QuotaSource, "企业");
  const auto type = [&](int c, const std::string& text) {
    s.SetRowCol(r, c);
    if (!s.BeginEdit()) return;
    s.SetEditText(text);
    if (c == Sheet::QuotaNo)
      s.EditKeyDown(13, 0);
    else
      s.EndEdit(true);
  };
  type(Sheet::QuotaNo, number);
  if (Trimmed(s.TextMatrix(r, Sheet::QuotaSource)) != "企业" ||
      Trimmed(s.TextMatrix(r, Sheet::QuotaNo)) != number) {
    std::string said;
    for (const std::string& m : host.Prompts()) said += " '" + m + "'";
    for (const std::string& l : FileLines(home_ / "sysdata" / "qydesj" / "qydemc.dpp"))
      if (l.rfind(number, 0) == 0) said += "; the names file has '" + l + "'";
    return Find("qelmo", "qelmo did not take enterprise quota " + number + ": row holds '" +
                             s.TextMatrix(r, Sheet::QuotaNo) + "' from '" +
                             s.TextMatrix(r, Sheet::QuotaSource) + "'; it said" + said);
  }
  type(Sheet::Quantity, "100");
  host.ClearRecords();
  f.Gcxmjs();
  // The composition qelmo reads is the saved line's.
  std::optional<std::string> line;
  quota::DataLine read, saved;
  if (!quota::FindDataLine(app, quota::Library::Enterprise, vb::Val(number), line) || !line)
    return Find("qelmo", "qelmo finds no data of enterprise quota " + number);
  const bool readable = quota::ParseDataLine(app, *line, read).ok;
  if (!quota::ParseDataLine(app, data[number], saved).ok) {
    if (readable) Find("qelmo", "qelmo reads " + number + " the library's line cannot give");
    return;
  }
  if (!readable || read.pairs.size() != saved.pairs.size())
    return Find("qelmo", "qelmo reads " + number + " otherwise than saved: '" + *line + "'");
  double direct = 0;
  for (size_t i = 0; i < saved.pairs.size(); ++i) {
    const auto& p = saved.pairs[i];
    if (read.pairs[i].code != p.code || read.pairs[i].quantity != p.quantity)
      return Find("qelmo", "qelmo reads " + number + " otherwise than saved: '" + *line + "'");
    if (p.code >= 0 && p.code <= ModPubVar::CodeHi)
      direct += p.quantity * app.pub.ResourceBudgetPrice[p.code];
  }
  const double amount = vb::Val(s.TextMatrix(r, Sheet::Amount));
  Describe("(qelmo costs " + number + " at " + Trimmed(s.TextMatrix(r, Sheet::Amount)) + ")");
  const std::vector<std::string> prompts = host.Prompts();
  const bool named = std::any_of(prompts.begin(), prompts.end(), [&](const std::string& m) {
    return m.find(number) != std::string::npos;
  });
  if (direct != 0 && amount == 0 && !named)
    Find("qelmo", "qelmo left enterprise quota " + number + " at no amount and named it nowhere");
}

gui::DialogReply Runner::Answer(const gui::DialogRequest& request) {
  Log("  dialog " + gui::Describe(request));
  gui::DialogReply reply;
  if (request.kind == gui::DialogRequest::Kind::Message) {
    if (request.text == gui::kCommandFailed) Find("escaped", action_ + ": " + request.text);
    messages_.push_back(request.text);
    const std::vector<ui::MsgAnswer> offered = ui::AnswersOf(request.buttons);
    const bool question =
        std::find(offered.begin(), offered.end(), ui::MsgAnswer::No) != offered.end();
    reply.accepted = true;
    reply.answer = offered.front();
    if (question) {
      questions_.push_back(request.text);
      // A command given over an open editor takes its text before it asks.
      if (editor_ && w_ && w_->Grid(editor_->page).Editing())
        Find("lost-editor-text", "'" + request.text + "' was asked with the editor still open");
      reply.answer = answer_.value_or(ui::MsgAnswer::Yes);
      reply.accepted = reply.answer != ui::MsgAnswer::Cancel;
    }
  } else if (request.kind == gui::DialogRequest::Kind::PopupMenu) {
    if (!popup_.empty() && std::find(request.choosable.begin(), request.choosable.end(), popup_) !=
                               request.choosable.end()) {
      reply.accepted = true;
      reply.text = popup_;
    }
    popup_.clear();
  }
  return reply;
}

}  // namespace

const std::vector<std::string>& Kinds() {
  static const std::vector<std::string> kinds = [] {
    std::vector<std::string> k;
    for (const Weighted& w : StepKinds()) k.push_back(w.kind);
    k.push_back(kOpenEditor);
    return k;
  }();
  return kinds;
}

const std::vector<std::string>& Forms() {
  static const std::vector<std::string> forms = {"frmdorvek", kDialogs[0], kDialogs[1],
                                                 kDialogs[2]};
  return forms;
}

Result Run(const Options& options) {
  Runner runner(options);
  return runner.Go();
}

}  // namespace sequences::dorvek

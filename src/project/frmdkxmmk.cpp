#include "project/frmdkxmmk.h"

#include <cmath>
#include <optional>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/modpubvar.h"
#include "common/window_requests.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/frmsrkl.h"
#include "project/placement.h"
#include "project/project_file.h"
#include "project/protected_rows.h"
#include "quota/library_cache.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kAsked = "问题提示";
constexpr const char* kTold = "信息提示";
constexpr const char* kProjectFilter = "橡岭土地整理(*.qel)|*.qel|all files(*.*)|*.*";
constexpr long kLargestRowId = 32767;
// The main sheet's columns the window shows, in its own order.
constexpr int kShown[] = {MainSheet::PartNo, MainSheet::ItemNo,   MainSheet::SectionNo,
                          MainSheet::Name,   MainSheet::QuotaNo,  MainSheet::Unit,
                          MainSheet::Quantity};
constexpr int kShownWidths[] = {840, 560, 560, 3480, 800, 640, 960};

long RowId(const ui::Grid& g, int r) {
  return preset::RowIdValue(g.TextView(r, MainSheet::RowId));
}

bool Blank(const ui::Grid& g, int r, int c) {
  return vb::Trim(g.TextView(r, c)).empty();
}

int Level(const ui::Grid& g, int r) {
  if (!Blank(g, r, MainSheet::PartNo)) return 1;
  if (!Blank(g, r, MainSheet::ItemNo)) return 2;
  if (!Blank(g, r, MainSheet::SectionNo)) return 3;
  return 0;
}

// The row and, for a row that is no quota, every row of its item below it:
// up to the next row of its level or above. The last row of a sheet never
// belongs to an item.
std::vector<int> ItemRows(const ui::Grid& g, int first) {
  std::vector<int> rows{first};
  if (!Blank(g, first, MainSheet::QuotaNo)) return rows;
  const int own = Level(g, first);
  int running = 0;
  for (int r = first + 1; r <= g.Rows() - 2; ++r) {
    if (const int l = Level(g, r)) running = l;
    if (Blank(g, r, MainSheet::QuotaNo) && running <= own) break;
    rows.push_back(r);
  }
  return rows;
}

long LargestRowId(const ui::Grid& g) {
  double m = 80;
  for (int r = 1; r < g.Rows(); ++r) m = std::max(m, vb::Val(g.TextView(r, MainSheet::RowId)));
  // An identifier beyond a long overflows: the command stops with its message.
  return vb::ToIntegerOrFail<long>(std::floor(m + 0.5));
}

// The reader's words end by making a new project, which this window never does.
std::string RefusalText(std::string message) {
  const std::string tail = "；现新建一项目。";
  if (message.size() >= tail.size() &&
      message.compare(message.size() - tail.size(), tail.size(), tail) == 0)
    message.replace(message.size() - tail.size(), tail.size(), "。");
  return message;
}

}  // namespace

namespace projectmodule {

void RegisterProjectModuleWindow(App& app) {
  app.Frmzhuct().Windows.SetOpener(
      "frmdkxmmk", [&app](const shell::WindowRequest&) { app.host.Show(app.Frmdkxmmk()); });
}

bool MoveReferences(std::string& formula, const std::map<long, long>& newIds) {
  std::string out;
  size_t i = 0;
  while (i < formula.size()) {
    const size_t open = formula.find('[', i);
    if (open == std::string::npos) break;
    const size_t close = formula.find(']', open + 1);
    if (close == std::string::npos) break;
    out.append(formula, i, open - i);
    const std::string inside = formula.substr(open + 1, close - open - 1);
    const size_t comma = inside.find(',');
    const auto found = newIds.find(preset::RowIdValue(inside.substr(0, comma)));
    if (found == newIds.end()) return false;
    out += "[" + std::to_string(found->second);
    if (comma != std::string::npos) out.append(inside, comma, std::string::npos);
    out += "]";
    i = close + 1;
  }
  out.append(formula, std::min(i, formula.size()), std::string::npos);
  formula = std::move(out);
  return true;
}

}  // namespace projectmodule

frmdkxmmk::frmdkxmmk(App& app) : Form("frmdkxmmk"), app_(app) {
  SetCaption("打开项目模块");
  SetBorderStyle(4);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(1);
  SetShowInTaskbar(false);
  SetClientSize(8520, 6300);

  Command1.SetCaption("打开");
  Command1.Move(120, 120, 1200, 405);
  Command2.SetCaption("复制");
  Command2.Move(1440, 120, 1200, 405);
  Command3.SetCaption("关闭");
  Command3.Move(7200, 120, 1200, 405);
  Label1.Move(120, 660, 8280, 255);
  VSFlexGrid1.Move(120, 1020, 8280, 5160);

  ui::Grid& g = grid();
  g.SetCols(static_cast<int>(std::size(kShown)));
  g.SetRows(1);
  g.SetFixedRows(1);
  g.SetFixedCols(0);
  g.SetEditable(false);
  g.SetSelectionMode(ui::SelectionMode::ByRow);
  for (int c = 0; c < g.Cols(); ++c) g.SetColWidth(c, kShownWidths[c]);
  ShowRows();

  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  Command3.Click.connect([this] {
    if (host()) host()->Unload(*this);
  });
}

frmdkxmmk::~frmdkxmmk() = default;

void frmdkxmmk::ShowRows() {
  ui::Grid& g = grid();
  const bool bill = other_ && other_->pub.ProjectKind == 3;
  const char* heads[] = {bill ? "章号" : "项号", bill ? "节号" : "目号", bill ? "小节号" : "节号",
                         "项目节或定额名称",     "定额号",              "单位",
                         "数量"};
  for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(0, c, heads[c]);
  g.SetRows(1);
  if (!other_) {
    Label1.SetCaption("");
    return;
  }
  const ui::Grid& src = other_->MainSheet();
  g.SetRows(src.Rows());
  std::vector<std::string> texts(std::size(kShown));
  for (int r = 1; r < src.Rows(); ++r) {
    for (size_t c = 0; c < std::size(kShown); ++c) texts[c] = src.TextMatrix(r, kShown[c]);
    g.SetRowTexts(r, texts);
    if (const long colour = src.CellForeColor(r, MainSheet::Name))
      g.SetCellForeColor(r, 0, r, g.Cols() - 1, colour);
  }
  if (g.Rows() > 1) g.SetRowCol(1, 3);
}

void frmdkxmmk::Command1_Click() {
  ui::FileDialogOptions o;
  o.filter = kProjectFilter;
  o.initialDir = (app_.Libraries().Folder() / "项目文件夹").string();
  o.fileMustExist = true;
  const std::optional<std::string> chosen = app_.host.OpenFile(o);
  if (!chosen) return;
  OpenProject(fs::path(*chosen));
}

bool frmdkxmmk::OpenProject(const fs::path& path) {
  // A project of its own, as the open command leaves it before reading.
  auto other = std::make_unique<App>(app_.host);
  other->Libraries().SetFolder(app_.Libraries().Folder());
  ApplyStartupDefaults(other->pub);
  ResetProjectVariables(other->pub);
  other->MainSheet().SetRows(1);
  other->MainSheet().SetRows(2);
  projectfile::ReadOptions o;
  o.askPassword = [this] {
    app_.pub.InputDialogMode = 1;
    app_.host.ShowModal(app_.Frmsrkl());
    return app_.pub.InputDialogText;
  };
  const projectfile::ReadResult r = projectfile::Read(*other, path, o);
  // The typed password does not stay behind in the hand-over variable.
  app_.pub.InputDialogText.clear();
  if (!r.ok()) {
    if (!r.message.empty())
      app_.host.MsgBox(RefusalText(r.message), ui::MsgButtons::OK, r.icon, r.title);
    return false;
  }
  projectfile::ShowReadResult(app_.host, r);
  other_ = std::move(other);
  Label1.SetCaption(path.string());
  ShowRows();
  return true;
}

void frmdkxmmk::Command2_Click() {
  auto& p = app_.pub;
  const ui::Grid& view = grid();
  if (!other_ || view.Row() < 1 || view.Row() >= view.Rows()) {
    app_.host.MsgBox("请先打开项目文件，再选定要复制的项目。", ui::MsgButtons::OK,
                     ui::MsgIcon::Information, kTold);
    return;
  }
  const ui::Grid& src = other_->MainSheet();
  std::vector<int> rows = ItemRows(src, view.Row());
  std::erase_if(rows, [&](int r) {
    return preset::IsProtected(preset::RowCommand::CopyToProject, other_->pub.ProjectKind,
                               other_->pub.ProjectSubKind, RowId(src, r));
  });
  if (rows.empty()) {
    app_.host.MsgBox("选定行是本程序预设的行，其下没有可复制的行。", ui::MsgButtons::OK,
                     ui::MsgIcon::Information, kAsked);
    return;
  }

  frmzhuct& main = app_.Frmzhuct();
  const frmzhuct::RowsChange change(main);
  ui::Trap(app_.host, "在复制项目时出错，请再试试。", kAsked, ui::MsgIcon::Information, [&] {
    ui::Grid& g = app_.MainSheet();
    const int cur = g.Row();
    if (cur < 1 || cur >= g.Rows()) return;
    p.CurrentRow = vb::CInt16(cur);
    const char* refusal =
        p.ProjectKind == 3 ? "选定行不是章节或小节，不能粘贴。" : "选定行不是项目节，不能粘贴。";
    const long curId = RowId(g, cur);
    if (preset::IsProtected(preset::RowCommand::PasteBlock, p.ProjectKind, p.ProjectSubKind,
                            curId)) {
      app_.host.MsgBox(refusal, ui::MsgButtons::OK, ui::MsgIcon::Information, kAsked);
      return;
    }
    bool fillCurrent = true;
    for (int c = MainSheet::SectionNo; c <= MainSheet::QuotaNo; ++c)
      fillCurrent = fillCurrent && g.TextView(cur, c).empty();
    const long need = static_cast<long>(rows.size()) - (fillCurrent ? 1 : 0);
    if (need > 0) {
      // Every row gets a row of its own, or none is copied.
      if (main.TreeView4.Visible() && p.TreeSyncEdit == 0) {
        app_.host.MsgBox("请转换到表格状态下插入行。", ui::MsgButtons::OK,
                         ui::MsgIcon::Information, kTold);
        return;
      }
      if (preset::IsProtected(preset::RowCommand::InsertBelow, p.ProjectKind, p.ProjectSubKind,
                              curId)) {
        app_.host.MsgBox(refusal, ui::MsgButtons::OK, ui::MsgIcon::Information, kAsked);
        return;
      }
      if (LargestRowId(g) + need > kLargestRowId ||
          static_cast<long>(g.Rows()) + need - 1 > projectfile::kMostSheetRows) {
        app_.host.MsgBox("表格的行数或标识号已达到上限，不能再插入行。", ui::MsgButtons::OK,
                         ui::MsgIcon::Information, kAsked);
        return;
      }
    }

    // Every copied row goes where a row of its kind may stand, or none does.
    {
      placement::Change plan(g);
      size_t i = 0;
      if (fillCurrent) {
        // The copy writes every column; a row without an identifier gets one.
        placement::RowCells own = placement::RowCells::Of(src, rows[0]);
        own.rowId.reset();
        if (curId != 0) own.rowId = std::string(g.TextView(cur, MainSheet::RowId));
        plan.Replace(cur, std::move(own));
        i = 1;
      }
      std::vector<placement::RowCells> added;
      for (; i < rows.size(); ++i) {
        placement::RowCells r = placement::RowCells::Of(src, rows[i]);
        r.rowId.reset();
        added.push_back(std::move(r));
      }
      plan.Insert(cur + 1, std::move(added));
      if (const placement::Refusal no = placement::Check(plan, p.ProjectKind, p.ProjectSubKind)) {
        app_.host.MsgBox(no.message, ui::MsgButtons::OK, ui::MsgIcon::Information, kAsked);
        return;
      }
    }

    // The target rows first, so that every copied row knows its new identifier.
    std::vector<int> targets;
    if (fillCurrent) {
      targets.push_back(cur);
      if (RowId(g, cur) == 0)
        g.SetTextMatrix(cur, MainSheet::RowId, std::to_string(LargestRowId(g) + 1));
    }
    while (targets.size() < rows.size()) {
      g.SetRow(targets.empty() ? cur : targets.back());
      const frmzhuct::InsertedRow added = main.Chrh();
      if (!added.inserted) break;
      targets.push_back(added.row);
    }
    std::map<long, long> newIds;
    for (size_t i = 0; i < targets.size(); ++i)
      newIds[RowId(src, rows[i])] = RowId(g, targets[i]);
    for (size_t i = 0; i < targets.size(); ++i) {
      const int to = targets[i];
      for (int c = 0; c < g.Cols() && c < src.Cols(); ++c) {
        if (c == MainSheet::SerialNo || c == MainSheet::RowId) continue;
        g.SetTextMatrix(to, c, src.TextMatrix(rows[i], c));
      }
      std::string formula = g.TextMatrix(to, MainSheet::QuantityFormula);
      // A formula reading rows left behind keeps its quantity as a plain number.
      if (!projectmodule::MoveReferences(formula, newIds)) formula.clear();
      g.SetTextMatrix(to, MainSheet::QuantityFormula, formula);
      main.StyleRowLevel(to, true);
      main.MarkRowsUsed(to, to);
    }
    if (targets.empty()) return;
    g.SetRowCol(targets.back(), g.Col());
    p.CurrentRow = vb::CInt16(targets.back());
    p.ProjectModified = 1;
    p.ResourcesScreened = 0;
  });
}

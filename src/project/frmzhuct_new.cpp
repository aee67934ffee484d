// A project's life in the main window: the reset of the shared state, the
// preset rows of a new project, and the new, open and save commands.

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/preset_rows.h"
#include "project/project_file.h"
#include "quota/library_cache.h"
#include "quota/supplementary_files.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgramCaption = "橡岭土地整理";
constexpr const char* kCaptionGap = "    ";
constexpr const char* kProjectFilter = "橡岭土地整理(*.qel)|*.qel|all files(*.*)|*.*";
constexpr const char* kRecentFileList = "sysdata\\dhsjz\\wjlb.dtp";
constexpr int kLargestRowId = 32767;

fs::path ProgramDir(App& app) {
  return app.Libraries().Folder();
}

// Every resource that is not a supplementary one returns to the catalogue
// as loaded at start; a blank catalogue name leaves the current one.
void RestoreCatalogue(ModPubVar& p) {
  for (int c = 1; c <= 10000; ++c) {
    if (p.ResourceKindMark[c] < 0) continue;
    if (!vb::Trim(p.CatalogueName[c]).empty()) p.ResourceName[c] = p.CatalogueName[c];
    p.ResourceUnit[c] = p.CatalogueUnit[c];
    p.ResourceBasePrice[c] = p.CataloguePrice[c];
  }
}

int LevelColourOf(const ModPubVar& p, const ui::Grid& g, int r, int& align) {
  int colour = -1;
  if (!g.TextMatrix(r, MainSheet::PartNo).empty()) colour = p.LevelColour1, align = p.LevelAlign1;
  if (vb::Val(g.TextMatrix(r, MainSheet::ItemNo)) != 0)
    colour = p.LevelColour2, align = p.LevelAlign2;
  if (!g.TextMatrix(r, MainSheet::SectionNo).empty())
    colour = p.LevelColour3, align = p.LevelAlign3;
  return colour;
}

// Colours and aligns the preset rows, marks the other-cost rows and moves
// the budget's item rows out of the reserved identifiers.
void FinishPresetRows(App& app) {
  auto& p = app.pub;
  ui::Grid& g = app.MainSheet();
  for (int r = 1; r < g.Rows(); ++r) {
    int align = -1;
    const int colour = LevelColourOf(p, g, r, align);
    if (colour >= 0) {
      g.SetCellForeColor(r, 0, r, g.Cols() - 1, colour);
      g.SetCellAlignment(r, MainSheet::Name, align);
    }
    if (g.TextMatrix(r, MainSheet::PartNo).empty() && g.TextMatrix(r, MainSheet::ItemNo).empty() &&
        g.TextMatrix(r, MainSheet::SectionNo).empty())
      g.SetCellAlignment(r, MainSheet::Name, ui::kAlignLeftCenter);

    const int t = vb::CInt16(vb::Val(g.TextMatrix(r, MainSheet::RowId)));
    const auto rows = p.ProjectKind == 1   ? preset::BudgetRows()
                      : p.ProjectKind == 3 ? preset::BillRows()
                                           : std::span<const preset::PresetRow>{};
    for (const preset::PresetRow& row : rows) {
      if (row.rowId == t && row.otherCost)
        g.SetTextMatrix(r, MainSheet::BudgetPrice, preset::kOtherCostMark);
    }
    if (p.ProjectKind == 1)
      g.SetTextMatrix(r, MainSheet::RowId, std::to_string(preset::MovedBudgetId(t)));
  }
}

bool IsQelPath(const std::string& path) {
  if (vb::Len(path) <= 4) return false;
  const long dot = vb::InStrRev(path, ".");
  const std::string ext = dot > 0 ? vb::Mid(path, dot + 1, 3) : vb::Left(path, 3);
  return vb::LCase(ext) == "qel";
}

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  return fs::absolute(a).lexically_normal() == fs::absolute(b).lexically_normal();
}

std::vector<std::string> NonEmptyLines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines)
    if (!l.empty()) out.push_back(l);
  return out;
}

// The row the file asked for, else the first place to work in.
void PlaceCursorAfterOpen(frmzhuct& f) {
  ui::Grid& g = f.app.MainSheet();
  const long s = f.SavedCurrentRow;
  const int last = g.Rows() - 1;
  if (s > 0 && s <= last) {
    g.SetRowCol(static_cast<int>(s), MainSheet::Name);
    g.SetTopRow(static_cast<int>(s));
    g.SetLeftCol(1);
  } else if (s == 0) {
    const int row = f.app.pub.ProjectKind == 3 ? 1 : 2;
    if (row <= last) g.SetRowCol(row, MainSheet::Name);
    g.SetTopRow(1);
    g.SetLeftCol(1);
  }
}

// A copy of the opened file beside the program. Opening that copy itself
// refreshes the second one. Only a file that opened replaces it: it may be
// the one good copy of a project that no longer reads. The copy is a
// convenience: failing to make it does not undo the open.
void KeepTemporaryCopy(App& app, const std::string& opened) {
  const fs::path folder = ProgramDir(app);
  const fs::path temp = folder / "temp.qel";
  const fs::path target = SameFile(opened, temp) ? folder / "tempbak.qel" : temp;
  (void)textfile::CopyBytes(opened, target);
}

// A new free table: a bill's settings on an empty sheet of its own rows.
void NewFreeTable(frmzhuct& f) {
  auto& p = f.app.pub;
  ui::Grid& g = f.app.MainSheet();
  p.ProjectKind = 3;
  g.SetRows(35);
  f.Qdxjwj();
  p.ProjectSubKind = 88;
  g.Clear();
  g.SetRows(preset::kFreeTableRows);
  f.Qdsbgsz();
  for (int r = 1; r < g.Rows(); ++r) {
    g.SetRowHeight(r, p.RowHeightSetting);
    g.SetTextMatrix(r, MainSheet::RowId, std::to_string(r + preset::kFreeTableFirstId - 1));
  }
}

}  // namespace

// ---- reset ----

void frmzhuct::Cxcsh() {
  auto& p = app.pub;
  ui::Quietly([&] { ProjectReplaced(); });
  // A failure ends the reset where it happened: what was done stays done.
  ui::Trap(app.host, "程序在初始化时出错，请重新安装本程序。", "问题提示", ui::MsgIcon::Exclamation,
           [&] {
             VSFlexGrid1.SetVisible(true);
             TreeView4.SetVisible(false);
             cdszbghh.SetChecked(true);
             if (p.ProjectKind == 1) jshldyx.SetCaption("定额数量＝目、节");
             if (p.ProjectKind == 3) jshldyx.SetCaption("定额数量＝节、小节");
             ResetProjectVariables(p);
             for (const auto& [k, item] : fl) {
               item->SetCaption(p.FeeCategoryNames[k]);
               if (k > 7 && vb::Trim(p.FeeCategoryNames[k]).empty()) {
                 item->SetCaption("");
                 item->SetVisible(false);
               }
             }
             switch (quota::LoadSupplementaryResources(app)) {
               case quota::LoadOutcome::Loaded:
                 break;
               case quota::LoadOutcome::FileMissing:
                 app.host.MsgBox(
                     textfile::MissingFileMessage(
                         app.Libraries().PathOf(quota::kSupplementaryResourceFile).string()),
                     ui::MsgButtons::OK, ui::MsgIcon::Exclamation, "问题提示");
                 break;
               case quota::LoadOutcome::Failed:
                 throw vb::RuntimeError("supplementary resources");
             }
             app.MainSheet().SetWordWrap(false);
             p.WrapNames = 0;
             StatusBar1.Panels(1).SetText("状态");
           });
}

// ---- preset rows ----

void frmzhuct::Subrjbl() {
  ui::Quietly([&] {
    auto& p = app.pub;
    ui::Grid& g = app.MainSheet();
    const bool budget = p.ProjectKind == 1;
    if (!budget && p.ProjectKind != 3) return;
    const auto rows = budget ? preset::BudgetRows() : preset::BillRows();
    for (int r = 1; r < g.Rows(); ++r) {
      const double id = vb::Val(g.TextMatrix(r, MainSheet::RowId));
      for (const preset::PresetRow& row : rows) {
        if (id != row.rowId) continue;
        g.SetTextMatrix(r, MainSheet::PartNo, row.partNo);
        g.SetTextMatrix(r, MainSheet::ItemNo, row.itemNo);
        g.SetTextMatrix(r, MainSheet::SectionNo, "");
        g.SetTextMatrix(r, MainSheet::Name, row.name);
        if (budget) g.SetTextMatrix(r, MainSheet::Unit, "");
      }
    }
  });
}

void frmzhuct::Qdxjwj() {
  ui::Trap(app.host, "在新建文件时出错", "问题提示", ui::MsgIcon::Information, [&] {
    auto& p = app.pub;
    ui::Grid& g = app.MainSheet();
    Cxcsh();
    RestoreCatalogue(p);
    if (p.ProjectKind == 1) g.SetRows(static_cast<int>(preset::BudgetRows().size()) + 1);
    if (p.ProjectKind == 3) g.SetRows(static_cast<int>(preset::BillRows().size()) + 1);
    for (int r = 1; r < g.Rows(); ++r) {
      int id = r;
      if (p.ProjectKind == 3) id = r <= 5 ? r + 19 : r + 2;
      g.SetTextMatrix(r, MainSheet::RowId, std::to_string(id));
    }
    Subrjbl();
    FinishPresetRows(app);
    SetCaption(preset::kNewFileCaption);
    p.ProjectLoaded = 1;
    g.SetRowCol(p.ProjectKind == 3 ? 1 : 2, 1);
    g.SetTopRow(1);
    g.SetLeftCol(1);
  });
}

// ---- row identifiers ----

void frmzhuct::RepairRowIds() {
  ui::Grid& g = app.MainSheet();
  // The ids the reader handed over stand for the rows they were read from.
  const std::vector<double> read = std::move(readRowIds_);
  readRowIds_.clear();
  const bool handed = read.size() == static_cast<size_t>(g.Rows());
  // Identifiers are 16-bit: one beyond that (a damaged file's 1e300) is
  // replaced like a missing one and does not raise the next free number.
  auto valid = [&](int r) -> std::optional<long> {
    const double v = handed ? read[static_cast<size_t>(r)]
                            : projectfile::CellValue(g.TextView(r, MainSheet::RowId));
    const std::optional<long> id = vb::ToInteger<long>(v);
    if (!id || *id < 1 || *id > kLargestRowId || v != static_cast<double>(*id)) return {};
    return id;
  };
  // Each row's number is read once; 0 stands for none.
  std::vector<long> ids(static_cast<size_t>(std::max(g.Rows(), 1)));
  long next = 80;
  for (int r = 1; r < g.Rows(); ++r) {
    ids[static_cast<size_t>(r)] = valid(r).value_or(0);
    next = std::max(next, ids[static_cast<size_t>(r)]);
  }
  std::vector<bool> seen(kLargestRowId + 1);
  for (int r = 1; r < g.Rows(); ++r) {
    const long id = ids[static_cast<size_t>(r)];
    if (id > 0 && !seen[static_cast<size_t>(id)]) {
      seen[static_cast<size_t>(id)] = true;
      continue;
    }
    if (next >= kLargestRowId) break;  // nothing left to give
    ++next;
    g.SetTextMatrix(r, MainSheet::RowId, std::to_string(next));
    seen[static_cast<size_t>(next)] = true;
  }
}

// ---- new ----

bool frmzhuct::AskToSave() {
  if (app.pub.ProjectModified != 1) return true;
  switch (app.host.MsgBox("本项目已改变，是否保存文件？", ui::MsgButtons::YesNoCancel,
                          ui::MsgIcon::Exclamation, "信息提示")) {
    case ui::MsgAnswer::Yes:
      // A save that was cancelled or failed keeps the project: nothing may
      // replace it before it is on disk.
      return bcdhk();
    case ui::MsgAnswer::No:
      return true;
    default:
      return false;
  }
}

bool frmzhuct::Xjzjxm() {
  bool made = false;
  // The new rows are taken up where the cursor stands, though it did not
  // move: the old project's row there may have been one that takes no text.
  const RowsChange change(*this);
  ui::Quietly([&] {
    auto& p = app.pub;
    if (!AskToSave()) return;
    made = true;
    p.SettingsLoaded = 1;
    p.ProjectFilePath.clear();
    SetCaption(kProgramCaption);
    if (menuxsjdxs.Checked()) menuxsjdxs.Click();
    ui::Grid& g = app.MainSheet();
    if (p.NewProjectKind == 88) {
      NewFreeTable(*this);
    } else {
      p.ProjectKind = p.NewProjectKind;
      g.SetRows(35);
      g.Clear();
      Qdxjwj();
      Qdsbgsz();
    }
    // The cursor stays on its cell while the sheet under it is new: the cell
    // takes the editing its new content allows, as a move onto it would.
    TakeUpCursorRow();
  });
  return made;
}

// ---- open ----

void frmzhuct::EmptySheet() {
  ui::Grid& g = app.MainSheet();
  g.SetRows(35);
  for (int r = 1; r < g.Rows(); ++r) g.SetRowHeight(r, app.pub.RowHeightSetting);
  g.Clear();
}

void frmzhuct::Subdkwj() {
  // One command: the views catch up once at its end.
  const ui::ViewBatch batch(app.host);
  ui::Quietly([&] {
    auto& p = app.pub;
    if (!AskToSave()) return;
    p.SettingsLoaded = 1;
    p.ResourcesScreened = 0;
    p.ProjectFilePath.clear();
    SetCaption(kProgramCaption);
    if (menuxsjdxs.Checked()) menuxsjdxs.Click();
    EmptySheet();
    Qddkwj();
    Qdsbgsz();
    Xrwjlb();
  });
}

bool frmzhuct::Qddkwj() {
  auto& p = app.pub;
  bool opened = false;
  bool readerMadeNewProject = false;
  ui::Quietly([&] {
    Cxcsh();
    RestoreCatalogue(p);
    p.InsuranceSet = 1;
    p.NewFeeRate = p.ProfitRate = p.TaxRate = 0;
    p.ShipLabourPrice = p.DiverLabourPrice = 0;
    if (p.ProjectFilePath.empty()) {
      ui::FileDialogOptions o;
      o.filter = kProjectFilter;
      o.initialDir = (ProgramDir(app) / "项目文件夹").string();
      o.fileMustExist = true;
      const std::optional<std::string> chosen = app.host.OpenFile(o);
      if (!chosen) return;
      p.ProjectFilePath = *chosen;
    }
    OpenedPath = p.ProjectFilePath;
    if (!fs::exists(OpenedPath)) return;  // the caller says that it is gone
    if (!Subxwjgs()) {
      readerMadeNewProject = true;
      return;
    }
    SetCaption(std::string(kProgramCaption) + kCaptionGap + p.ProjectFilePath);
    p.ProjectLoaded = 1;
    RepairRowIds();
    PlaceCursorAfterOpen(*this);
    KeepTemporaryCopy(app, OpenedPath);
    opened = true;
  });
  if (!opened && !readerMadeNewProject) {
    // Never a half-read project under the file's name: the next save would
    // write it over the file.
    NewAfterFailedOpen(p.ProjectKind);
  }
  return opened;
}

void frmzhuct::NewAfterFailedOpen(int16_t kind) {
  auto& p = app.pub;
  p.ProjectFilePath.clear();
  // A file named on the command line is opened before any project stands:
  // a budget then, never rows of no kind that the new project leaves alone.
  if (kind == 88) {
    EmptySheet();
    NewFreeTable(*this);
    ClearRowUndo();
    return;
  }
  if (kind == 1 || kind == 3)
    p.ProjectKind = kind;
  else if (p.ProjectKind != 1 && p.ProjectKind != 3)
    p.ProjectKind = 1;
  // The preset rows are written into the sheet as it stands: rows, notes
  // and looks of the refused file must go first, as 新建 clears them.
  EmptySheet();
  Qdxjwj();
  ClearRowUndo();
}

// ---- save ----

bool frmzhuct::bcdhk() {
  auto& p = app.pub;
  bool written = false;
  ui::Quietly([&] {
    NewFileSaved = 0;
    std::string target = p.ProjectFilePath;
    if (!IsQelPath(target)) {
      ui::FileDialogOptions o;
      o.filter = kProjectFilter;
      // A name typed without an extension is saved as a project file, which
      // the open dialog lists and the next save writes to without asking.
      o.defaultExt = "qel";
      o.initialDir = (ProgramDir(app) / "项目文件夹").string();
      if (!vb::Trim(p.ProjectName).empty() && (p.ProjectKind == 1 || p.ProjectKind == 3))
        o.fileName = vb::Trim(p.ProjectName) + ".qel";
      else if (p.ProjectKind == 1)
        o.fileName = "新预算1.qel";
      else if (p.ProjectKind == 3)
        o.fileName = "新清单1.qel";
      const std::optional<std::string> chosen = app.host.SaveFile(o);
      if (!chosen) return;
      NewFileSaved = 1;
      // Any file already there is asked about, whatever its extension.
      if (fs::exists(*chosen)) {
        if (app.host.MsgBox("该文件已经存在，覆盖它？", ui::MsgButtons::YesNo,
                            ui::MsgIcon::Information, "问题提示") != ui::MsgAnswer::Yes)
          return;
        NewFileSaved = 0;
      }
      target = *chosen;
    }
    p.ProjectFilePath = target;
    StatusBar1.Panels(1).SetText("保存");
    written = Subbcwjsj();
    StatusBar1.Panels(1).SetText("状态");
  });
  return written;
}

void frmzhuct::Sxwjjnr() {
  const std::string& path = app.pub.ProjectFilePath;
  if (path.empty()) return;
  ui::Trap(app.host, "在刷新文件夹内容时出错，请再试试。", "问题提示", ui::MsgIcon::Information,
           [&] {
             const fs::path file(path);
             const fs::path folder = file.parent_path();
             const std::string name = file.filename().string();
             const fs::path program = ProgramDir(app);
             // The load step numbers each folder's keys in a range of its
             // own; a key that is taken all the same is this procedure's
             // failure, never a node that a click would take for the other
             // folder's file.
             auto add = [&](int& counter, const char* parent) {
               TreeView1.Add(parent, ui::Relation::Child, std::to_string(counter + 1) + "_", name,
                             "3", "4");
               ++counter;
             };
             if (SameFile(folder, program / "示例文件夹"))
               add(ExampleFileKey, "sgslwjj");
             else if (SameFile(folder, program / "项目文件夹"))
               add(ProjectFolderFileKey, "sgxmwjj");
           });
}

// ---- recent files ----

void frmzhuct::Xrwjlb() {
  ui::Quietly([&] {
    const std::string& path = app.pub.ProjectFilePath;
    if (path.empty()) return;
    const fs::path list = app.Libraries().PathOf(kRecentFileList);
    std::vector<std::string> lines;
    if (!fs::exists(list)) {
      (void)textfile::WriteFile(list, {path});
      return;
    }
    if (!textfile::ReadFile(list, lines)) return;
    std::vector<std::string> entries = NonEmptyLines(lines);
    if (entries.size() > 10) return;
    if (entries.size() > 5) entries.resize(5);
    for (const std::string& e : entries)
      if (e == path) return;
    if (entries.size() == 5) entries.erase(entries.begin());
    entries.push_back(path);
    (void)textfile::WriteFile(list, entries);
  });
}

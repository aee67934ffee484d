// 保存 and 打开 of the current page: the grids against the library files.

#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_set.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "quotabuilder/frmdorvek.h"
#include "quotabuilder/library_pages.h"

using quotabuilder::CellNumber;
using quotabuilder::FileNumber;
using textfile::SetFile;

namespace {

constexpr const char* kTitle = "信息提示";
constexpr const char* kSaveFailed = "在保存文件时出错，请再试试。";
constexpr const char* kOpenFailed = "在打开文件时出错，请再试试。";
constexpr long kBlack = 0;
constexpr long kRed = 255;

std::string Trimmed(const ui::Grid& g, int r, int c) {
  return quotabuilder::CellLineText(g, r, c);
}
double Number(const ui::Grid& g, int r, int c) {
  return quotabuilder::CellValue(g, r, c);
}

void EmptyGrid(ui::Grid& g, int rows) {
  g.BeginUpdate();
  g.SetRows(1);
  g.SetRows(rows);
  g.EndUpdate();
  // The first cell under the header is current, as after any fresh fill.
  g.SetRowCol(1, 1);
}

// The first row whose quota number, as its data line is keyed, an earlier
// row has; 0 when none.
int SecondRowOfAQuota(const ui::Grid& g) {
  std::set<std::string> seen;
  for (int r = 1; r < g.Rows(); ++r) {
    const double number = Number(g, r, 1);
    if (number >= 10000 && !seen.insert(FileNumber(number)).second) return r;
  }
  return 0;
}

}  // namespace

void frmdorvek::RecoverLibrary() {
  textfile::RecoverFileSet(
      platform::JoinRelative(folder_, quotabuilder::kQuotaNameFile).parent_path());
}

// ---- 保存

void frmdorvek::subbcwj() {
  const int page = SSTab1.Tab();
  if (page >= 0 && page <= 2 &&
      (filled_[page] == Filled::Failed || (filled_[page] == Filled::Never && !GridChanged(page)))) {
    host_.MsgBox("请先打开本页的企业定额数据，再保存。", ui::MsgButtons::OK,
                 ui::MsgIcon::Information, kTitle);
    return;
  }
  switch (SSTab1.Tab()) {
    case 0:
      return SaveResources();
    case 1:
      return SaveQuotas();
    case 2:
      return SaveCombinations();
    default:
      return;
  }
}

void frmdorvek::SaveResources() {
  if (host_.MsgBox("现在将覆盖企业定额的工料机数据，确定吗?", ui::MsgButtons::YesNo,
                   ui::MsgIcon::Information, kTitle) != ui::MsgAnswer::Yes)
    return;
  struct Saved {
    int code;
    std::string name, unit, machine;
    double price;
  };
  std::vector<Saved> saved;
  if (RefuseUnreadableMachines()) return;
  SetFile file{platform::JoinRelative(folder_, quotabuilder::kEnterpriseResourceFile), {}};
  const bool built = ui::Trap(host_, kSaveFailed, [&] {
    const ui::Grid& g = VSFlexGrid1.grid;
    for (int r = 1; r < g.Rows(); ++r) {
      const double number = Number(g, r, 1);
      if (Trimmed(g, r, 5) != "企业" || Trimmed(g, r, 2).empty() || !(number > 1 && number < 4500))
        continue;
      Saved s{vb::CInt16(number), Trimmed(g, r, 2), Trimmed(g, r, 3), Trimmed(g, r, 6),
              Number(g, r, 4)};
      std::string line =
          FileNumber(number) + "," + s.name + "," + s.unit + "," + FileNumber(s.price) + ",-1";
      if (number >= quotabuilder::kMachineBase && !s.machine.empty()) line += "┊" + s.machine;
      file.lines.push_back(std::move(line));
      saved.push_back(std::move(s));
    }
  });
  if (!built) return;
  const platform::Result written = textfile::ReplaceFileSet({file}, writeFault);
  if (!written) {
    host_.MsgBox(kSaveFailed, ui::MsgButtons::OK, ui::MsgIcon::Information, kTitle);
    return;
  }
  // The tables follow the file only once it is written, and as the next start
  // reads it: a resource the page no longer holds (删除工料机, a name emptied)
  // is gone from them too, or 打开 would show it again and the next save
  // would write it back.
  if (ReadResourceTables()) saved.clear();
  for (const Saved& s : saved) {
    const auto code = static_cast<size_t>(s.code);
    m.ResourceExists.at(code) = static_cast<int16_t>(s.code);
    m.ResourceName.at(code) = s.name;
    m.ResourceUnit.at(code) = s.unit;
    m.ResourcePrice.at(code) = s.price;
    m.ResourceKindMark.at(code) = -1;
    if (s.code >= quotabuilder::kMachineBase) m.Machine(s.code) = s.machine;
  }
  MarkGridSaved(0);
  host_.MsgBox("企业定额的工料机数据已经保存，可以立即使用。", ui::MsgButtons::OK,
               ui::MsgIcon::Information, kTitle);
}

bool frmdorvek::ReadResourceTables() {
  quotabuilder::Modgzfj read;
  if (!quotabuilder::StartupLoad(read, folder_)) return false;
  m.ResourceExists = std::move(read.ResourceExists);
  m.ResourceName = std::move(read.ResourceName);
  m.ResourceUnit = std::move(read.ResourceUnit);
  m.ResourcePrice = std::move(read.ResourcePrice);
  m.ResourceKindMark = std::move(read.ResourceKindMark);
  m.MachineData = std::move(read.MachineData);
  return true;
}

bool frmdorvek::RefuseUnreadableMachines() {
  ui::Grid& g = VSFlexGrid1.grid;
  const quotabuilder::UnreadableCell bad = quotabuilder::FirstUnreadableMachine(m, g);
  if (!bad.row) return false;
  g.SetRowCol(bad.row, bad.col);
  host_.MsgBox("工料机" + Trimmed(g, bad.row, 1) + "的机械数据中" +
                   quotabuilder::CompositionRefusal(bad.fault) +
                   "\r\n\r\n企业定额的工料机数据没有保存。",
               ui::MsgButtons::OK, ui::MsgIcon::Information, kTitle);
  return true;
}

void frmdorvek::SaveQuotas() {
  if (host_.MsgBox("现在将覆盖企业定额数据，确定吗?", ui::MsgButtons::YesNo,
                   ui::MsgIcon::Information, kTitle) != ui::MsgAnswer::Yes)
    return;
  ui::Grid& g = VSFlexGrid2.grid;
  bool quantityMissing = false;
  for (int r = 1; r < g.Rows(); ++r) {
    g.SetCellForeColor(r, 1, kBlack);
    g.SetCellForeColor(r, 6, kBlack);
    const double code = Number(g, r, 1);
    // A heading needs no quantity; nor does a code the file keeps as one,
    // which would otherwise come back without its quantity and be refused.
    if (code / 1000 == std::floor(code / 1000) || !quotabuilder::SavedAsQuota(code)) continue;
    if (Number(g, r, 3) == 0) {
      g.SetCellForeColor(r, 1, kRed);
      quantityMissing = true;
    }
    if (!Trimmed(g, r, 6).empty()) g.SetCellForeColor(r, 6, kRed);
  }
  if (quantityMissing) {
    host_.MsgBox("某些定额数量等于0，请输入后再保存。", ui::MsgButtons::OK,
                 ui::MsgIcon::Information, kTitle);
    return;
  }
  // A quota number on two rows writes two data lines under it: qelmo costs
  // the first, and 打开 puts the last into the first row and none into the
  // other. Neither row would read back as saved.
  if (const int twice = SecondRowOfAQuota(g); twice) {
    g.SetCellForeColor(twice, 1, kRed);
    g.SetRowCol(twice, 1);
    host_.MsgBox("定额号" + Trimmed(g, twice, 1) + "在本页中出现了两次，请修改后再保存。" +
                     "\r\n\r\n企业定额数据没有保存。",
                 ui::MsgButtons::OK, ui::MsgIcon::Information, kTitle);
    return;
  }
  // A library line qelmo cannot read (an old file's, a pasted one's) is
  // never written: the quota would be costed at nothing there.
  if (const quotabuilder::UnreadableCell bad = quotabuilder::FirstUnreadableQuota(m, g); bad.row) {
    g.SetCellForeColor(bad.row, 1, kRed);
    g.SetRowCol(bad.row, bad.col);
    host_.MsgBox("定额" + Trimmed(g, bad.row, 1) + "的数据中" +
                     quotabuilder::CompositionRefusal(bad.fault) + "\r\n\r\n企业定额数据没有保存。",
                 ui::MsgButtons::OK, ui::MsgIcon::Information, kTitle);
    return;
  }
  if (host_.MsgBox(
          "在定额中的说明不会保存，必须输入在节中。\r\n\r\n现在将覆盖企业定额的各种数据，确定吗?",
          ui::MsgButtons::YesNo, ui::MsgIcon::Information, kTitle) != ui::MsgAnswer::Yes)
    return;
  std::vector<SetFile> files{{platform::JoinRelative(folder_, quotabuilder::kQuotaNameFile), {}},
                             {platform::JoinRelative(folder_, quotabuilder::kQuotaNoteFile), {}},
                             {platform::JoinRelative(folder_, quotabuilder::kQuotaDataFile), {}}};
  const bool built = ui::Trap(host_, kSaveFailed, [&] {
    auto lines = quotabuilder::QuotaPageFiles(g);
    for (size_t i = 0; i < 3; ++i) files[i].lines = std::move(lines[i]);
  });
  if (!built) return;
  if (!textfile::ReplaceFileSet(files, writeFault)) {
    host_.MsgBox(kSaveFailed, ui::MsgButtons::OK, ui::MsgIcon::Information, kTitle);
    return;
  }
  MarkGridSaved(1);
  host_.MsgBox("企业定额的各种数据已经保存，可以立即使用。", ui::MsgButtons::OK,
               ui::MsgIcon::Information, kTitle);
}

void frmdorvek::SaveCombinations() {
  if (host_.MsgBox("现在将覆盖企业定额的组合数据，确定吗?", ui::MsgButtons::YesNo,
                   ui::MsgIcon::Information, kTitle) != ui::MsgAnswer::Yes)
    return;
  SetFile file{platform::JoinRelative(folder_, quotabuilder::kCombinedQuotaFile), {}};
  file.lines = quotabuilder::CombinationPageLines(VSFlexGrid3.grid);
  if (!textfile::ReplaceFileSet({file}, writeFault)) {
    host_.MsgBox(kSaveFailed, ui::MsgButtons::OK, ui::MsgIcon::Information, kTitle);
    return;
  }
  MarkGridSaved(2);
  host_.MsgBox("企业定额的组合数据已经保存，可以立即使用。", ui::MsgButtons::OK,
               ui::MsgIcon::Information, kTitle);
}

// ---- 打开

void frmdorvek::subdkwj() {
  if (!MayRefill(SSTab1.Tab(), "打开")) return;
  switch (SSTab1.Tab()) {
    case 0:
      OpenResources();
      break;
    case 1:
      OpenQuotas();
      break;
    case 2:
      OpenCombinations();
      break;
    default:
      return;
  }
}

void frmdorvek::OpenResources() {
  filled_[0] = Filled::Failed;
  // A start that could not read the library leaves tables that are not it.
  if (!resourcesLoaded_) {
    host_.MsgBox(kOpenFailed, ui::MsgButtons::OK, ui::MsgIcon::Information, kTitle);
    return;
  }
  // The page is the library again: a row dialog's 确定 wrote its resource
  // into the tables too, and the edits dropped here are dropped there.
  ReadResourceTables();
  ui::Grid& g = VSFlexGrid1.grid;
  EmptyGrid(g, 10001);
  g.BeginUpdate();
  for (int i = 1; i <= 10000; ++i) {
    std::vector<std::string> row(10);
    row[0] = std::to_string(i);
    row[1] = std::to_string(i);
    if (m.ResourceExists[i] != 0) {
      row[2] = m.ResourceName[i];
      row[3] = m.ResourceUnit[i];
      row[4] = CellNumber(m.ResourcePrice[i]);
      row[5] = m.ResourceKindMark[i] != 0 ? "企业" : "预算";
      row[6] = m.ShownMachineData(i);
    } else {
      row[5] = "企业";
    }
    g.SetRowTexts(i, row);
  }
  g.EndUpdate();
  MarkGridSaved(0);
  filled_[0] = Filled::Whole;
}

void frmdorvek::OpenQuotas() {
  RecoverLibrary();
  filled_[1] = Filled::Failed;
  ui::Grid& g = VSFlexGrid2.grid;
  const auto read = [&](std::string_view file, std::vector<std::string>& lines) {
    if (textfile::ReadFile(platform::JoinRelative(folder_, file), lines)) return true;
    host_.MsgBox(kOpenFailed, ui::MsgButtons::OK, ui::MsgIcon::Information, kTitle);
    return false;
  };
  std::vector<std::string> lines;
  if (!read(quotabuilder::kQuotaNameFile, lines)) return;
  // A 修改数据 left in the grid would otherwise be saved under another quota.
  // A damaged line leaves the page as it was, and says so.
  if (!ui::Trap(host_, kOpenFailed, kTitle, ui::MsgIcon::Information,
                [&] { quotabuilder::FillQuotaNames(m, g, lines); }))
    return;
  MarkGridSaved(1);

  if (!read(quotabuilder::kQuotaDataFile, lines)) return;
  quotabuilder::AttachQuotaData(g, lines);
  if (!read(quotabuilder::kQuotaNoteFile, lines)) return;
  quotabuilder::AttachQuotaNotes(g, lines);
  MarkGridSaved(1);
  filled_[1] = Filled::Whole;
}

void frmdorvek::OpenCombinations() {
  RecoverLibrary();
  filled_[2] = Filled::Failed;
  ui::Grid& g = VSFlexGrid3.grid;
  std::vector<std::string> lines;
  if (!textfile::ReadFile(platform::JoinRelative(folder_, quotabuilder::kCombinedQuotaFile),
                          lines)) {
    host_.MsgBox(kOpenFailed, ui::MsgButtons::OK, ui::MsgIcon::Information, kTitle);
    return;
  }
  if (!ui::Trap(host_, kOpenFailed, kTitle, ui::MsgIcon::Information,
                [&] { quotabuilder::FillCombinations(m, g, lines); }))
    return;
  MarkGridSaved(2);
  // The names only show what the combined quotas are: the page is the file.
  if (!textfile::ReadFile(platform::JoinRelative(folder_, quotabuilder::kQuotaNameFile), lines)) {
    host_.MsgBox(kOpenFailed, ui::MsgButtons::OK, ui::MsgIcon::Information, kTitle);
    return;
  }
  quotabuilder::AttachCombinationNames(g, lines);
  MarkGridSaved(2);
  filled_[2] = Filled::Whole;
}

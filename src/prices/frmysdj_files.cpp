// The budget unit price window: saving the labour and material prices as a
// unit price file (*.gdj), opening the prices of another file into the
// price file grid and adopting them.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/line_list.h"
#include "platform/textfile.h"
#include "platform/trap.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "prices/frmysdj.h"
#include "project/calc_row.h"

using namespace prices;

namespace {

namespace fs = std::filesystem;

constexpr int kLastLineIndex = 1010;

std::string Utf8(const fs::path& p) {
  const auto s = p.u8string();
  return std::string(s.begin(), s.end());
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The source of an opened file, by its extension.
enum class Source { UnitPriceFile, InformationPrices, ProjectFile };

Source SourceOf(const std::string& path) {
  const std::string name = Utf8(fs::u8path(path).filename());
  const auto dot = name.rfind('.');
  const std::string ext = dot == std::string::npos ? "" : Lower(name.substr(dot + 1));
  if (ext == "gdj") return Source::UnitPriceFile;
  if (ext == "txt") return Source::InformationPrices;
  return Source::ProjectFile;
}

enum class Block { Idle, Prices, SelfQuarried, Freight, OriginalPrices };

}  // namespace

std::vector<std::string> frmysdj::UnitPriceFileLines() {
  auto& p = app_.pub;
  auto& g = MaterialPriceGrid();
  std::vector<std::string> lines;
  for (int r = 1; r < g.Rows(); ++r) {
    const double code = vb::Val(g.TextMatrix(r, mat::Code));
    if (code <= 0) continue;
    std::string line;
    for (int c = mat::SerialNo; c <= mat::BudgetPrice; ++c)
      line += (c == mat::SerialNo ? "" : ",") + g.TextMatrix(r, c);
    const long i = vb::CLng(code);
    if (i <= kLastLineIndex && !vb::Trim(p.MaterialPriceRecord[i]).empty())
      line += "|" + p.MaterialPriceRecord[i];
    lines.push_back(line);
  }
  lines.push_back("自采材料|" + vb::CStr(p.SelfQuarriedParameter));
  for (int i = 1; i <= 1000; ++i)
    if (!p.SelfQuarriedLines[i].empty()) lines.push_back(p.SelfQuarriedLines[i]);
  lines.push_back("运输费用");
  for (int i = 1; i <= 1000; ++i)
    if (!p.FreightLines[i].empty()) lines.push_back(p.FreightLines[i]);
  lines.push_back("原价计算");
  for (int i = 1; i <= 1000; ++i)
    if (!p.OriginalPriceLines[i].empty()) lines.push_back(p.OriginalPriceLines[i]);
  return lines;
}

void frmysdj::Command13_Click() {
  auto& p = app_.pub;
  ui::FileDialogOptions o;
  o.filter = "橡岭单价文件(*.gdj)|*.gdj|all files(*.*)|*.*";
  o.initialDir = Utf8(app_.Frmzhuct().ProgramFolder() / "项目文件夹");
  const std::string name = vb::Trim(p.ProjectName);
  o.fileName = (name.empty() ? std::string("新文件单价") : name + "单价") + ".gdj";
  o.defaultExt = "gdj";
  o.overwritePrompt = true;
  const auto chosen = app_.host.SaveFile(o);
  if (!chosen) return;
  ui::Trap(app_.host, "在保存为单价文件时出错，请再试试。", "问题提示", ui::MsgIcon::Information,
           [&] {
             // Replaced whole, so that a failed save leaves the old file as it was.
             const auto written = textfile::WriteFile(fs::u8path(*chosen), UnitPriceFileLines());
             if (!written) throw vb::RuntimeError(written.message);
           });
}

void frmysdj::AddPreviewRow(double serialNo, int code, double price) {
  auto& p = app_.pub;
  auto& g = PriceFileGrid();
  const int r = previewRows_ + 1;
  if (g.Rows() < r + 1) g.SetRows(r + 1);
  g.SetTextMatrix(r, pf::SerialNo, calc::NumberText(serialNo));
  g.SetTextMatrix(r, pf::Name, p.ResourceName[code]);
  g.SetTextMatrix(r, pf::Code, calc::NumberText(code));
  g.SetTextMatrix(r, pf::Unit, p.ResourceUnit[code]);
  g.SetTextMatrix(r, pf::ReferencePrice,
                  p.ResourceBasePrice[code] == 0 ? "" : calc::NumberText(p.ResourceBasePrice[code]));
  g.SetTextMatrix(r, pf::BudgetPrice, calc::NumberText(price));
  ++previewRows_;
  g.SetRows(previewRows_ + 2);
}

namespace prices {

PriceFileRead ReadPriceFile(App& app, const std::vector<std::string>& lines, bool unitPriceFile,
                            bool records, bool selfQuarried) {
  auto& p = app.pub;
  const auto field = [&](int k) { return vb::Trim(p.LineFields[k]); };
  Block block = unitPriceFile ? Block::Prices : Block::Idle;
  int nextSelfQuarried = 1;
  PriceFileRead read;
  std::vector<long>& damaged = read.damaged;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // A number no Double holds damages its line: it is passed over and named.
    const auto number = [&](int k) {
      const std::optional<double> v = vb::CheckedVal(p.LineFields[k]);
      if (!v && (damaged.empty() || damaged.back() != static_cast<long>(i) + 1))
        damaged.push_back(static_cast<long>(i) + 1);
      return v;
    };
    p.CurrentLine = line;
    modpubvar::SplitFileLine35(app);
    const std::string first = field(1);
    const double leading = vb::Val(line);
    if (!unitPriceFile && first == "工料机单价") {
      block = Block::Prices;
      continue;
    }
    if (first == "自采材料") {
      if (selfQuarried)
        if (const auto v = number(2)) p.SelfQuarriedParameter = *v;
      block = Block::SelfQuarried;
      nextSelfQuarried = 1;
      continue;
    }
    if (first == "运输费用" || (!unitPriceFile && first == "[6100 运输费用]")) {
      block = Block::Freight;
      continue;
    }
    if (block == Block::OriginalPrices &&
        (vb::Trim(line) == "单元格批注" || (!unitPriceFile && vb::Trim(line) == "[7000 单元格批注]") ||
         leading == 0))
      break;
    if (first == "原价计算" || (!unitPriceFile && first == "[6200 原价计算]")) {
      block = Block::OriginalPrices;
      continue;
    }
    if (!unitPriceFile && first == "费率文件") {
      block = Block::Idle;
      continue;
    }
    switch (block) {
      case Block::Idle:
        break;
      case Block::Prices:
        if (unitPriceFile) {
          const std::string record = p.LineFields[2];
          p.CurrentLine = line;
          modpubvar::SplitQuotaLine(app);
          const double code = vb::Val(p.LineFields[3]);
          if (code < 1 || code > 999) break;
          const int c = vb::CLng(code);
          const auto serial = number(1), price = number(6);
          if (!serial || !price) break;
          read.rows.push_back({*serial, c, *price, std::nullopt});
          // Unticked, the project's own record stays.
          if (records) p.MaterialPriceRecord[c] = record;
        } else {
          const double code = vb::Val(p.LineFields[1]);
          if (code >= 1000) {
            block = Block::Idle;
            break;
          }
          if (code < 1) break;
          const int c = vb::CLng(code);
          const std::string record = p.LineFields[3];
          const std::string described = p.LineFields[1];
          const auto price = number(2);
          if (!price) break;
          PreviewRow row{static_cast<double>(read.rows.size() + 1), c, *price, std::nullopt};
          if (records && !record.empty()) p.MaterialPriceRecord[c] = record;
          if (vb::Trim(p.ResourceName[c]).empty()) {
            p.CurrentLine = described;
            modpubvar::SplitQuotaLineBars(app);
            row.ownNameAndUnit = {vb::Trim(p.LineFields[2]), vb::Trim(p.LineFields[3])};
          }
          read.rows.push_back(std::move(row));
        }
        break;
      case Block::SelfQuarried:
        // Lines beyond the table's end are left out.
        if (selfQuarried && leading > 0 && nextSelfQuarried <= kLastLineIndex)
          p.SelfQuarriedLines[nextSelfQuarried++] = line;
        break;
      case Block::Freight:
      case Block::OriginalPrices:
        // A line carries its material's code, which is also its index.
        if (records && leading >= 1 && leading <= kLastLineIndex) {
          auto& table = block == Block::Freight ? p.FreightLines : p.OriginalPriceLines;
          table[vb::CLng(vb::Int(leading))] = line;
        }
        break;
    }
  }
  return read;
}

PriceFileRead ReadInformationPrices(App& app, const std::vector<std::string>& lines) {
  auto& p = app.pub;
  PriceFileRead read;
  for (size_t i = 0; i < lines.size(); ++i) {
    p.CurrentLine = lines[i];
    modpubvar::SplitCatalogueLine(app);
    const double code = vb::Val(p.LineFields[1]);
    if (code < 1 || code > 999) continue;
    const int c = vb::CLng(code);
    const std::optional<double> price = vb::CheckedVal(p.LineFields[2]);
    if (!price) {
      read.damaged.push_back(static_cast<long>(i) + 1);
      continue;
    }
    read.rows.push_back({static_cast<double>(c), c, *price, std::nullopt});
  }
  return read;
}

}  // namespace prices

void frmysdj::OpenPriceFile(const std::string& path) {
  auto& g = PriceFileGrid();
  g.SetRows(11);
  for (int r = 1; r <= 10; ++r)
    for (int c = 0; c < pf::Cols; ++c) g.SetTextMatrix(r, c, "");
  previewRows_ = 0;
  std::vector<std::string> lines;
  const auto read = textfile::ReadFile(fs::u8path(path), lines);
  if (!read) {
    g.SetRows(2);
    app_.host.MsgBox("在打开单价文件时出错，请再试试。", ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
    return;
  }
  std::vector<long> damaged;
  ui::Quietly([&] {
    // The boxes as the user left them.
    const bool records = Check1.Value() == 1, selfQuarried = Check2.Value() == 1;
    PriceFileRead read;
    switch (SourceOf(path)) {
      case Source::UnitPriceFile:
        read = ReadPriceFile(app_, lines, true, records, selfQuarried);
        break;
      case Source::ProjectFile:
        read = ReadPriceFile(app_, lines, false, records, selfQuarried);
        break;
      case Source::InformationPrices:
        read = prices::ReadInformationPrices(app_, lines);
        break;
    }
    damaged = std::move(read.damaged);
    for (const PreviewRow& row : read.rows) {
      AddPreviewRow(row.serialNo, row.code, row.price);
      if (row.ownNameAndUnit) {
        g.SetTextMatrix(previewRows_, pf::Name, row.ownNameAndUnit->first);
        g.SetTextMatrix(previewRows_, pf::Unit, row.ownNameAndUnit->second);
      }
    }
  });
  g.SetRows(previewRows_ + 2);
  if (!damaged.empty())
    app_.host.MsgBox("文件：" + path + "  " + ui::LineList(damaged) +
                         "的数值超出了允许的范围，没有读入，其余的单价已经列出。",
                     ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
}

void frmysdj::Command7_Click() {
  const std::string& project = app_.pub.ProjectFilePath;
  ui::FileDialogOptions o;
  o.filter =
      "单价文件(*.gdj;*.qel;*.txt)|*.gdj;*.qel;*.txt|橡岭单价文件(*.gdj)|*.gdj|"
      "橡岭土地整理(*.qel)|*.qel|信息价文件(*.txt)|*.txt|all files(*.*)|*.*";
  o.initialDir = vb::Trim(project).empty() ? Utf8(app_.Frmzhuct().ProgramFolder() / "项目文件夹")
                                           : Utf8(fs::u8path(project).parent_path());
  o.fileMustExist = true;
  const auto chosen = app_.host.OpenFile(o);
  if (!chosen) return;
  OpenPriceFile(*chosen);
}

void frmysdj::Command8_Click() {
  const auto answer = app_.host.MsgBox("如果采用本材料单价后，将是不可恢复的。\r\n您确认吗？",
                                       ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, "问题提示");
  if (answer != ui::MsgAnswer::Yes) return;
  ui::Quietly([&] {
    auto& p = app_.pub;
    auto& from = PriceFileGrid();
    for (int r = 1; r <= from.Rows() - 2; ++r) {
      const long c = vb::CLng(vb::Val(from.TextMatrix(r, pf::Code)));
      if (c < 1 || c > ModPubVar::CodeHi) continue;
      Store(p.ResourceBudgetPrice[c], vb::Val(from.TextMatrix(r, pf::BudgetPrice)));
    }
    auto& g = MaterialPriceGrid();
    for (int r = 1; r < g.Rows(); ++r) {
      const long c = vb::CLng(vb::Val(g.TextMatrix(r, mat::Code)));
      if (c < 1 || c > ModPubVar::CodeHi) continue;
      if (vb::Val(g.TextMatrix(r, mat::BudgetPrice)) == p.ResourceBudgetPrice[c]) continue;
      g.SetTextMatrix(r, mat::BudgetPrice, calc::NumberText(p.ResourceBudgetPrice[c]));
      ColourMaterialPrice(r);
    }
  });
  bg2js();
}

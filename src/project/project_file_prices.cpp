// Property, description and price sections of the project file.

#include <string>
#include <vector>

#include "common/splitters.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "project/project_file_sections.h"

namespace projectfile::detail {
namespace {

constexpr int kMixFirst = ModPubVar::MixOffset;       // 550
constexpr int kMixLast = ModPubVar::MixOffset + 370;  // 920

std::string Join(const std::vector<std::string>& fields, const std::string& sep) {
  std::string s;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) s += sep;
    s += fields[i];
  }
  return s;
}

// A text field of the property line: a lone "|" (the line's final bar) keeps the value.
void TakeText(std::string& target, const std::string& field) {
  const std::string t = vb::Trim(field);
  if (t != "|") target = t;
}

// Fields 3 to 10 of the settings line: empty or a lone "|" give the default.
bool Given(const std::string& field) {
  const std::string t = vb::Trim(field);
  return !t.empty() && t != "|";
}

void ReadResourceHead(ReadContext& cx, int k) {
  auto& p = cx.app.pub;
  p.CurrentLine = cx.Field(1);
  modpubvar::SplitQuotaLineBars(cx.app);
  const std::string name = vb::Trim(p.LineFields[2]);
  const std::string unit = vb::Trim(p.LineFields[3]);
  if (!name.empty()) p.ResourceName[k] = name;
  if (!unit.empty()) p.ResourceUnit[k] = unit;
  if (!name.empty() || !unit.empty()) p.ResourceBasePrice[k] = FileNumber(p.LineFields[4]);
}

}  // namespace

void WriteProperties(App& app, Lines& out) {
  const auto& p = app.pub;
  std::string kind = "属性文件| " + vb::Str(p.ProjectKind) + " | " + vb::CStr(p.OtherWorksRate);
  for (int i = 1; i <= 10; ++i) kind += " | " + vb::CStr(p.PropertyNumbers[i]);
  out.push_back(kind);
  auto t = [](const std::string& s) { return OneField(s); };
  out.push_back(Join({FirstField(p.ProjectName),
                      t(p.CompileScope),
                      t(p.ContractSection),
                      vb::Str(p.ProjectScale),
                      vb::Str(p.NewFeeRate),
                      vb::Str(p.ProfitRate),
                      vb::Str(p.TaxRate),
                      t(p.CompiledBy),
                      t(p.ReviewedBy),
                      t(p.CompileDate),
                      " ",
                      t(p.ProjectGrade),
                      t(p.InvestmentType),
                      t(p.BuildType),
                      t(p.WorksType),
                      vb::Str(p.QuotaStageFactorText),
                      t(p.Altitude),
                      t(p.LabourFactorText),
                      t(p.MachineFactorText),
                      t(p.OwnerName),
                      t(p.ExtraProperty),
                      vb::Str(p.ProjectSubKind),
                      t(p.CompilingUnit)},
                     " | "));
}

void WriteDescription(App& app, Lines& out) {
  // A description line that would read as a section marker gets a full-width
  // bracket, so that the rest of the file is not taken for that section.
  for (const std::string& line : textfile::SplitLines(app.pub.ProjectNote)) {
    out.push_back(NotAMarker(line));
  }
  // The text is ended by a line break: a final break of its own is one more line.
  const std::string& note = app.pub.ProjectNote;
  if (note.empty() || note.back() == '\n' || note.back() == '\r') out.emplace_back();
}

void WritePrices(App& app, Lines& out, const std::vector<bool>& inUse) {
  const auto& p = app.pub;
  out.push_back("工料机单价|" + vb::Str(p.FixedCostFactor) + "|" +
                vb::StrSingle(p.ShipLabourPrice) + "|" + vb::StrSingle(p.DiverLabourPrice) + "|" +
                vb::Str(p.PriceRiseRate) + "|" + vb::Str(p.EstimateYear) + "|" +
                OneField(p.MachineCostRise) + "|" + vb::Str(p.LabourFactor) + "|" +
                vb::Str(p.MachineFactor) + "|" + vb::Trim(OneField(p.LabourPriceText)));
  // Most codes have no price: the scan reads only the prices until one has.
  const auto prices = p.ResourceBudgetPrice.begin();
  for (auto price = prices + 1; price != prices + 10001; ++price) {
    if (*price == 0) continue;
    const int c = static_cast<int>(price - prices);
    // A row's resource keeps its price whatever the last screening marked.
    const int used = inUse[static_cast<size_t>(c)] ? c : p.ResourceUsed[c];
    if (used < 1) continue;
    std::string line = vb::CStr(used) + "┊" + HeadPart(p.ResourceName[c]) + "┊" +
                       HeadPart(p.ResourceUnit[c]) + "┊" + vb::CStr(p.ResourceBasePrice[c]) + "|" +
                       vb::Str(p.ResourceBudgetPrice[c]);
    if (used < 1000) {
      if (!p.MaterialPriceRecord[c].empty()) line += '|' + OneField(p.MaterialPriceRecord[c]);
    } else {
      const int m = c - ModPubVar::MachineOffset;
      line += '|' + vb::Str(p.MachineFirstClassCost[m]) + "|" + OneField(p.MachineComposition[m]) +
              "|" + OneField(p.MachineRoadFee[m]);
    }
    out.push_back(line);
  }
}

void WriteSelfQuarried(App& app, Lines& out) {
  const auto& p = app.pub;
  out.push_back("自采材料|" + vb::Str(p.SelfQuarriedParameter));
  for (int i = 1; i <= 1000; ++i) {
    if (!p.SelfQuarriedLines[i].empty()) out.push_back(NotAMarker(OneLine(p.SelfQuarriedLines[i])));
  }
}

void WriteFreight(App& app, Lines& out) {
  for (int i = 1; i <= 1000; ++i) {
    const std::string& line = app.pub.FreightLines[i];
    if (!line.empty()) out.push_back(NotAMarker(OneLine(line)));
  }
}

void WriteOriginalPrices(App& app, Lines& out) {
  for (int i = 1; i <= 1000; ++i) {
    const std::string& line = app.pub.OriginalPriceLines[i];
    if (!line.empty()) out.push_back(NotAMarker(OneLine(line)));
  }
}

void WriteSupplementary(App& app, Lines& out, const std::vector<bool>& inUse) {
  const auto& p = app.pub;
  // Supplementary codes are few: the scan reads only the marks until one is.
  const auto marks = p.ResourceKindMark.begin();
  for (auto mark = marks + 1; mark != marks + 10001; ++mark) {
    if (*mark >= 0) continue;
    const int c = static_cast<int>(mark - marks);
    if (p.ResourceUsed[c] == 0 && !inUse[static_cast<size_t>(c)] && p.ResourceBudgetPrice[c] == 0)
      continue;
    const int e = p.ResourceExists[c];
    // A code the tables do not know has nothing to carry.
    if (e <= 0) continue;
    out.push_back("补充工料|" + vb::CStr(e) + "," + vb::Trim(CommaPart(p.ResourceName[e])) + "," +
                  vb::Trim(CommaPart(p.ResourceUnit[e])) + "," + vb::CStr(p.ResourceBasePrice[e]) +
                  "," + vb::CStr(p.ResourceBudgetPrice[e]) + "," + vb::CStr(p.ResourceKindMark[e]));
  }
  out.push_back("主要材料|" + OneField(p.MainMaterialsList));
  out.push_back("主要机械|" + OneField(p.MainMachinesList));
}

void WriteMixes(App& app, Lines& out) {
  for (int k = kMixFirst; k <= kMixLast; ++k) {
    const std::string& mix = app.pub.MixComposition[k - ModPubVar::MixOffset];
    if (!mix.empty()) out.push_back(FirstField(mix));
  }
}

void ReadPropertyLine(ReadContext& cx) {
  auto& p = cx.app.pub;
  auto f = [&](int k) -> const std::string& { return cx.Field(k); };
  if (vb::Trim(f(1)) == "属性文件") {
    const double kind = FileNumber(f(2));
    if (kind != 0) {
      p.ProjectKind = vb::CInt16(kind);
      if (p.ProjectKind != 3) p.ProjectKind = 1;
    }
    if (FileNumber(f(3)) != 0) p.OtherWorksRate = FileNumber(f(3));
    for (int k = 4; k <= 13; ++k) {
      if (FileNumber(f(k)) != 0) p.PropertyNumbers[k - 3] = FileNumber(f(k));
    }
    return;
  }
  std::string* texts[] = {&p.ProjectName,
                          &p.CompileScope,
                          &p.ContractSection,
                          nullptr,
                          nullptr,
                          nullptr,
                          nullptr,
                          &p.CompiledBy,
                          &p.ReviewedBy,
                          &p.CompileDate,
                          nullptr,
                          &p.ProjectGrade,
                          &p.InvestmentType,
                          &p.BuildType,
                          &p.WorksType,
                          nullptr,
                          &p.Altitude,
                          &p.LabourFactorText,
                          &p.MachineFactorText,
                          &p.OwnerName,
                          &p.ExtraProperty,
                          nullptr,
                          &p.CompilingUnit};
  for (int k = 1; k <= 23; ++k) {
    if (texts[k - 1]) TakeText(*texts[k - 1], f(k));
  }
  p.ProjectScale = FileNumber(f(4));
  p.NewFeeRate = FileNumber(f(5));
  p.ProfitRate = FileNumber(f(6));
  p.TaxRate = FileNumber(f(7));
  p.QuotaStageFactorText = FileNumber(f(16));
  p.ProjectSubKind = vb::CInt16(FileNumber(f(22)));
  if (p.QuotaStageFactorText != 0) {
    p.QuotaStageFactor = p.QuotaStageFactorText;
  } else {
    const std::string type = vb::Trim(p.InvestmentType);
    if (type == "可行性研究估算") p.QuotaStageFactor = 1.1;
    if (type == "概算项目") p.QuotaStageFactor = 1.05;
    if (type == "预算项目") p.QuotaStageFactor = 1;
  }
}

void ReadDescriptionLine(ReadContext& cx) {
  auto& p = cx.app.pub;
  if (!vb::Trim(p.ProjectNote).empty()) {
    p.ProjectNote += "\r\n" + p.CurrentLine;
  } else {
    p.ProjectNote = p.CurrentLine;
  }
}

void ReadPriceLine(ReadContext& cx) {
  auto& p = cx.app.pub;
  auto f = [&](int k) -> const std::string& { return cx.Field(k); };
  if (vb::Trim(f(1)) == "工料机单价") {
    p.FixedCostFactor = FileNumber(f(2));
    p.ShipLabourPrice = Given(f(3)) ? FileSingle(f(3)) : 20.05f;
    p.DiverLabourPrice = Given(f(4)) ? FileSingle(f(4)) : 35.0f;
    p.PriceRiseRate = Given(f(5)) ? FileNumber(f(5)) : 5;
    p.EstimateYear = Given(f(6)) ? FileNumber(f(6)) : 0;
    p.MachineCostRise = Given(f(7)) ? vb::Trim(WithoutFinalBar(f(7))) : std::string();
    p.LabourFactor = Given(f(8)) ? FileNumber(f(8)) : 1;
    p.MachineFactor = Given(f(9)) ? FileNumber(f(9)) : 1;
    p.LabourPriceText = Given(f(10)) ? vb::Trim(WithoutFinalBar(f(10))) : std::string();
    return;
  }
  const double code = FileNumber(f(1));
  const int k = vb::CInt16(code);
  p.ResourceUsed[k] = static_cast<int16_t>(k);
  p.ResourceBudgetPrice[k] = FileNumber(f(2));
  if (k < 1000 && !f(3).empty()) p.MaterialPriceRecord[k] = WithoutFinalBar(f(3));
  if (k >= 1000 && k < 10000) {
    const int m = k - ModPubVar::MachineOffset;
    p.MachineFirstClassCost[m] = FileNumber(f(3));
    // The line's final "|" sticks to the last field; it is no part of the text.
    const bool lastIsFour = f(5).empty();
    p.MachineComposition[m] = lastIsFour ? WithoutFinalBar(f(4)) : f(4);
    if (f(5) != "|") p.MachineRoadFee[m] = WithoutFinalBar(f(5));
  }
  ReadResourceHead(cx, k);
}

void ReadSelfQuarriedLine(ReadContext& cx) {
  auto& p = cx.app.pub;
  if (vb::Trim(cx.Field(1)) == "自采材料") {
    p.SelfQuarriedParameter = vb::CDbl(vb::Trim(cx.Field(2)));
    cx.selfQuarriedSlot = 1;
    return;
  }
  p.SelfQuarriedLines[cx.selfQuarriedSlot] = p.CurrentLine;
  ++cx.selfQuarriedSlot;
}

void ReadFreightLine(ReadContext& cx) {
  auto& p = cx.app.pub;
  p.FreightLines[vb::CInt16(FileNumber(p.CurrentLine))] = p.CurrentLine;
}

void ReadOriginalPriceLine(ReadContext& cx) {
  auto& p = cx.app.pub;
  p.OriginalPriceLines[vb::CInt16(FileNumber(p.CurrentLine))] = p.CurrentLine;
}

void ReadSupplementaryLine(ReadContext& cx) {
  auto& p = cx.app.pub;
  const std::string head = vb::Trim(cx.Field(1));
  if (head == "主要材料" || head == "主要机械") {
    (head == "主要材料" ? p.MainMaterialsList : p.MainMachinesList) = vb::Trim(cx.Field(2));
    return;
  }
  if (head != "补充工料") return;
  const std::string entry = cx.Field(2);
  const int k = vb::CInt16(FileNumber(entry));
  if (k <= 0 || k > 10000) return;
  p.CurrentLine = entry;
  modpubvar::SplitQuotaLine(cx.app);
  p.ResourceExists[k] = vb::CInt16(FileNumber(p.LineFields[1]));
  if (p.ResourceName[k].empty() || p.ResourceUnit[k].empty()) {
    p.ResourceName[k] = vb::Trim(p.LineFields[2]);
    p.ResourceUnit[k] = vb::Trim(p.LineFields[3]);
    p.ResourceBasePrice[k] = FileNumber(p.LineFields[4]);
  }
  // A line with the budget price 0 was written because the project used the
  // resource, and no price line says so: without the mark the next save
  // would leave the line out, and with it the resource's name and unit.
  const std::string price = vb::Trim(p.LineFields[5]);
  if (!price.empty() && vb::Val(price) == 0 && p.ResourceUsed[k] == 0)
    p.ResourceUsed[k] = static_cast<int16_t>(k);
  p.ResourceKindMark[k] = -1;
}

void ReadMixLine(ReadContext& cx) {
  auto& p = cx.app.pub;
  const int k = vb::CInt16(FileNumber(cx.Field(1)));
  p.ResourceExists[k] = static_cast<int16_t>(k);
  if (k >= kMixFirst && k <= kMixLast) p.MixComposition[k - ModPubVar::MixOffset] = cx.Field(1);
}

}  // namespace projectfile::detail

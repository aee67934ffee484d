// Fee-rate, total-adjustment and other-data sections of the project file.

#include <algorithm>
#include <string>

#include "common/splitters.h"
#include "platform/vb.h"
#include "project/project_file_sections.h"

namespace projectfile::detail {
namespace {

constexpr int kMostWrittenCategories = 29;
// The category menu has items 0 to 30.
constexpr int kMostNamedCategory = 30;

// The categories a new project names: written even when unnamed, or the
// reader would leave the new project's names in their place.
constexpr int kDefaultCategories = 7;

// Categories are counted by position when read: every category up to the
// last one with a name is written, so that an unnamed one in between does not
// move the later ones down.
int LastNamedCategory(const ModPubVar& p) {
  int last = 0;
  for (int c = 1; c <= kMostWrittenCategories; ++c) {
    if (!vb::Trim(p.FeeCategoryNames[c]).empty()) last = c;
  }
  return std::max(last, kDefaultCategories);
}

}  // namespace

void WriteFeeRates(App& app, Lines& out) {
  const auto& p = app.pub;
  out.push_back("费率文件|" + OneField(p.FeeFileName) + "|" + OneField(p.FeeFileNote) + "|" +
                vb::Str(p.FeeRatesSet) + "|" + vb::Str(p.FeeForUnsplitQuotas) + "|" +
                vb::CStr(p.NewFeeRate) + "|" + vb::CStr(p.ProfitRate) + "|" + vb::CStr(p.TaxRate) +
                "|" + vb::CStr(p.OtherWorksRate) + "|  ");
  const int last = LastNamedCategory(p);
  for (int c = 1; c <= last; ++c) {
    out.push_back(FirstField(p.FeeCategoryNames[c]) + " | " + OneField(p.FeeCategoryRateLines[c]));
  }
}

void WriteTotalAdjust(App& app, Lines& out) {
  const auto& p = app.pub;
  out.push_back("总价调整数据tz|" + vb::CStr(p.TotalAdjustPriceFactor) + "|" +
                vb::CStr(p.TotalAdjustRateFactor) + "|" + vb::CStr(p.TotalAdjustPriceState) + "|" +
                vb::CStr(p.TotalAdjustRateState));
  if (p.TotalAdjustPriceState == 66) {
    for (int i = 1; i <= 10000; ++i) {
      const double saved = p.TotalAdjustSavedPrices[i];
      if (saved > 0) out.push_back("工料机价格tz|" + vb::CStr(i) + "|" + vb::CStr(saved));
    }
  }
  if (p.TotalAdjustRateState == 66) {
    const int last = LastNamedCategory(p);
    for (int u = 1; u <= last; ++u) {
      // An empty saved line still counts: "费率数据tz| " reads back as empty.
      const std::string saved = OneField(p.TotalAdjustSavedRates[u]);
      out.push_back("费率数据tz|" + (saved.empty() ? std::string(" ") : saved));
    }
  }
}

void WriteOtherData(App& app, Lines& out) {
  for (int k = 1; k <= 20; ++k) out.push_back("其他数据1| " + OneField(app.pub.UtilityInputs[k]));
}

void ReadFeeRateLine(ReadContext& cx) {
  auto& p = cx.app.pub;
  if (vb::Trim(cx.Field(1)) == "费率文件") {
    const std::string name = vb::Trim(cx.Field(2)), note = vb::Trim(cx.Field(3));
    if (name != "|") p.FeeFileName = name;
    if (note != "|") p.FeeFileNote = note;
    p.FeeRatesSet = vb::CInt16(FileNumber(cx.Field(4)));
    p.FeeForUnsplitQuotas = vb::CInt16(FileNumber(cx.Field(5)));
    return;
  }
  const int k = cx.categoryCounter;
  const std::string name = vb::Trim(cx.Field(1));
  const std::string rates = vb::Trim(WithoutFinalBar(cx.Field(2)));
  if (k > 35 || (k > kMostNamedCategory && !name.empty())) {
    throw vb::RuntimeError("fee category " + std::to_string(k) + " beyond the menu");
  }
  p.FeeCategoryNames[k] = name;
  p.FeeCategoryRateLines[k] = rates;
  p.CurrentLine = rates;
  modpubvar::SplitLine20(cx.app);
  p.FeeRateTable(k, 1) = FileNumber(p.LineFields[7]);
  p.FeeRateTable(k, 2) = FileNumber(p.LineFields[11]);
  p.FeeRateTable(k, 3) = FileNumber(p.LineFields[14]);
  if (!name.empty() && cx.options.showCategory) cx.options.showCategory(k, name);
  ++cx.categoryCounter;
}

void ReadTotalAdjustLine(ReadContext& cx) {
  auto& p = cx.app.pub;
  const std::string head = vb::Trim(cx.Field(1));
  if (head == "总价调整数据tz") {
    p.TotalAdjustPriceFactor = FileNumber(cx.Field(2));
    p.TotalAdjustRateFactor = FileNumber(cx.Field(3));
    p.TotalAdjustPriceState = vb::CInt16(FileNumber(cx.Field(4)));
    p.TotalAdjustRateState = vb::CInt16(FileNumber(cx.Field(5)));
  } else if (head == "工料机价格tz") {
    p.TotalAdjustSavedPrices[vb::CInt16(FileNumber(cx.Field(2)))] = FileNumber(cx.Field(3));
  } else if (head == "费率数据tz") {
    p.TotalAdjustSavedRates[cx.savedRateCounter] = vb::Trim(WithoutFinalBar(cx.Field(2)));
    ++cx.savedRateCounter;
  }
}

void ReadOtherDataLine(ReadContext& cx) {
  if (vb::Trim(cx.Field(1)) != "其他数据1") return;
  cx.app.pub.UtilityInputs[cx.utilityCounter] = vb::Trim(WithoutFinalBar(cx.Field(2)));
  ++cx.utilityCounter;
}

}  // namespace projectfile::detail

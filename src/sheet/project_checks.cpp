// The two sheet checks: rows that break the level structure, and quota rows
// without quantity or fee category. Both only read the sheet.

#include "sheet/project_checks.h"

#include <string>
#include <string_view>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/window_requests.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"

namespace checks {

namespace {

namespace S = MainSheet;
constexpr const char* kCrLf = "\r\n";

// What the rules ask of each row, read once.
struct RowFacts {
  bool empty = false, level1 = false, level2 = false, level3 = false, quota = false;
};

std::vector<RowFacts> ReadFacts(const ui::Grid& g) {
  std::vector<RowFacts> facts(static_cast<size_t>(g.Rows()));
  for (int r = 1; r < g.Rows(); ++r) {
    RowFacts& f = facts[static_cast<size_t>(r)];
    f.level1 = !g.TextView(r, S::PartNo).empty();
    f.level2 = !g.TextView(r, S::ItemNo).empty();
    f.level3 = !g.TextView(r, S::SectionNo).empty();
    f.quota = vb::Val(g.TextView(r, S::QuotaNo)) >= 10000;
    f.empty = !f.level1 && !f.level2 && !f.level3 && g.TextView(r, S::Name).empty() &&
              g.TextView(r, S::QuotaNo).empty();
  }
  return facts;
}

void AddLine(std::string& list, const std::string& line) {
  if (!list.empty()) list += kCrLf;
  list += line;
}

std::string NamedLine(const ui::Grid& g, int r) {
  return "    第" + std::to_string(r) + "行：" + vb::Trim(g.TextView(r, S::Name));
}

}  // namespace

std::string RowStructureReport(const ui::Grid& g, int kind, int subKind) {
  std::string empties, level1, level2, quotas, childless, quantities;
  const int last = g.Rows() - 2;  // the sheet's last row is never examined
  const bool general = subKind != 88;
  const bool freeTable = kind == 3 && subKind == 88;
  if (general || freeTable) {
    const std::vector<RowFacts> f = ReadFacts(g);
    // The first row after r that is `wanted` before one that is `stop`.
    auto comesFirst = [&](int r, auto wanted, auto stop) {
      for (int k = r + 1; k <= last; ++k) {
        if (stop(f[k])) return false;
        if (wanted(f[k])) return true;
      }
      return false;
    };
    auto isL1 = [](const RowFacts& x) { return x.level1; };
    auto isL2 = [](const RowFacts& x) { return x.level2; };
    auto isL3 = [](const RowFacts& x) { return x.level3; };
    auto isL1or2 = [](const RowFacts& x) { return x.level1 || x.level2; };
    for (int r = 1; r <= last; ++r) {
      const RowFacts& row = f[r];
      const RowFacts& next = f[r + 1];
      if (row.empty) {
        // In the free table an empty row between empty rows is spacing.
        const bool listed = general || r == 1 || !g.TextView(r - 1, S::Name).empty() ||
                            !g.TextView(r + 1, S::Name).empty();
        if (listed) AddLine(empties, "    第" + std::to_string(r) + "行");
      }
      if (row.level1) {
        if ((next.quota && (comesFirst(r, isL2, isL1) || comesFirst(r, isL3, isL1))) ||
            (next.level3 && comesFirst(r, isL2, isL1)))
          AddLine(level1, NamedLine(g, r));
      }
      if (row.level2 && next.quota && comesFirst(r, isL3, isL1or2)) AddLine(level2, NamedLine(g, r));
      const double q = vb::Val(g.TextView(r, S::QuotaNo));
      if ((q > 0 && q < 10000) || q > 9999999) AddLine(quotas, NamedLine(g, r));
      const double state = vb::Val(g.TextView(r, S::AdjustState));
      if ((state == 8001 || state == 8002) && next.quota) AddLine(childless, NamedLine(g, r));
      if (vb::Trim(g.TextView(r, S::AdjustState)) == "DJ" &&
          (next.quota || (row.level2 && next.level3)))
        AddLine(childless, NamedLine(g, r));
      if (kind == 3 && vb::Val(g.TextView(r, S::Quantity)) != 0) {
        if (row.level1 && (next.level2 || next.level3)) AddLine(quantities, NamedLine(g, r));
        if (row.level2 && next.level3) AddLine(quantities, NamedLine(g, r));
      }
    }
  }
  const std::string nl = kCrLf;
  if (kind != 3) {
    return "一、空行：" + nl + empties + nl + nl + "二、项下先有定额（或节），后有目节（目）：" +
           nl + level1 + nl + level2 + nl + nl + "三、定额有问题：" + nl + quotas + nl +
           "四、不能有小节或定额：" + nl + childless;
  }
  return "一、空行：" + nl + empties + nl + nl + "二、章下先有定额（或小节），后有节、小节（节）：" +
         nl + level1 + nl + level2 + nl + nl + "三、定额有问题：" + nl + quotas + nl + nl +
         "四、不能有小节或定额：" + nl + childless + nl + nl + "五、下列节或小节不能输入数量：" +
         nl + quantities;
}

std::string QuotaFeeReport(const ui::Grid& g) {
  std::string noQuantity = "一、未输入数量的行号和名称：";
  std::string noFee = "二、未取费的行号和名称：";
  long quantityCount = 0, feeCount = 0;
  for (int r = 1; r < g.Rows(); ++r) {
    if (vb::Val(g.TextView(r, S::QuotaNo)) < 10000) continue;
    const std::string line =
        std::string(kCrLf) + "    第" + std::to_string(r) + "行  " + vb::Trim(g.TextView(r, S::Name));
    if (vb::Val(g.TextView(r, S::Quantity)) == 0) {
      noQuantity += line;
      ++quantityCount;
    }
    if (g.TextView(r, S::FeeCategory).empty()) {
      noFee += line;
      ++feeCount;
    }
  }
  const std::string nl = kCrLf;
  return "定额未输入数量或未进行取费检查：" + nl + nl + noQuantity + nl + "    共计行数：" +
         std::to_string(quantityCount) + nl + nl + nl + noFee + nl + "    共计行数：" +
         std::to_string(feeCount);
}

void ShowReport(App& app, const std::string& report) {
  // The calculation information command shows the last calculation log
  // again later, not this report.
  std::string kept = std::move(app.pub.CalcInfoText);
  struct PutBack {
    App& app;
    std::string& kept;
    ~PutBack() { app.pub.CalcInfoText = std::move(kept); }
  } putBack{app, kept};
  app.pub.CalcInfoText = report;
  app.Frmzhuct().Text1.SetText(report);
  app.Frmzhuct().Windows.Request({"frmcdjsxx", shell::WindowShow::Modeless, "", report, {}});
}

void CheckRowStructure(App& app) {
  ui::Trap(app.host, "在对行输入错误检查时出错，请再试试。", "问题提示", ui::MsgIcon::Information,
           [&] {
             ShowReport(app, RowStructureReport(app.MainSheet(), app.pub.ProjectKind,
                                                app.pub.ProjectSubKind));
           });
}

void CheckQuotaQuantityAndFee(App& app) {
  ui::Quietly([&] { ShowReport(app, QuotaFeeReport(app.MainSheet())); });
}

}  // namespace checks

// The supplementary editor's tab 企业工料机: the enterprise library's
// resources taken over as supplementary resources of the open project.

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/splitters.h"
#include "platform/file_set.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "quota/enterprise_resources.h"
#include "quota/frmbcde.h"
#include "quota/library_cache.h"
#include "quota/number_text.h"

namespace {

constexpr const char* kSource = "九九,企业定额工料机";

void Reset(ui::Grid& g) {
  g.SetRows(1);
  g.SetRows(2);
}

}  // namespace

void frmbcde::Combo5_Click() {
  ui::Trap(app_.host, "在打开该省的补充工料机时出错，请再试试。", "问题提示",
           ui::MsgIcon::Information, [&] {
             ui::Grid& g = VSFlexGrid8.grid;
             Reset(g);
             const std::string entry = vb::Trim(Combo5.Text());
             if (entry != kSource) return;
             const auto path = app_.Libraries().PathOf(quota::kEnterpriseResourceFile);
             textfile::RecoverFileSet(path.parent_path());
             if (!std::filesystem::exists(path)) {
               app_.host.MsgBox("文件：" + path.string() + "  不存在，请重新安装本软件。",
                                ui::MsgButtons::OK, ui::MsgIcon::Exclamation, "问题提示");
               return;
             }
             std::vector<std::string> lines;
             platform::Result read = textfile::ReadFile(path, lines);
             if (!read) throw std::runtime_error(read.message);
             int i = 1;
             for (const quota::EnterpriseResourceRow& row :
                  quota::ReadEnterpriseResources(app_, lines, entry)) {
               if (g.Rows() <= i) g.SetRows(i + 1);
               for (int c = 0; c < 5; ++c)
                 if (!row[c].empty()) g.SetTextMatrix(i, c, row[c]);
               g.SetRows(i + 2);
               ++i;
             }
           });
}

void frmbcde::Command6_Click() {
  ui::Trap(app_.host, "在赋值时出错，请再试试。", "问题提示", ui::MsgIcon::Information, [&] {
    auto& p = app_.pub;
    ui::Grid& g = VSFlexGrid8.grid;
    bool changedProject = false;
    bool tookOver = false;
    for (int r = 1; r < g.Rows(); ++r) {
      const std::string codeText = g.TextMatrix(r, 0);
      const double value = std::floor(vb::Val(codeText));
      if (value == 0) continue;
      if (value < 0 || value > 10000) {
        app_.host.MsgBox(
            "代号为[" + codeText + "]的工料机，不符合本软件的要求；\r\n\r\n代号必须在1～999之间。",
            ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
        continue;
      }
      const int code = vb::ToIntegerOrFail<int>(value);
      const std::string name = vb::Trim(p.ResourceName[code]);
      const std::string head = vb::Left(p.ResourceName[code], 4);
      const bool free = p.ResourceKindMark[code] == 0 && name.empty();
      const bool placeholder = vb::Len(name) >= 4 && (head == "补充材料" || head == "补充机械");
      if (free || p.ResourceKindMark[code] < 0 || placeholder) {
        // The project file keeps the resources it uses or prices.
        if (p.ResourceUsed[code] != 0 || p.ResourceBudgetPrice[code] != 0) changedProject = true;
        p.ResourceExists[code] = static_cast<int16_t>(code);
        p.ResourceName[code] = g.TextMatrix(r, 1);
        p.ResourceUnit[code] = g.TextMatrix(r, 2);
        p.ResourceBasePrice[code] = vb::Val(g.TextMatrix(r, 3));
        p.ResourceKindMark[code] = -1;
        if (vb::Val(g.TextMatrix(r, 4)) > 0 && code > 1000)
          p.MachineComposition[code - 1000] = vb::CStr(code) + "," + vb::Trim(g.TextMatrix(r, 4));
        tookOver = true;
      }
      if (p.ResourceKindMark[code] == 0 && !vb::Trim(p.ResourceName[code]).empty()) {
        app_.host.MsgBox(
            "代号为 [" + codeText +
                "] 的工料机，为部颁概预算定额所有；\r\n\r\n不能采用本名称、单位和基价。",
            ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
      }
    }
    if (changedProject) p.ProjectModified = 1;
    // Said only when something was taken over.
    if (tookOver)
      app_.host.MsgBox("完成赋值，可以在本文件中采用该工料机。", ui::MsgButtons::OK,
                       ui::MsgIcon::Information, "问题提示");
  });
}

void frmbcde::Command8_Click() {
  ui::Quietly([&] {
    auto& p = app_.pub;
    ui::Grid& g = VSFlexGrid9.grid;
    Reset(g);
    int n = 1;
    for (int code = 1; code <= 10000; ++code) {
      const int e = p.ResourceExists[code];
      if (p.ResourceKindMark[e] >= 0) continue;
      std::vector<std::string> row = {quota::GridNumberText(e), p.ResourceName[e],
                                      p.ResourceUnit[e],
                                      quota::GridNumberText(p.ResourceBasePrice[e])};
      if (g.Rows() <= n) g.SetRows(n + 1);
      g.SetRowTexts(n, row);
      g.SetRows(n + 2);
      ++n;
    }
  });
}

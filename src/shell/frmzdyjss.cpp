#include "shell/frmzdyjss.h"

#include <cmath>
#include <string>

#include "common/app.h"
#include "platform/trap.h"
#include "platform/vb.h"

namespace {

struct Line {
  const char* label;
  const char* rate;  // nullptr: the line is the sum itself
  std::vector<const char*> items;
  int byDefault;  // position from 1
};

const std::vector<Line>& Lines() {
  static const std::vector<Line> lines{
      {"三、其他直接费", "×其他直接费率", {"1.不计", "2.(一)", "3.(二)"}, 2},
      {"四、现场经费",
       "×现场经费费率",
       {"1.不计", "2.(一)", "3.(二)", "4.(一)+(三)", "5.(二)+(三)"},
       2},
      {"五、定额直接工程费",
       nullptr,
       {"1.不计", "2.(一)+(三)", "3.(一)+(四)", "4.(一)+(三)+(四)"},
       4},
      {"六、直接工程费", nullptr, {"1.不计", "2.(二)+(三)", "3.(二)+(四)", "4.(二)+(三)+(四)"}, 4},
      {"七、间接费", "×间接费费率", {"1.不计", "2.(五)", "3.(六)"}, 2},
      {"八、施工技术装备费", "×施技装费率", {"1.不计", "2.(五)+(七)", "3.(六)+(七)"}, 2},
      {"九、计划利润", "×计划利润率", {"1.不计", "2.(五)+(七)", "3.(六)+(七)"}, 2},
      {"十、税金",
       "×综合税率",
       {"1.不计", "2.(五)+(七)+(八)", "3.(六)+(七)+(八)", "4.(五)+(七)+(九)", "5.(六)+(七)+(九)",
        "6.(五)+(七)+(八)+(九)", "7.(六)+(七)+(八)+(九)"},
       5},
      {"十一、建筑安装工程费",
       nullptr,
       {"1.(五)+(七)+(九)+(十)", "2.(六)+(七)+(九)+(十)", "3.(五)+(七)+(八)+(九)+(十)",
        "4.(六)+(七)+(八)+(九)+(十)"},
       4},
  };
  return lines;
}

}  // namespace

const std::vector<const char*>& frmzdyjss::Items(int n) {
  return Lines().at(n - 1).items;
}

int frmzdyjss::DefaultBase(int n) {
  return Lines().at(n - 1).byDefault;
}

frmzdyjss::frmzdyjss(App& app) : Form("frmzdyjss"), app_(app) {
  SetCaption("自定义计算式");
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(2);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  SetClientSize(5730, 5385);

  auto label = [&](ui::Control& in, const char* caption, int x, int y, int w) {
    auto l = std::make_unique<ui::Label>(in, "Label" + std::to_string(labels_.size() + 1));
    l->SetCaption(caption);
    l->Move(x, y, w, 255);
    labels_.push_back(std::move(l));
  };
  Frame1.SetCaption("基本项");
  Frame1.Move(120, 120, 5535, 975);
  label(Frame1, "一、定额直接费（即定额基价）", 120, 360, 5000);
  label(Frame1, "二、直接费（即工、料、机费）", 120, 600, 5000);
  Frame2.SetCaption("定义项");
  Frame2.Move(120, 1200, 5535, 3615);
  for (int n = 1; n <= 9; ++n) {
    const Line& line = Lines()[static_cast<size_t>(n - 1)];
    const int top = 320 + 360 * (n - 1);
    label(Frame2, line.label, 120, top + 40, 1800);
    auto box = std::make_unique<ui::ComboBox>(Frame2, "Combo" + std::to_string(n));
    box->Move(1920, top, n == 9 ? 3375 : 2175, 300);
    boxes_.push_back(std::move(box));
    if (line.rate) label(Frame2, line.rate, 4080, top + 40, 1400);
  }
  Option1.SetCaption("默认值");
  Option1.Move(240, 5000, 1335, 255);
  Option2.SetCaption("自定义");
  Option2.Move(1800, 5000, 1335, 255);
  Command1.SetCaption("确定");
  Command1.Move(4320, 4920, 1335, 375);

  Load.connect([this] { Form_Load(); });
  Option1.Click.connect([this] { Option1_Click(); });
  Option2.Click.connect([this] { Option2_Click(); });
  Command1.Click.connect([this] { Command1_Click(); });
  KeyDown.connect([this](int& key, int shift) { Form_KeyDown(key, shift); });
}

ui::ComboBox& frmzdyjss::Box(int n) {
  return *boxes_.at(static_cast<size_t>(n - 1));
}

void frmzdyjss::Form_Load() {
  ui::Trap(app_.host, "在启动自定义计算式时出错，请再试试。", [&] {
    auto& p = app_.pub;
    for (int n = 1; n <= 9; ++n) {
      Box(n).Clear();
      for (const char* item : Items(n)) Box(n).AddItem(item);
    }
    if (p.FeeMethod == 0) {
      Option1.SetValue(true);
    } else if (p.FeeMethod == 8) {
      Option2.SetValue(true);
      // A stored number off the list shows an empty box, as the list has no such item.
      for (int n = 1; n <= 9; ++n) {
        const int at = p.CustomFeeBases[n + 2] - 1;
        if (at >= 0 && at < Box(n).ListCount()) Box(n).SetListIndex(at);
      }
    }
  });
}

void frmzdyjss::Option1_Click() {
  ui::Trap(app_.host, "在设置为默认值时出错，请再试试。", [&] {
    for (int n = 1; n <= 9; ++n) {
      Box(n).SetListIndex(DefaultBase(n) - 1);
      Box(n).SetEnabled(false);
    }
  });
}

void frmzdyjss::Option2_Click() {
  ui::Quietly([&] {
    for (int n = 1; n <= 9; ++n) Box(n).SetEnabled(true);
  });
}

void frmzdyjss::Command1_Click() {
  auto& p = app_.pub;
  // Only list items: a number off the list gives a chain the costing cannot build.
  for (int n = 1; n <= 9; ++n) {
    const std::string text = Box(n).Text();
    bool listed = false;
    for (const char* item : Items(n)) listed = listed || text == item;
    if (!listed) {
      app_.host.MsgBox("请在列表中选择计算基数。", ui::MsgButtons::OK, ui::MsgIcon::Information,
                       "问题提示");
      return;
    }
  }
  const bool stored = ui::Trap(app_.host, "在保存自定义计算式时出错，请再试试。", "问题提示",
                               ui::MsgIcon::Information, [&] {
                                 bool changed = false;
                                 for (int n = 1; n <= 9; ++n) {
                                   const int16_t v = vb::CInt16(vb::Val(Box(n).Text()));
                                   changed = changed || p.CustomFeeBases[n + 2] != v;
                                   p.CustomFeeBases[n + 2] = v;
                                 }
                                 int16_t method = p.FeeMethod;
                                 if (Option1.Value()) method = 0;
                                 if (Option2.Value()) method = 8;
                                 changed = changed || method != p.FeeMethod;
                                 p.FeeMethod = method;
                                 if (changed) p.ProjectModified = 1;
                               });
  if (stored && host()) host()->Unload(*this);
}

void frmzdyjss::Form_KeyDown(int& keyCode, int /*shift*/) {
  if (keyCode != 27) return;
  keyCode = 0;
  if (host()) host()->Unload(*this);
}

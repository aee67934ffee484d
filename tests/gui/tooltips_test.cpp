// Every tool tip the windows promise, checked on the widgets the person
// points at: controls, toolbar buttons and status-bar panels of each form.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "gui/convert.h"
#include "gui/form_view.h"
#include "items/frmbxf.h"
#include "items/frmdjcsl.h"
#include "items/frmfljs.h"
#include "items/frmgclqd.h"
#include "items/frmqtfy.h"
#include "items/frmxmjm.h"
#include "items/frmxmtj.h"
#include "main_window_fixture.h"
#include "prices/frmcldjjs.h"
#include "prices/frmfsd.h"
#include "prices/frmphbzc.h"
#include "prices/frmrgysdj.h"
#include "prices/frmysdj.h"
#include "quota/frmbcde.h"
#include "quota/frmdetz.h"
#include "quota/frmdezntz.h"
#include "quota/frmgcxm.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "shell/frmcolor.h"
#include "shell/frmjsq.h"

namespace gui {
namespace {

struct Tip {
  const char* form;
  const char* control;
  int index;  // of a control array; -1 for none
  int item;   // a toolbar button or status-bar panel (1-based); 0 for the control itself
  const char* tip;
};

// The tips as the windows' descriptions give them, window by window.
const Tip kTips[] = {
    // The main window: toolbars, status bar, side panel, search page.
    {"frmzhuct", "Toolbar1", -1, 1, "新建"},
    {"frmzhuct", "Toolbar1", -1, 2, "打开"},
    {"frmzhuct", "Toolbar1", -1, 3, "保存"},
    {"frmzhuct", "Toolbar1", -1, 5, "打印"},
    {"frmzhuct", "Toolbar1", -1, 6, "预览"},
    {"frmzhuct", "Toolbar1", -1, 8, "剪切"},
    {"frmzhuct", "Toolbar1", -1, 9, "复制"},
    {"frmzhuct", "Toolbar1", -1, 10, "粘贴"},
    {"frmzhuct", "Toolbar1", -1, 12, "插入后行"},
    {"frmzhuct", "Toolbar1", -1, 13, "删除行"},
    {"frmzhuct", "Toolbar1", -1, 15, "调整定额"},
    {"frmzhuct", "Toolbar1", -1, 16, "组合定额"},
    {"frmzhuct", "Toolbar1", -1, 18, "其他费用设置"},
    {"frmzhuct", "Toolbar1", -1, 19, "单价乘数量"},
    {"frmzhuct", "Toolbar1", -1, 21, "计算器"},
    {"frmzhuct", "Toolbar1", -1, 23, "隐藏局部节细目行"},
    {"frmzhuct", "Toolbar1", -1, 24, "显示局部隐藏行"},
    {"frmzhuct", "Toolbar1", -1, 26, "显示全部行"},
    {"frmzhuct", "Toolbar1", -1, 28, "分析器"},
    {"frmzhuct", "Toolbar1", -1, 30, "设为定额模块"},
    {"frmzhuct", "Toolbar1", -1, 32, "撤消行"},
    {"frmzhuct", "Toolbar1", -1, 33, "恢复行"},
    {"frmzhuct", "Toolbar1", -1, 35, "输入法"},
    {"frmzhuct", "Toolbar1", -1, 37, "扩展任务窗格"},
    {"frmzhuct", "Toolbar2", -1, 1, "工程属性"},
    {"frmzhuct", "Toolbar2", -1, 4, "添加定额"},
    {"frmzhuct", "Toolbar2", -1, 6, "费率计算"},
    {"frmzhuct", "Toolbar2", -1, 7, "预算单价"},
    {"frmzhuct", "Toolbar2", -1, 9, "工程计算"},
    {"frmzhuct", "Toolbar2", -1, 10, "工程报表"},
    {"frmzhuct", "Toolbar2", -1, 12, "补充定额"},
    {"frmzhuct", "StatusBar1", -1, 1, "状态"},
    {"frmzhuct", "StatusBar1", -1, 2, "操作方式"},
    {"frmzhuct", "StatusBar1", -1, 3, "调整情况"},
    {"frmzhuct", "StatusBar1", -1, 4, "行号"},
    {"frmzhuct", "StatusBar1", -1, 5, "求和"},
    {"frmzhuct", "StatusBar1", -1, 6, "数量关联"},
    {"frmzhuct", "VSFlexGrid15", -1, 0, "用于行块粘贴"},
    {"frmzhuct", "TreeView1", -1, 0, "单击为新建或打开文件"},
    {"frmzhuct", "TreeView5", -1, 0, "点击右键可以添加、移除收藏夹文件夹"},
    {"frmzhuct", "Command7", -1, 0, "先计算后查询"},
    {"frmzhuct", "Combo1", -1, 0, "请选择工料机"},
    // Options and the calculator.
    {"frmcolor", "Picture9", -1, 0, "310×190图像"},
    {"frmcolor", "Check3", -1, 0, "不显示卵石及掺合料配合比"},
    {"frmcolor", "Check6", -1, 0, "显示定额查找框"},
    {"frmjsq", "Command2", -1, 0, "清除计算式"},
    // The quota browser and the supplementary editor.
    {"frmgcxm", "List2", -1, 0, "请双击选定"},
    {"frmgcxm", "List3", -1, 0, "双击为删除"},
    {"frmgcxm", "Command1", -1, 0, "添加选定的细目"},
    {"frmgcxm", "Text3", -1, 0, "最多为3个关键词，空格分隔"},
    {"frmbcde", "Text2", -1, 0, "人工代号1～9/材料代号10～999"},
    {"frmbcde", "Text5", -1, 0, "机械代号1000～9999"},
    {"frmbcde", "Combo3", -1, 0, "请输入定额单位"},
    {"frmbcde", "Text9", -1, 0, "基价自动计算"},
    {"frmbcde", "Text10", -1, 0, "在框中写入定额说明，然后点说明保存。"},
    {"frmbcde", "VSFlexGrid7", -1, 0, "双击删除工料机"},
    {"frmbcde", "VSFlexGrid10", -1, 0, "双击选取工料机"},
    {"frmbcde", "VSFlexGrid11", -1, 0, "空缺工料机输入后即保存"},
    {"frmbcde", "Command6", -1, 0, "采用该省的补充工料机"},
    {"frmbcde", "Command7", -1, 0, "恢复软件内置的补充工料机"},
    {"frmbcde", "Command8", -1, 0, "显示本文件采用的补充工料机"},
    {"frmbcde", "Command11", -1, 0, "显示所有工料机"},
    {"frmbcde", "Command15", -1, 0, "显示部颁定额使用的工料机代号"},
    {"frmbcde", "Command12", -1, 0, "显示已经使用的补充工料机"},
    {"frmbcde", "Command13", -1, 0, "显示未设置的工料机代号"},
    {"frmbcde", "Command5", -1, 0, "显示所有工料机"},
    {"frmbcde", "Command9", -1, 0, "显示补充定额说明"},
    {"frmbcde", "Command10", -1, 0, "保存补充定额的说明"},
    {"frmbcde", "Command3", -1, 0, "计算补充定额基价"},
    // The quota adjustment dialog and the quota synthesizer.
    {"frmdetz", "VSFlexGrid1", -1, 0, "数量调整列接受表达式"},
    {"frmdetz", "VSFlexGrid4", -1, 0, "对名称/单位/预算价的修改将影响全局"},
    {"frmdetz", "VSFlexGrid5", -1, 0, "数量调整列接受表达式"},
    {"frmdetz", "Command5", -1, 0, "410～490"},
    {"frmdetz", "Command20", -1, 0, "查询工料机"},
    {"frmdetz", "Command16", -1, 0, "工料(410～490/510～550)"},
    {"frmdetz", "Command17", -1, 0, "砼830～849/砂浆866～899"},
    {"frmdetz", "Command18", -1, 0, "机械代号(9000～9200)"},
    {"frmdetz", "Command21", -1, 0, "显示全部人工材料"},
    {"frmdetz", "Check1", -1, 0, "人材机乘系数保存百分比%"},
    {"frmdetz", "Check3", -1, 0, "工作面超长后,定额乘系数"},
    {"frmdetz", "Text12", -1, 0, "隧洞长度(m)"},
    {"frmdetz", "Check10", -1, 0, "石方开挖不采用光面爆破,定额乘系数"},
    {"frmdetz", "Text13", -1, 0, "隧洞面积(m2)"},
    {"frmdetz", "Check11", -1, 0, "锚杆长度与定额不同,折算系数"},
    {"frmdetz", "Text24", -1, 0, "合价"},
    {"frmdetz", "Text14", 1, 0, "规定为0"},
    {"frmdetz", "Text14", 3, 0, "规定为0"},
    {"frmdetz", "Command22", -1, 0, "不计取费率"},
    {"frmdezntz", "List1", -1, 0, "请选择调整系数,定额中需要调整的项目没有全部可用"},
    {"frmdezntz", "Check1", -1, 0, "因定额中包含百分比不宜合并定额"},
    {"frmdezntz", "Check2", -1, 0, "人材机乘系数保存百分比%"},
    // The budget unit price window and its dialogs.
    {"frmysdj", "VSFlexGrid1", -1, 0, "打勾参与预算价乘系数"},
    {"frmysdj", "VSFlexGrid2", -1, 0, "定额数量可修改"},
    {"frmysdj", "Command16", -1, 0, "反查相关项目"},
    {"frmysdj", "Command17", -1, 0, "风水电价格计算"},
    {"frmysdj", "Command9", -1, 0, "材料预算单价计算"},
    {"frmysdj", "Command13", -1, 0, "保存为独立的单价文件"},
    {"frmysdj", "Command11", -1, 0, "计算机械台班费"},
    {"frmysdj", "Command14", -1, 0, "设置养路费及车船使用税"},
    {"frmysdj", "Check3", -1, 0, "点击同基价,已输入预算价不与基价相同"},
    {"frmysdj", "Text3", -1, 0, "20.05"},
    {"frmysdj", "Text4", -1, 0, "35"},
    {"frmysdj", "Command7", -1, 0, "打开其他文件的单价"},
    {"frmysdj", "Command8", -1, 0, "采用本单价"},
    {"frmysdj", "Check1", -1, 0, "选定后打开即覆盖材料单价"},
    {"frmysdj", "Check2", -1, 0, "选定后即覆盖自采材料单价"},
    {"frmysdj", "Command1", -1, 0, "本项目用到的工料机"},
    {"frmysdj", "Command2", -1, 0, "所有的工料机"},
    {"frmysdj", "Command5", -1, 0, "工料机预算价与基价相同"},
    {"frmysdj", "Text1", -1, 0, "一般本系数为：1"},
    {"frmysdj", "Command4", -1, 0, "将不变费用乘系数"},
    {"frmysdj", "Command12", -1, 0, "材料预算价乘系数"},
    {"frmphbzc", "Command2", -1, 0, "恢复为默认状态"},
    {"frmcldjjs", "VSFlexGrid1", -1, 0, "原材料采保费率2%，半成品成品1%"},
    {"frmcldjjs", "VSFlexGrid2", -1, 0, "请通过列表框添加材料，定额可直接修改，最多396行。"},
    {"frmcldjjs", "TreeView1", -1, 0, "请选定 第八章采集及加工"},
    {"frmcldjjs", "List1", -1, 0, "双击选定定额"},
    {"frmcldjjs", "List2", -1, 0, "双击为选定本运输方案"},
    {"frmcldjjs", "List3", -1, 0, "双击为选定本原价方案"},
    {"frmcldjjs", "Text1", -1, 0, "一般本费率为：15%，不要设为0。"},
    {"frmcldjjs", "Command1", -1, 0, "删除本选定的行"},
    {"frmcldjjs", "Command4", -1, 0, "采用本材料单价"},
    {"frmcldjjs", "Command3", -1, 0, "删除本选定的行"},
    {"frmcldjjs", "Command6", -1, 0, "采用本材料的运价"},
    {"frmcldjjs", "Command8", -1, 0, "保存本运输费用方案"},
    {"frmcldjjs", "Command5", -1, 0, "查找运输费用方案"},
    {"frmcldjjs", "Command7", -1, 0, "删除本选定的行"},
    {"frmcldjjs", "Command9", -1, 0, "采用本材料的原价"},
    {"frmcldjjs", "Command11", -1, 0, "保存本原价计算方案"},
    {"frmcldjjs", "Command10", -1, 0, "查找原价计算方案"},
    {"frmfsd", "SSTab1", -1, 0, "按电、水、风价顺序计算"},
    {"frmfsd", "VSFlexGrid1", -1, 0, "水泵台班费与冷却水费必须有一个为0"},
    {"frmfsd", "VSFlexGrid3", -1, 0, "采用循环冷却水时,水泵费用为0/管路摊销费增加0.005元"},
    {"frmrgysdj", "Combo1", -1, 0, "项目分类"},
    {"frmrgysdj", "Combo2", -1, 0, "地区工资系数"},
    // Adding items, fee rates, insurance, unit price times quantity, other costs.
    {"frmxmtj", "TreeView2", -1, 0, "请双击选定"},
    {"frmxmtj", "TreeView3", -1, 0, "请双击选定"},
    {"frmxmtj", "Text1", -1, 0, "定额搜索输入框"},
    {"frmxmtj", "Command2", -1, 0, "定额搜索"},
    {"frmxmtj", "List2", -1, 0, "请双击选定"},
    {"frmxmtj", "Command1", -1, 0, "添加定额"},
    {"frmxmjm", "List2", -1, 0, "双击为删除"},
    {"frmxmjm", "Command3", -1, 0, "添加选择的项目节"},
    {"frmxmjm", "Command4", -1, 0, "清除选定的项目"},
    {"frmgclqd", "List1", -1, 0, "请双击选定（在选择小节时，相应的节也应选取）"},
    {"frmgclqd", "List2", -1, 0, "双击为删除"},
    {"frmgclqd", "Text1", -1, 0, "最多为3个关键词，空格分隔"},
    {"frmgclqd", "Command4", -1, 0, "添加选择的项目"},
    {"frmgclqd", "Command5", -1, 0, "清除选定的项目"},
    {"frmfljs", "Text2", -1, 0, "按编制办法本费率为0"},
    {"frmfljs", "Command1", -1, 0, "确定保存费率"},
    {"frmfljs", "Command12", -1, 0, "费率保存为独立文件"},
    {"frmfljs", "Command5", -1, 0, "打开其他项目的费率方案"},
    {"frmfljs", "Command3", -1, 0, "保存为标准费率"},
    {"frmfljs", "Command6", -1, 0, "删除费率方案"},
    {"frmfljs", "Command15", -1, 0, "增加工程类别"},
    {"frmfljs", "Command16", -1, 0, "删除工程类别"},
    {"frmfljs", "Command2", -1, 0, "不保存修改后的费率"},
    {"frmbxf", "Command2", -1, 0, "清除费用设置"},
    {"frmdjcsl", "List1", -1, 0, "细部结构指标参考表"},
    {"frmdjcsl", "Text8", -1, 0, "单价计算式"},
    {"frmdjcsl", "Command3", -1, 0, "采用本数据"},
    {"frmqtfy", "Text1", -1, 0, "请输入数据"},
    {"frmqtfy", "VSFlexGrid1", -1, 0, "右键菜单；空行以下数据不保存。"},
    {"frmqtfy", "List1", -1, 0, "双击为选取"},
    {"frmqtfy", "Text4", -1, 0, "可写入金额列系统码，注意不要循环引用"},
    {"frmqtfy", "List2", -1, 0, "双击选定"},
    {"frmqtfy", "Command2", -1, 0, "不设置也请按清除按钮"},
    {"frmqtfy", "Command5", -1, 0, "参考"},
    {"frmqtfy", "VSFlexGrid2", -1, 0, "点击第1行第3列选择基数、大小数可输入"},
    // The report window and its preview.
    {"frmdywj", "Command6", -1, 0, "打印格式需另行设置"},
    {"frmdywj", "Check20", -1, 0, "单位是总额时，不显示单价和数量"},
    {"frmdywj", "Text8", -1, 0, "结转至第  页"},
    {"frmdywj", "fraMargins", -1, 0, "1厘米＝567缇"},
    {"frmdywj", "Text7", -1, 0, "可修改"},
    {"frmdywj", "Command10", -1, 0, "仅打印选择的单价分析表"},
    {"frmdyyl", "Command3", -1, 0, "设置预览窗"},
    {"frmdyyl", "Command9", -1, 0, "上一张"},
    {"frmdyyl", "Text1", -1, 0, "第一张"},
    {"frmdyyl", "Text2", -1, 0, "共计张数"},
    {"frmdyyl", "Command10", -1, 0, "下一张"},
    {"frmdyyl", "Command1", -1, 0, "当本按钮可用时，表示有多页"},
    {"frmdyyl", "Command13", -1, 0, "打印当前页"},
    {"frmdyyl", "Command15", -1, 0, "打印全部页"},
    {"frmdyyl", "Text3", -1, 0, "输入开始页"},
    {"frmdyyl", "Text4", -1, 0, "输入结束页"},
    {"frmdyyl", "vp", -1, 0, "双击鼠标放大"},
    {"frmdyyl", "StatusBar1", -1, 1, "整页显示"},
    {"frmdyyl", "StatusBar1", -1, 2, "100%显示"},
    {"frmdyyl", "StatusBar1", -1, 3, "放大"},
    {"frmdyyl", "StatusBar1", -1, 4, "缩小"},
};

class ToolTips : public MainWindowFixture {
 protected:
  // The form of this name as the program makes it; nullptr for an unknown name.
  ui::Form* FormNamed(const std::string& name) {
    if (auto made = made_.find(name); made != made_.end()) return made->second;
    const std::map<std::string, std::function<ui::Form&()>> known = {
        {"frmzhuct", [&]() -> ui::Form& { return app->Frmzhuct(); }},
        {"frmcolor", [&]() -> ui::Form& { return app->Frmcolor(); }},
        {"frmjsq", [&]() -> ui::Form& { return app->Frmjsq(); }},
        {"frmgcxm", [&]() -> ui::Form& { return app->Frmgcxm(); }},
        {"frmbcde", [&]() -> ui::Form& { return app->Frmbcde(); }},
        {"frmysdj", [&]() -> ui::Form& { return app->Frmysdj(); }},
        {"frmphbzc", [&]() -> ui::Form& { return app->Frmphbzc(); }},
        {"frmfsd", [&]() -> ui::Form& { return app->Frmfsd(); }},
        {"frmrgysdj", [&]() -> ui::Form& { return app->Frmrgysdj(); }},
        {"frmxmtj", [&]() -> ui::Form& { return app->Frmxmtj(); }},
        {"frmxmjm", [&]() -> ui::Form& { return app->Frmxmjm(); }},
        {"frmgclqd", [&]() -> ui::Form& { return app->Frmgclqd(); }},
        {"frmfljs", [&]() -> ui::Form& { return app->Frmfljs(); }},
        {"frmbxf", [&]() -> ui::Form& { return app->Frmbxf(); }},
        {"frmdjcsl", [&]() -> ui::Form& { return app->Frmdjcsl(); }},
        {"frmqtfy", [&]() -> ui::Form& { return app->Frmqtfy(); }},
        {"frmdywj", [&]() -> ui::Form& { return app->Frmdywj(); }},
        {"frmdyyl", [&]() -> ui::Form& { return app->NewFrmdyyl(); }},
        {"frmdetz", [&]() -> ui::Form& { return Own(std::make_unique<frmdetz>(*app)); }},
        {"frmdezntz", [&]() -> ui::Form& { return Own(std::make_unique<frmdezntz>(*app)); }},
        {"frmcldjjs", [&]() -> ui::Form& { return Own(std::make_unique<frmcldjjs>(*app)); }},
    };
    auto it = known.find(name);
    if (it == known.end()) return nullptr;
    return made_[name] = &it->second();
  }
  ui::Form& Own(std::unique_ptr<ui::Form> form) {
    owned_.push_back(std::move(form));
    return *owned_.back();
  }
  void TearDown() override {
    views_.clear();
    MainWindowFixture::TearDown();
    owned_.clear();
  }
  // A view of the form as it is made, before anything of a project fills it.
  FormView& ViewOf(ui::Form& form) {
    auto& view = views_[&form];
    if (!view) view = std::make_unique<FormView>(form);
    return *view;
  }

  std::map<std::string, ui::Form*> made_;
  std::vector<std::unique_ptr<ui::Form>> owned_;
  std::map<ui::Form*, std::unique_ptr<FormView>> views_;
};

// What the person sees when pointing at the tip's control, button or panel;
// the model's tip beside it.
std::pair<std::string, std::string> Shown(FormView& view, ui::Control& c, int item) {
  if (auto* bar = dynamic_cast<ui::Toolbar*>(&c); bar && item > 0) {
    QAction* a = view.ActionOf(bar->Buttons(item));
    return {a ? S(a->toolTip()) : "(no button)", bar->Buttons(item).ToolTipText()};
  }
  if (auto* bar = dynamic_cast<ui::StatusBar*>(&c); bar && item > 0) {
    QWidget* w = view.WidgetOf(*bar);
    const QList<QLabel*> panels =
        w ? w->findChildren<QLabel*>(QStringLiteral("panel")) : QList<QLabel*>();
    const std::string shown =
        item <= panels.size() ? S(panels[item - 1]->toolTip()) : std::string("(no panel)");
    return {shown, bar->Panels(item).ToolTipText()};
  }
  QWidget* w = view.WidgetOf(c);
  return {w ? S(w->toolTip()) : "(no widget)", c.ToolTipText()};
}

TEST_F(ToolTips, EveryControlShowsTheTipItsWindowPromises) {
  for (const Tip& t : kTips) {
    SCOPED_TRACE(std::string(t.form) + "." + t.control +
                 (t.index >= 0 ? "(" + std::to_string(t.index) + ")" : "") +
                 (t.item > 0 ? " item " + std::to_string(t.item) : ""));
    ui::Form* form = FormNamed(t.form);
    ASSERT_NE(form, nullptr);
    ui::Control* c = form->Find(t.control, t.index);
    ASSERT_NE(c, nullptr);
    const auto [shown, model] = Shown(ViewOf(*form), *c, t.item);
    EXPECT_EQ(model, t.tip);
    EXPECT_EQ(shown, t.tip);
  }
}

}  // namespace
}  // namespace gui

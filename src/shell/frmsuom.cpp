#include "shell/frmsuom.h"

frmsuom::frmsuom(App& /*app*/) : Form("frmsuom") {
  SetCaption("说明");
  SetBorderStyle(2);
  SetMinButton(false);
  SetMaxButton(true);
  SetStartUpPosition(2);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  SetClientSize(6765, 5325);
  for (ui::TextBox* t : {&Text1, &Text2}) {
    t->Move(0, 60, 6735, 4815);
    t->SetMultiLine(true);
    t->SetLocked(true);
    t->SetScrollBars(2);
  }
  Text1.SetText(MachineHourText());
  Text2.SetText(FeeRateText());
  Command1.SetCaption("关闭");
  Command1.Move(5760, 4920, 975, 375);

  Resize.connect([this] { Form_Resize(); });
  Command1.Click.connect([this] { Command1_Click(); });
  KeyDown.connect([this](int& key, int shift) { Form_KeyDown(key, shift); });
}

void frmsuom::ShowMachineHourNotes() {
  Text1.SetVisible(true);
  Text2.SetVisible(false);
  SetCaption("水电工程施工机械台时费定额说明");
}

void frmsuom::ShowFeeRateNotes() {
  Text1.SetVisible(false);
  Text2.SetVisible(true);
  SetCaption("土地整理基本建设工程有关说明");
}

// A window dragged smaller than the margins keeps the last sizes that fit.
void frmsuom::Form_Resize() {
  const int W = Width(), H = Height();
  const int w = Command1.Width(), h = Command1.Height();
  if (W - 200 > 0)
    for (ui::TextBox* t : {&Text1, &Text2}) t->SetWidth(W - 200);
  if (W - w - 200 > 0) Command1.SetLeft(W - w - 200);
  if (H - 850 > 0) Command1.SetTop(H - 850);
  if (H - h - 600 > 0)
    for (ui::TextBox* t : {&Text1, &Text2}) t->SetHeight(H - h - 600);
}

void frmsuom::Command1_Click() {
  if (host()) host()->Unload(*this);
}

void frmsuom::Form_KeyDown(int& keyCode, int /*shift*/) {
  if (keyCode != 13 && keyCode != 27) return;
  keyCode = 0;
  Command1_Click();
}

const char* frmsuom::FeeRateText() {
  return "\r\n"
         "＝＝＝＝＝＝＝＝＝＝＝＝＝工料机＝＝＝＝＝＝＝＝＝＝＝＝＝\r\n"
         "\r\n"
         "1、人工费：指直接从事工程施工的生产工人开支的各项费用。\r\n"
         "\r\n"
         "2、材料费：指用于工程项目上的消耗性材料费、装置性材料费和周转性材料摊销费。材料预算价格"
         "一般包括材料原价、包装费、运杂费、运输保险费和采购及保管费五项。\r\n"
         "\r\n"
         "3、机械使用费：指消耗在工程项目上的机械磨损、维修和动力燃料费用等。包括折旧费、修理及替"
         "换设备费、安装拆卸费、机上人工费和动力燃料费等。\r\n"
         "\r\n"
         "＝＝＝＝＝＝＝＝＝＝＝＝＝费率计算说明＝＝＝＝＝＝＝＝＝＝＝＝＝\r\n"
         "\r\n"
         "1、直接费\r\n"
         "（1）直接工程费\r\n"
         "人工费=定额劳动量（工日）×人工预算单价（元/工日）\r\n"
         "材料费=定额材料用量×材料预算单价\r\n"
         "机械使用费=定额机械使用量（台班）×施工机械台班费（元/台班）\r\n"
         "（2）措施费\r\n"
         "措施费=直接工程费（或人工费）×措施费率\r\n"
         "2、间接费\r\n"
         "间接费=直接费（或人工费）×间接费率\r\n"
         "3、利润。\r\n"
         "利润=（直接费+间接费）×利润率\r\n"
         "4、税金\r\n"
         "税金=（直接费+间接费+利润）×税率\r\n"
         "5、工程施工费。\r\n"
         "工程施工费单价=直接费+间接费+利润+税金\r\n"
         "\r\n"
         "＝＝＝＝＝＝＝＝＝＝＝＝＝企业利润、税金＝＝＝＝＝＝＝＝＝＝＝＝＝\r\n"
         "\r\n"
         "1、利润：按直接费和间接费之和的3%计算。\r\n"
         "2、税金：按下列公式和税率计算：\r\n"
         "税金=（直接费+间接费+利润）×税率\r\n"
         "税率标准：建设项目在市区或县城以外的：3.22%。\r\n";
}

const char* frmsuom::MachineHourText() {
  return "\r\n"
         "＝＝＝＝＝＝＝＝＝＝水电工程施工机械台时费定额说明＝＝＝＝＝＝＝＝＝＝\r\n"
         "\r\n"
         "    一、本定额适用于土地开发整理工程，内容包括：土石方机械、基础处理设备、混凝土机械、"
         "运输机械、起重机械、辅助设备及其他机械其七类，204个子目。\r\n"
         "    二、本定额以台班为计量单位。\r\n"
         "    三、本定额由两类费用组成，定额表中以（一）、（二）表示。\r\n"
         "    "
         "一类费用分为折旧费、修理及替换设备费和安装拆卸费，按2000年度价格水平计算并用金额表示。\r"
         "\n"
         "    二类费用分为人工、动力、燃料或消耗材料，以工日数量和实物消耗量表示，其费用按国家规定"
         "的人工工资计算办法和工程所在地的物价水平分别计算。\r\n"
         "    四、各类费用的规定及取费原则：\r\n"
         "    1、折旧费，指机械在寿命期内回收原值的台时折旧摊销费用。\r\n"
         "    2、修理及替换设备费，指机械使用过程中，为了使机械保持正常功能而进行修理所需费用、日常"
         "保养所需的润滑油料费、擦试用品费、机械保管费，以及替换设备、随机使用的工具附具等所需的台"
         "班"
         "摊销费用。\r\n"
         "    "
         "3、安装拆卸费，指机械进出工地的安装、拆卸、试运转和场内转移及辅助设施的摊销费用。不需要"
         "安装拆卸的施工机械、台班费中不计列此项费用。\r\n"
         "    4、 "
         "人工，指机械使用时机上操作人员的工日消耗。包括机械运转时间、辅助时间、用餐、交换班，"
         "以及必要的机械正常中断时间。台班费中人工费按甲类工计算。\r\n"
         "    5、动力、燃料或消耗材料，指正常运转所需的风（压缩空气）、水、电、油及煤等。其中，机械"
         "消耗电量包括机械本身和最后一级降压变压器低压侧压至施工用电点之间的线路损耗，风、水消耗包"
         "括"
         "机械本身和移动支管的损耗。\r\n"
         "    五、本定额单斗挖掘机台班费均适用于正铲和反铲。\r\n"
         "    六、本定额子目编号按以下方式排列：\r\n"
         "    土石方机械：1001 ～ 1051        基础处理设备：2001 ～ 2014\r\n"
         "    混凝土机械：3001 ～ 3010        运输机械：4001 ～ 4054\r\n"
         "    起重机械：5001 ～ 5023          辅助设备：6001 ～ 6025\r\n"
         "    其他机械：7001 ～ 7027\r\n";
}

#include "quota/frmdezntz.h"

#include <algorithm>

#include "common/app.h"
#include "common/composition_text.h"
#include "common/frmzhuct.h"
#include "common/splitters.h"
#include "platform/form_keys.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "quota/adjusted_composition.h"
#include "quota/mix_family_menu.h"
#include "quota/number_text.h"
#include "quota/quota_library.h"

namespace synth = quota::synth;

namespace {

constexpr long kLightGreen = 0xC0FFC0;
constexpr int kGridCols = 11;

struct Column {
  const char* head;
  int width;  // 0: the grid's default
};
const Column kColumns[kGridCols] = {
    {"代号", 600},     {"规  格  名  称", 2100}, {"单位", 600},  {"预算价", 700},
    {"定额数量", 800}, {"数量调整", 800},        {"调整结果", 850}, {"组合1", 0},
    {"组合2", 0},      {"组合3", 0},             {"组合4", 0}};

}  // namespace

frmdezntz::frmdezntz(App& app, int ownerLeft) : Form("frmdezntz"), app_(app), ownerLeft_(ownerLeft) {
  SetCaption("定额合成器");
  SetBorderStyle(3);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetKeyPreview(true);
  SetStartUpPosition(0);
  SetClientSize(6960, 5040);
  for (int k = 0; k < 4; ++k) {
    Label9.Load(k);
    Combo3.Load(k);
  }
  static const char* const kFamilyMenus[] = {"menuqbhnt", "menuctls", "menucwtl", "menucftl",
                                             "menunyhnt", "menubstl", "menuctss", "menucwts",
                                             "menucfts",  "menubsts", "menugzshj"};
  familyMenus_ = quota::MixFamilyMenus(
      menuhnt, synth::MixFamilies(), [this](int first, int last) { MixFamily_Click(first, last); },
      kFamilyMenus);
  menuhnt.SetVisible(false);
  LayOut();

  Load.connect([this] { Form_Load(); });
  KeyPress.connect([this](int& k) { Form_KeyPress(k); });
  Command1.Click.connect([this] { Command1_Click(); });
  Command2.Click.connect([this] { Command2_Click(); });
  Command3.Click.connect([this] { Command3_Click(); });
  Command4.Click.connect([this] { Command4_Click(); });
  List1.ItemCheck.connect([this](int i) { List1_ItemCheck(i); });
  SSTab1.DblClick.connect([this] { SSTab1_DblClick(); });
}

frmdezntz::~frmdezntz() = default;

void frmdezntz::LayOut() {
  SSTab1.Move(60, 60, 6840, 4380);
  const char* tabs[] = {"定额信息", "项目选择", "定额数据", "其他信息"};
  for (int i = 0; i < 4; ++i) SSTab1.SetTabCaption(i, tabs[i]);

  auto place = [](ui::Label& label, const char* caption, int left, int top) {
    label.SetCaption(caption);
    label.Move(left, top + 30, 960, 255);
  };
  Frame4.SetCaption("定额信息");
  Frame4.Move(120, 480, 6600, 1860);
  place(Label1, "定 额 号", 180, 360);
  Text1.Move(1140, 360, 1500, 300);
  Text1.SetLocked(true);
  place(Label3, "定额数量", 3000, 360);
  Text3.Move(3960, 360, 1500, 300);
  Text3.SetLocked(true);
  place(Label2, "定额名称", 180, 840);
  Text2.Move(1140, 840, 5280, 300);
  place(Label4, "定额单位", 180, 1320);
  Text4.Move(1140, 1320, 1500, 300);
  Frame5.SetCaption("输入数据");
  Frame5.Move(120, 2460, 6600, 900);
  place(Label5, "工程数量", 180, 360);
  Text5.Move(1140, 360, 1500, 300);
  place(Label6, "费 率 号", 3000, 360);
  Combo8.Move(3960, 360, 2460, 300);

  Frame1.SetCaption("砼砂浆");
  Frame1.Move(120, 480, 6600, 1200);
  place(Label7, "定额配合比", 180, 330);
  Combo1.Move(1200, 330, 3900, 300);
  place(Label8, "调整配合比", 180, 750);
  Combo2.Move(1200, 750, 3900, 300);
  Command1.SetCaption("各种砼");
  Command1.Move(5220, 735, 1200, 330);
  Frame2.SetCaption("混凝土拌运");
  Frame2.Move(120, 1800, 6600, 1200);
  const char* mixing[] = {"混凝土拌制", "混凝土运输", "砂浆砼拌制", "砂浆砼运输"};
  for (int k = 0; k < 4; ++k) {
    place(Label9(k), mixing[k], 180, 330 + 420 * (k % 2));
    Combo3(k).Move(1200, 330 + 420 * (k % 2), 5220, 300);
  }
  Frame3.SetCaption("选择材机");
  Frame3.Move(120, 3120, 6600, 780);
  place(Label10, "选择材机名", 180, 330);
  Combo7.Move(1200, 330, 5220, 300);

  VSFlexGrid1.Move(120, 480, 6600, 3780);
  List1.Move(120, 480, 6600, 3780);
  List1.SetStyle(1);
  List1.SetToolTipText("请选择调整系数,定额中需要调整的项目没有全部可用");

  Command4.SetCaption("恢复");
  Command4.Move(120, 4560, 900, 375);
  Check1.SetCaption("将定额进行组合");
  Check1.SetToolTipText("因定额中包含百分比不宜合并定额");
  Check1.Move(1200, 4590, 1860, 300);
  Check2.SetCaption("乘包括%");
  Check2.SetToolTipText("人材机乘系数保存百分比%");
  Check2.Move(3120, 4590, 1260, 300);
  Command2.SetCaption("确定");
  Command2.Move(4620, 4560, 1020, 375);
  Command3.SetCaption("取消");
  Command3.Move(5760, 4560, 1020, 375);
  SSTab1.SetTab(1);
}

void frmdezntz::SetUpGrid() {
  ui::Grid& g = VSFlexGrid1.grid;
  g.Clear();
  g.SetCols(kGridCols);
  g.SetRows(1);
  g.SetFixedRows(1);
  g.SetFixedCols(0);
  for (int c = 0; c < kGridCols; ++c) {
    g.SetTextMatrix(0, c, kColumns[c].head);
    if (kColumns[c].width > 0) g.SetColWidth(c, kColumns[c].width);
  }
  g.SetCellAlignment(0, 0, 0, kGridCols - 1, 4);
  g.SetColAlignment(0, 4);
  g.SetColAlignment(2, 4);
}

void frmdezntz::ShowRows(const std::vector<synth::Row>& rows) {
  ui::Grid& g = VSFlexGrid1.grid;
  g.SetRows(1 + static_cast<int>(rows.size()));
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const auto& r = rows[i];
    const int row = i + 1;
    const std::string texts[kGridCols] = {r.code,        r.name,        r.unit,        r.price,
                                          r.quota,       r.changed,     r.result,      r.combined[0],
                                          r.combined[1], r.combined[2], r.combined[3]};
    for (int c = 0; c < kGridCols; ++c) g.SetTextMatrix(row, c, texts[c]);
    // The colour marks a row without a quota quantity and moves with it.
    g.SetCellBackColor(row, 1, row, kGridCols - 1, r.tinted ? kLightGreen : 0);
  }
}

std::vector<synth::Row> frmdezntz::GridRows() const {
  const ui::Grid& g = VSFlexGrid1.grid;
  std::vector<synth::Row> rows;
  for (int r = 1; r < g.Rows(); ++r) {
    synth::Row row;
    row.code = g.TextMatrix(r, 0);
    row.name = g.TextMatrix(r, 1);
    row.unit = g.TextMatrix(r, 2);
    row.price = g.TextMatrix(r, 3);
    row.quota = g.TextMatrix(r, 4);
    row.changed = g.TextMatrix(r, 5);
    row.result = g.TextMatrix(r, 6);
    for (int k = 0; k < 4; ++k) row.combined[k] = g.TextMatrix(r, 7 + k);
    row.tinted = g.CellBackColor(r, 1) == kLightGreen;
    rows.push_back(std::move(row));
  }
  return rows;
}

// ---- loading ----

void frmdezntz::Form_Load() {
  auto& p = app_.pub;
  ui::Trap(app_.host, "在写入数据时出错，请重新试试。", "问题提示", ui::MsgIcon::Information, [&] {
    const int top = (app_.Frmzhuct().Height() - Height()) / 2;
    const int left = ownerLeft_ - Width();
    Move(left > 0 ? left : 0, top > 0 ? top : 0, Width(), Height());

    for (ui::TextBox* t : {&Text1, &Text2, &Text3, &Text4, &Text5}) t->SetText("");
    p.CurrentLine = p.SynthesizerRequest[1];
    modpubvar::SplitCatalogueLine(app_);
    Text1.SetText(vb::CStr(vb::Val(p.LineFields[1])));
    Text2.SetText(vb::Trim(p.LineFields[2]));
    Text3.SetText(vb::CStr(vb::Val(p.LineFields[3])));
    Text4.SetText(vb::Trim(p.LineFields[4]));

    Combo8.Clear();
    for (int i = 0; i <= 29; ++i)
      if (!vb::Trim(p.FeeCategoryNames[i]).empty()) Combo8.AddItem(p.FeeCategoryNames[i]);

    for (ui::ComboBox* c : {&Combo1, &Combo2, &Combo7}) {
      c->Clear();
      c->SetVisible(false);
    }
    for (int k = 0; k < 4; ++k) {
      Combo3(k).Clear();
      Combo3(k).SetVisible(false);
    }
    Command1.SetVisible(false);
    Check1.SetValue(p.SynthesizerCombine != 0 ? 1 : 0);
    List1.Clear();

    FillOffer(synth::ReadOffer(p.SynthesizerRequest[3], p.SynthesizerRequest[4]));
    if (!vb::Trim(p.SynthesizerRequest[4]).empty()) SSTab1.SetTab(3);

    SetUpGrid();
    rows_.clear();
    LookupNumber = vb::Val(p.SynthesizerRequest[1]);
    Subdesjdq();
    MainQuotaUnreadable = LookupUnreadable;
    if (LookupFound && vb::Val(p.CurrentLine) == LookupNumber) {
      synth::Fields fields;
      for (int i = 1; i <= 200; ++i) fields.push_back(p.LineFields[i]);
      rows_ = synth::RowsOfDataLine(fields, p);
    }
    ShowRows(rows_);

    if (const int c = synth::PreselectedFeeCategory(vb::Val(Text1.Text())); c > 0)
      Combo8.SetText(p.FeeCategoryNames[c]);

    auto restore = [](ui::ComboBox& box, const std::string& slot) {
      const std::string t = vb::Trim(slot);
      if (t.empty()) return;
      for (int i = 0; i < box.ListCount(); ++i)
        if (vb::Trim(box.List(i)) == t) {
          box.SetText(t);
          return;
        }
    };
    restore(Combo2, p.SynthesizerRequest[12]);
    for (int k = 0; k < 4; ++k) restore(Combo3(k), p.SynthesizerRequest[13 + k]);
    restore(Combo7, p.SynthesizerRequest[17]);
  });
}

void frmdezntz::FillOffer(const synth::Offer& offer) {
  auto& p = app_.pub;
  auto show = [](ui::ComboBox& box, ui::Label& label) {
    box.SetVisible(true);
    label.SetVisible(true);
  };
  for (ui::ComboBox* c : {&Combo1, &Combo2}) c->SetVisible(false);
  Label7.SetVisible(false);
  Label8.SetVisible(false);
  Label10.SetVisible(false);
  for (int k = 0; k < 4; ++k) Label9(k).SetVisible(false);

  for (const int code : offer.codes) {
    if (code < 0 || code > 10010) continue;
    switch (synth::RoleOf(code)) {
      case synth::Role::Mortar:
      case synth::Role::Concrete: {
        const bool concrete = synth::RoleOf(code) == synth::Role::Concrete;
        Combo1.AddItem(vb::CStr(code) + ",  " + vb::Trim(p.ResourceName[code]));
        for (const auto& item : quota::adjust::MixPickList(p, concrete ? 700 : 850, concrete ? 744 : 900))
          Combo2.AddItem(item);
        show(Combo1, Label7);
        show(Combo2, Label8);
        if (concrete) Command1.SetVisible(true);
        Combo1.SetText(Combo1.List(0));
        if (mixingTransport_.empty()) {
          const quota::IndexedFile* file = nullptr;
          // Without the name file the boxes offer only their first items.
          if (app_.Libraries().Open(quota::Info(quota::Library::Budget).nameFile, file)) {
            for (const auto& line : file->Lines()) {
              const double v = vb::Val(line);
              if (v > 40189) break;
              if (v >= 40160) mixingTransport_.push_back(vb::Trim(line));
            }
          }
        }
        break;
      }
      case synth::Role::Mixing:
      case synth::Role::Transport: {
        const bool mixing = synth::RoleOf(code) == synth::Role::Mixing;
        ui::ComboBox& box = Combo3(mixing ? 0 : 1);
        box.AddItem(mixing ? "10000,不计混凝土拌制" : "10000,不计混凝土运输");
        const double from = mixing ? 40160 : 40162, to = mixing ? 40161 : 40189;
        for (const auto& entry : mixingTransport_) {
          const double v = vb::Val(entry);
          if (v == 0 || v > to) break;
          if (v >= from) box.AddItem(entry);
        }
        show(box, Label9(mixing ? 0 : 1));
        break;
      }
      case synth::Role::Alternative:
        Combo7.AddItem(vb::CStr(p.ResourceExists[code]) + ",  " + p.ResourceName[code]);
        show(Combo7, Label10);
        break;
    }
  }
  for (const auto& o : offer.options) List1.AddItem(o);
}

// ---- the look-up and the recompute ----

void frmdezntz::Subdesjdq() {
  auto& p = app_.pub;
  LookupFound = false;
  LookupUnreadable = false;
  ui::Trap(app_.host, "在读取定额数据时出错，请再试试。", [&] {
    std::optional<std::string> line;
    const auto result = quota::FindDataLine(app_, quota::Library::Budget, LookupNumber, line,
                                            quota::LineKey::Whole);
    if (!result) {
      app_.host.MsgBox(result.message, ui::MsgButtons::OK, ui::MsgIcon::Exclamation, "问题提示");
    } else if (line) {
      // Taken in, it would be costed as if it held nothing.
      if (const composition::Fault fault = composition::Check(*line, 2)) {
        app_.host.MsgBox(quota::UnreadableQuota(quota::Library::Budget, LookupNumber,
                                                composition::Words(fault)) +
                             "\r\n\r\n请在定额库中改正后再试试。",
                         ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
        LookupUnreadable = true;
        return;
      }
      p.CurrentLine = *line;
      modpubvar::SplitLine200(app_);
      LookupFound = true;
    }
  });
  if (!LookupFound && !LookupUnreadable)
    app_.host.MsgBox("没有该定额号，请确定有定额后再试试。", ui::MsgButtons::OK,
                     ui::MsgIcon::Information, "问题提示");
}

synth::Choices frmdezntz::CurrentChoices() const {
  synth::Choices ch;
  ch.mix = Combo1.Text();
  ch.newMix = Combo2.Text();
  for (int k = 0; k < 4; ++k) ch.combined[k] = Combo3(k).Text();
  ch.alternative = Combo7.Text();
  for (int i = 0; i < Combo7.ListCount(); ++i) ch.alternatives.push_back(Combo7.List(i));
  for (int i = 0; i < List1.ListCount(); ++i)
    if (List1.Selected(i)) {
      ch.option = List1.List(i);
      break;
    }
  ch.combine = Check1.Value() == 1;
  ch.percent = Check2.Value() == 1;
  return ch;
}

bool frmdezntz::Subzhtz() {
  auto& p = app_.pub;
  const auto lookup = [this, &p](double n) -> std::optional<synth::Fields> {
    LookupNumber = n;
    Subdesjdq();
    if (!LookupFound) return std::nullopt;
    synth::Fields fields;
    for (int i = 1; i <= 200; ++i) fields.push_back(p.LineFields[i]);
    return fields;
  };
  const auto out = synth::Recompute(rows_, CurrentChoices(), p, lookup);
  ShowRows(rows_);
  for (int k = 0; k < 4; ++k) VSFlexGrid1->SetTextMatrix(0, 7 + k, out.headers[k]);
  QuotaMixQuantity = out.mixQuantity;
  LabourCoefficient = out.labour;
  MaterialCoefficient = out.material;
  MachineCoefficient = out.machine;
  computed_ = out;
  if (out.stopped) {
    // A combined quota that cannot be read has been named at its look-up.
    if (!LookupUnreadable)
      app_.host.MsgBox(out.message, ui::MsgButtons::OK, ui::MsgIcon::Information, "");
    return false;
  }
  return true;
}

// ---- the small events ----

void frmdezntz::Form_KeyPress(int& keyAscii) {
  ui::EnterEscape(
      keyAscii, [&] { Command2_Click(); }, [&] { ui::Quietly([&] { app_.host.Unload(*this); }); });
}

void frmdezntz::Command3_Click() {
  ui::Quietly([&] {
    app_.pub.SynthesizerCombine = static_cast<int16_t>(Check1.Value());
    app_.host.Unload(*this);
  });
}

void frmdezntz::Command4_Click() {
  ui::Quietly([&] {
    Text5.SetText("");
    Combo8.SetText("");
    Combo2.SetText("");
    for (int k = 0; k < 4; ++k) Combo3(k).SetText("");
    Combo7.SetText("");
    for (int i = 0; i < List1.ListCount(); ++i) List1.SetSelected(i, false);
  });
}

void frmdezntz::List1_ItemCheck(int i) {
  if (unticking_ || List1.ListCount() == 1) return;
  unticking_ = true;
  ui::Quietly([&] {
    for (int j = 0; j < List1.ListCount(); ++j)
      if (j != i && List1.Selected(j)) List1.SetSelected(j, false);
  });
  unticking_ = false;
}

void frmdezntz::SSTab1_DblClick() {
  ui::Trap(app_.host, "在进行定额综合调整时出错，请再试试。", [&] { Subzhtz(); });
}

void frmdezntz::Command1_Click() {
  ui::Quietly([&] { app_.host.PopupMenu(*this, menuhnt); });
}

void frmdezntz::MixFamily_Click(int first, int last) {
  ui::Quietly([&] {
    Combo2.Clear();
    Combo2.SetText("");
    for (const auto& item : quota::adjust::MixPickList(app_.pub, first, last)) Combo2.AddItem(item);
  });
}

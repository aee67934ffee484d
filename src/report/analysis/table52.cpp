// 附22 主要工料机用量分析表: for one main material or machine at a time, how
// much of it each section of the project consumes, mixes and machine shifts
// broken down where the resource hides in them.

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "project/sheet_outline.h"
#include "report/analysis/analysis_frame.h"
#include "report/analysis/analysis_parts.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_procedures.h"
#include "report/report_table.h"
#include "report/row_statistics.h"

namespace report::tables {

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The codes of a main list, up to the first field that names none.
std::vector<int> ListCodes(const std::string& list) {
  std::vector<int> codes;
  std::string field;
  auto take = [&] {
    const double v = vb::Val(field);
    field.clear();
    if (!(v > 0)) return false;
    codes.push_back(vb::CLng(v));
    return codes.size() < 199;
  };
  const std::string text = vb::Replace(list, "，", ",");
  for (char ch : text) {
    if (ch != ',') {
      field += ch;
    } else if (!take()) {
      return codes;
    }
  }
  if (!field.empty()) take();
  return codes;
}

bool MixesHoldIt(int c) {
  return c == 80 || c == 186 || (c >= 190 && c <= 374) || (c >= 500 && c <= 801);
}

bool MachinesConsumeIt(int c) {
  for (int k : {6, 41, 165, 186, 278, 279, 400, 401})
    if (c == k) return true;
  return false;
}

double Num(const ui::Grid& g, int r, int c) {
  return vb::Val(g.TextView(r, c));
}

// Stops listing part rows at the sheet's summary rows.
bool IsStopRow(const ModPubVar& p, const ui::Grid& g, int r) {
  const double id = Num(g, r, MainSheet::RowId);
  if (p.ProjectSubKind == 88) return false;
  if (p.ProjectKind == 3) return id == 8;
  return id == 18 || id == 19;
}

// A block's use of a resource: the block's place in the walk and how much.
struct Usage {
  size_t step;
  double usage;
};
// A section block as its row of the report shows it.
struct BlockText {
  std::string number, name, unit;
  double quantity = 0;
};
struct ResourceUsages {
  // By resource code, the blocks that use it, in sheet order.
  std::map<int, std::vector<Usage>> byCode;
  // By step of the walk: the blocks some code uses.
  std::vector<BlockText> texts;
};

// The tallies of the sections' quota rows, the same for every resource of
// the list: each sheet would otherwise walk every quota row of the project
// again. They hold while the sheet, the base prices and the factors stay
// the same, and a section's while its multipliers do.
class SectionTallies {
 public:
  struct Tally {
    double labour, material, machine;           // the section's multipliers
    std::vector<std::pair<int, double>> codes;  // the quantities not 0 by code
  };

  // Forgets all once what they came from changed.
  void Check(const App& app) {
    if (!Holds(app)) Reset(app);
  }
  // What was kept for section row r; nullptr when its multipliers changed.
  const Tally* Find(const App& app, int r) const {
    const auto t = tallies_.find(r);
    if (t == tallies_.end()) return nullptr;
    const ModPubVar& p = app.pub;
    const Tally& k = t->second;
    return k.labour == p.LabourMultiplier && k.material == p.MaterialMultiplier &&
                   k.machine == p.MachineMultiplier
               ? &k
               : nullptr;
  }
  // `touched`: the codes of q that may hold anything, ascending; the others
  // are 0.
  void Keep(const App& app, int r, const std::vector<double>& q, const std::vector<int>& touched) {
    const ModPubVar& p = app.pub;
    Tally t{p.LabourMultiplier, p.MaterialMultiplier, p.MachineMultiplier, {}};
    for (const int c : touched) {
      const double v = q[static_cast<size_t>(c)];
      if (v != 0 || std::signbit(v)) t.codes.emplace_back(c, v);
    }
    tallies_.insert_or_assign(r, std::move(t));
  }
  void Drop() {
    app_ = nullptr;
    tallies_.clear();
    walk_.reset();
    usages_.reset();
  }
  // What the codes of the main lists use: none before they are counted,
  // and an empty optional when counting them failed.
  const std::optional<std::optional<ResourceUsages>>& Usages() const { return usages_; }
  void KeepUsages(std::optional<ResourceUsages> kept) { usages_.emplace(std::move(kept)); }
  // Where the sheet's part rows and section blocks stand, in sheet order.
  struct Step {
    int row;
    bool part;  // a part row, else a section row over its quota rows
  };
  const std::vector<Step>& Walk(const App& app) {
    if (walk_) return *walk_;
    const ui::Grid& g = app.MainSheet();
    walk_.emplace();
    // A 项号 inside a preset item (the item picker's 目) heads no part.
    const std::vector<calc::OutlineRow> outline =
        calc::ReadOutline(g, app.pub.ProjectKind == 3, g.Rows() - 2);
    bool stopped = false;
    for (int r = 1; r <= g.Rows() - 2; ++r) {
      stopped = stopped || IsStopRow(app.pub, g, r);
      if (!vb::Trim(g.TextView(r, MainSheet::PartNo)).empty() &&
          outline[static_cast<size_t>(r)].parent == 0 && !stopped)
        walk_->push_back({r, true});
      if (Num(g, r, MainSheet::QuotaNo) < 10000 && Num(g, r + 1, MainSheet::QuotaNo) >= 10000)
        walk_->push_back({r, false});
    }
    return *walk_;
  }

 private:
  bool Holds(const App& app) const {
    const ModPubVar& p = app.pub;
    return app_ == &app && sheetEdits_ == app.MainSheet().Edits() &&
           projectKind_ == p.ProjectKind && projectSubKind_ == p.ProjectSubKind &&
           labourFactor_ == p.LabourFactor && machineFactor_ == p.MachineFactor &&
           std::equal(prices_.begin(), prices_.end(), p.ResourceBasePrice.begin());
  }
  void Reset(const App& app) {
    const ModPubVar& p = app.pub;
    tallies_.clear();
    walk_.reset();
    usages_.reset();
    app_ = &app;
    sheetEdits_ = app.MainSheet().Edits();
    projectKind_ = p.ProjectKind;
    projectSubKind_ = p.ProjectSubKind;
    labourFactor_ = p.LabourFactor;
    machineFactor_ = p.MachineFactor;
    prices_.assign(p.ResourceBasePrice.begin(), p.ResourceBasePrice.end());
  }

  const App* app_ = nullptr;
  unsigned long long sheetEdits_ = 0;
  int projectKind_ = 0, projectSubKind_ = 0;
  double labourFactor_ = 0, machineFactor_ = 0;
  std::vector<double> prices_;
  std::map<int, Tally> tallies_;
  std::optional<std::vector<Step>> walk_;
  std::optional<std::optional<ResourceUsages>> usages_;
};

// The block of quota rows under section row r: quantities by code, the
// section multipliers as the calculation gives them. One table serves every
// block of a walk, and only the codes the last block wrote are cleared: a
// long sheet neither allocates nor clears a table of every code per block.
struct BlockTable {
  std::vector<double> q;
  std::vector<int> written;  // every code not 0 is among them
};

void Clear(BlockTable& t) {
  if (t.q.size() != 10011) {
    t.q.assign(10011, 0.0);
  } else {
    for (const int c : t.written) t.q[static_cast<size_t>(c)] = 0.0;
  }
  t.written.clear();
}

// Section row r's texts as its row of the report shows them.
BlockText TextOf(const ui::Grid& g, int r) {
  return {vb::Trim(g.TextView(r, MainSheet::PartNo)) + vb::Trim(g.TextView(r, MainSheet::ItemNo)) +
              vb::Trim(g.TextView(r, MainSheet::SectionNo)),
          g.TextMatrix(r, MainSheet::Name), g.TextMatrix(r, MainSheet::Unit),
          Num(g, r, MainSheet::Quantity)};
}

// Before the mixes and machine shifts are broken down.
void BlockQuantities(App& app, SectionTallies& tallies, int r, BlockTable& t) {
  const ModPubVar& p = app.pub;
  const ui::Grid& g = app.MainSheet();
  std::vector<double>& q = t.q;
  Clear(t);
  calc::SetRowSectionMultipliers(app, r + 1);
  if (const SectionTallies::Tally* kept = tallies.Find(app, r)) {
    for (const auto& [c, v] : kept->codes) {
      q[static_cast<size_t>(c)] = v;
      t.written.push_back(c);
    }
  } else {
    RowResourceQuantities tally;
    std::vector<int> touched;
    for (int k = r + 1; k < g.Rows() && Num(g, k, MainSheet::QuotaNo) >= 10000; ++k) {
      if (!(Num(g, k, MainSheet::QuotaNo) > 10000) || Num(g, k, MainSheet::Amount) == 0) continue;
      RowTallyInputs in = TallyInputs(app, k);
      in.basePrice = [&p](int c) {
        return c >= 0 && c <= ModPubVar::CodeHi ? p.ResourceBasePrice[c] : 0.0;
      };
      TallyRow(in, tally);
      // A row priced on its equipment price consumes what the costing
      // charges it for, not its quota's resources.
      const calc::InstallKind kind = calc::ReadInstallKind(app, k).kind;
      for (int c : tally.FilledCodes()) {
        if (!ConsumesCode(kind, c)) continue;
        q[static_cast<size_t>(c)] += tally[c];
        touched.push_back(c);
      }
    }
    // Only the codes the block's rows use are looked at, not every code.
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    tallies.Keep(app, r, q, touched);
    t.written = std::move(touched);
  }
}

// The mixes and machine shifts broken down as far as `resource` hides in
// them.
void BreakDownFor(App& app, int resource, BlockTable& t) {
  if (MixesHoldIt(resource)) BreakDownMixes(app, t.q, &t.written);
  if (MachinesConsumeIt(resource)) BreakDownMachines(app, t.q, &t.written);
}

// What every code of the main lists uses, block by block, in one walk: each
// sheet of the report would otherwise walk every block of the project again.
// Codes that hide in the same things share a breakdown.
ResourceUsages AllUsages(App& app, SectionTallies& tallies, const std::vector<int>& codes) {
  ResourceUsages all;
  // By what is broken down: nothing, mixes, machine shifts, both.
  std::vector<int> byKind[4];
  for (const int c : codes) {
    if (!(c > 0 && c < 10000) || all.byCode.contains(c)) continue;
    all.byCode[c];
    byKind[(MixesHoldIt(c) ? 1 : 0) | (MachinesConsumeIt(c) ? 2 : 0)].push_back(c);
  }
  BlockTable raw, broken;
  const ui::Grid& g = app.MainSheet();
  const auto& walk = tallies.Walk(app);
  all.texts.resize(walk.size());
  for (size_t i = 0; i < walk.size(); ++i) {
    if (walk[i].part) continue;
    BlockQuantities(app, tallies, walk[i].row, raw);
    bool used = false;
    for (int kind = 0; kind < 4; ++kind) {
      if (byKind[kind].empty()) continue;
      const BlockTable* t = &raw;
      if (kind != 0) {
        Clear(broken);
        for (const int c : raw.written)
          broken.q[static_cast<size_t>(c)] = raw.q[static_cast<size_t>(c)];
        broken.written = raw.written;
        BreakDownFor(app, byKind[kind].front(), broken);
        t = &broken;
      }
      for (const int c : byKind[kind])
        if (const double usage = t->q[static_cast<size_t>(c)]; usage != 0) {
          all.byCode[c].push_back({i, usage});
          used = true;
        }
    }
    if (used) all.texts[i] = TextOf(g, walk[i].row);
  }
  return all;
}

// The codes of the main lists, as the report lists them.
std::vector<int> ListedCodes(const App& app) {
  std::vector<int> codes;
  for (const std::string* list : {&app.pub.MainMaterialsList, &app.pub.MainMachinesList})
    if (!vb::Trim(*list).empty())
      for (const int c : ListCodes(*list)) codes.push_back(c);
  return codes;
}

// What every code the main lists named when first asked uses, counted at
// once; nullptr when counting them failed (each resource's own walk then
// meets what failed, if it concerns it).
const ResourceUsages* ListedUsages(App& app, SectionTallies& tallies) {
  if (!tallies.Usages()) {
    std::optional<ResourceUsages> all;
    try {
      all = AllUsages(app, tallies, ListedCodes(app));
    } catch (const std::exception&) {
    }
    tallies.KeepUsages(std::move(all));
  }
  const auto& kept = *tallies.Usages();
  return kept ? &*kept : nullptr;
}

// The last section row of the walk; 0 when there is none.
int LastBlock(const std::vector<SectionTallies::Step>& walk) {
  for (auto s = walk.rbegin(); s != walk.rend(); ++s)
    if (!s->part) return s->row;
  return 0;
}

// Rows of the resource's table; part rows carry "8" in their last cell.
Rows ResourceRows(App& app, SectionTallies& tallies, int c) {
  const ui::Grid& g = app.MainSheet();
  Rows rows;
  tallies.Check(app);
  const auto& walk = tallies.Walk(app);
  const ResourceUsages* listed = ListedUsages(app, tallies);
  const std::vector<Usage>* usages = nullptr;
  if (listed)
    if (const auto u = listed->byCode.find(c); u != listed->byCode.end()) usages = &u->second;
  ResourceUsages own;
  if (usages) {
    // The calculation's multipliers as the walk leaves them.
    if (const int last = LastBlock(walk); last > 0) calc::SetRowSectionMultipliers(app, last + 1);
  } else {
    std::vector<Usage>& u = own.byCode[c];
    own.texts.resize(walk.size());
    BlockTable q;
    for (size_t i = 0; i < walk.size(); ++i) {
      if (walk[i].part) continue;
      BlockQuantities(app, tallies, walk[i].row, q);
      BreakDownFor(app, c, q);
      const double usage = c > 0 && c < 10000 ? q.q[static_cast<size_t>(c)] : 0;
      if (usage == 0) continue;
      u.push_back({i, usage});
      own.texts[i] = TextOf(g, walk[i].row);
    }
    usages = &u;
    listed = &own;
  }
  auto block = usages->begin();
  for (size_t i = 0; i < walk.size(); ++i) {
    const int r = walk[i].row;
    if (walk[i].part) {
      rows.push_back({g.TextMatrix(r, MainSheet::PartNo), g.TextMatrix(r, MainSheet::Name), "", "",
                      "", "", "", "8"});
      continue;
    }
    if (block == usages->end() || block->step != i) continue;
    const double usage = (block++)->usage;
    const BlockText& t = listed->texts[i];
    rows.push_back({t.number, t.name, t.unit, vb::CStr(t.quantity),
                    t.quantity != 0 ? vb::CStr(Round3(usage / t.quantity)) : "",
                    vb::CStr(Round2(usage)), "", ""});
  }
  // A part without a section row of its own goes. Marked from the end, each
  // part looking at the nearest row kept after it, then taken out at once.
  std::vector<char> keep(rows.size(), 1);
  bool used = false;
  size_t next = rows.size();
  for (size_t i = rows.size(); i-- > 0;) {
    const auto& row = rows[i];
    if (vb::Val(row[5]) != 0) used = true;
    if (row[7] == "8") {
      const bool nextUsed = next < rows.size() && vb::Val(rows[next][5]) != 0;
      if (!nextUsed && !used) keep[i] = 0;
      used = false;
    }
    if (keep[i]) next = i;
  }
  size_t kept = 0;
  for (size_t i = 0; i < rows.size(); ++i)
    if (keep[i]) {
      if (kept != i) rows[kept] = std::move(rows[i]);
      ++kept;
    }
  rows.resize(kept);
  return rows;
}

bool xd52bg1(frmdywj& w) {
  App& app = w.app();
  return TrapBuilder(w, "在写入数据时出错，请再试试。", "信息提示", [&] {
    const int c = vb::ToIntegerOr<int>(vb::Val(w.Combo9.Text()), 0);
    Rows rows = ResourceRows(app, w.Kept<SectionTallies>(), c);
    double total = 0;
    for (const auto& row : rows) total += vb::Val(row[5]);
    rows.push_back({"", "合计用量", c < 10000 && c >= 0 ? app.pub.ResourceUnit[c] : std::string(),
                    "", "", total != 0 ? vb::CStr(total) : "", "", ""});
    ResetReportTable(w);
    ui::Grid& g = w.VSFlexGrid1.grid;
    SetUpTable(g, {.rows = 20,
                   .cols = 8,
                   .widths = {800, 1900, 700, 900, 900, 1000, 0, 0},
                   .headerHeights = {400}});
    g.SetRowTexts(0, {"项目编号", "项目名称", "单位", "数量", "定额", "用量", "备注"});
    WriteBody(g, 1, rows);
    FixedFormatting(g, 1, 3, 7);
    AlignColumns(g, 1, 1);
    g.SetCols(7);
    const int sheet = ItemSheet(w.Combo9);
    app.pub.ReportPaging[0] = static_cast<int16_t>(sheet);
    w.WritePageCaptions(sheet, app.pub.ReportPaging[1]);
  });
}

bool xd52bg(frmdywj& w) {
  App& app = w.app();
  // Chosen again, the report counts afresh.
  w.Kept<SectionTallies>().Drop();
  return TrapBuild(w, "附表22", [&] {
    w.Combo6.SetText("9");
    w.Combo9.Clear();
    for (const int c : ListedCodes(app))
      w.Combo9.AddItem(vb::Trim(vb::Str(c)) + "、  " +
                       (c <= ModPubVar::CodeHi ? app.pub.ResourceName[c] : std::string()));
    ResetReportTable(w);
    WriteTitle(w, "主要工料机用量分析表", "主要工料机用量分析表");
    const int count = std::max(1, w.Combo9.ListCount());
    app.pub.ReportPaging[1] = static_cast<int16_t>(count);
    const std::string first = w.Combo9.ListCount() > 0 ? w.Combo9.List(0) : "";
    if (w.Combo9.ListCount() > 0 && w.Combo9.Text() != first)
      w.Combo9.SetText(first);
    else
      w.Combo9_Change();
    WriteSheetCount(w, count);
  });
}

bool ylbg521(frmdyyl& v) {
  SheetFrame f{.message = "在预览主要工料机用量分析表时出错，请您检查后再试",
               .title = "出错提示",
               .guard = false,
               .cols = 6,
               .rows = 35,
               .widths = {1000, 4000, 1100, 1200, 1200, 1500}};
  return DrawSheet(v, f, [&](print::PrintDocument& d, const ui::Grid& g) {
    const char* heads[] = {"项目编号", "项  目  名  称", "单位", "数量", "定额", "用量"};
    for (int c = 1; c <= 6; ++c) d.SetCellText(print::CellRange::Cell(1, c), heads[c - 1]);
    d.SetCellAlign(print::CellRange::Row(1), 7);
    CopyRows(d, g, v.SubPageFirstRow, v.SubPageLastRow, 2, Identity(6));
    const int last = g.Rows() - 1;
    if (last >= v.SubPageFirstRow && last <= v.SubPageLastRow)
      d.SetCellFontBold(print::CellRange::Row(last - v.SubPageFirstRow + 2), true);
    const int align[] = {7, 6, 7, 8, 8, 8};
    for (int c = 1; c <= 6; ++c) d.SetCellAlign(print::CellRange::Rect(2, c, 35, c), align[c - 1]);
    d.SetRowHeight(print::CellRange::Row(1), 370);
    d.SetRowHeight(print::CellRange::Rows(2, 35), 375);
  });
}

bool ylbg52(frmdyyl& v) {
  return FirstSubPage(v, "预览主要工料机用量分析表时发生错误", ylbg521);
}

}  // namespace

void RegisterResourceUsage(ReportProcedures& procs) {
  procs.SetBuilder("xd52bg", xd52bg);
  procs.SetBuilder("xd52bg1", xd52bg1);
  procs.SetLayout("ylbg52", ylbg52);
  procs.SetLayout("ylbg521", ylbg521);
}

}  // namespace report::tables

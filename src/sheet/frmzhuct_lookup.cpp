// The quota look-up list beside the quota-number cell: what is typed so far
// picks lines of the row's name file; a chosen quota commits the cell.

#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "quota/library_cache.h"
#include "quota/typed_quota_number.h"

namespace {

constexpr int kListHeight = 2500;

// The name file of a row by its library text; empty when it has none. A
// number typed so far that the cell's commit would look up in the
// supplementary library is looked up there as it is typed, so that the list
// offers what Enter finds.
std::string_view NameFileOf(const std::string& source, int projectKind, double typed = 0) {
  const std::string word = vb::Trim(source);
  if (typed > 110000 && quota::LibraryOfTypedNumber(word, typed) == quota::Library::Supplementary)
    return quota::Info(quota::Library::Supplementary).nameFile;
  if (word == "概算") return "sysdata\\gsjzde\\gsjzmc.dpp";
  if (word == "企业") return "sysdata\\qydesj\\qydemc.dpp";
  if (word == "补充") return "sysdata\\bchde\\bcdemc.dpp";
  if (word == "预算" || projectKind == 1 || projectKind == 3) return "sysdata\\ysjzde\\ysjzmc.dpp";
  return {};
}

// The lines of a name file; none when the file is missing, which is no error.
std::vector<std::string> NameFileLines(App& app, std::string_view file) {
  if (file.empty() || !std::filesystem::exists(app.Libraries().PathOf(file))) return {};
  const quota::IndexedFile* indexed = nullptr;
  const platform::Result r = app.Libraries().Open(file, indexed);
  if (!r) throw vb::RuntimeError(r.message);
  return indexed->Lines();
}

// A number in plain decimal digits, as its leading digits are compared.
std::string PlainDigits(double v) {
  const std::optional<long long> whole = vb::ToInteger<long long>(v);
  if (whole && v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(*whole);
  return vb::CStr(v);
}

bool MultipleOf(double n, double step) {
  return std::fmod(n, step) == 0;
}

}  // namespace

void frmzhuct::VSFlexGrid1_ChangeEdit() {
  auto& p = app.pub;
  ui::Grid& g = VSFlexGrid1.grid;
  if (g.Col() != MainSheet::QuotaNo || p.HideQuotaSearch != 0) return;
  ui::Trap(app.host, "在输入等号或定额数据时出错,请再试试", [&] {
    if (!List5.Visible()) {
      const int tail = g.ColWidth(MainSheet::Amount) > 0 ? g.ColWidth(MainSheet::Amount)
                                                         : g.ColWidth(MainSheet::AdjustNote);
      const int width = g.ColWidth(MainSheet::QuotaNo) + g.ColWidth(MainSheet::Unit) +
                        g.ColWidth(MainSheet::Quantity) + g.ColWidth(MainSheet::FeeCategory) + tail;
      const int left = VSFlexGrid1.Left() + g.CellLeft() + 20;
      // Near the bottom of the sheet the list opens above the cell.
      const int top = kListHeight + g.CellTop() + g.CellHeight() > VSFlexGrid1.Height()
                          ? VSFlexGrid1.Top() + g.CellTop() - kListHeight + 30
                          : VSFlexGrid1.Top() + g.CellTop() + g.CellHeight() + 20;
      List5.Move(left, top, width, kListHeight);
      List5.SetVisible(true);
      LookupRow = g.Row();
      // A choice brings back this number when it is refused.
      const double old = vb::Val(g.TextMatrix(LookupRow, MainSheet::QuotaNo));
      LookupBeforeNumber = old >= 10000 ? old : 0;
    }

    const std::string typed = vb::Left(g.EditText(), 7);
    const std::string wanted = vb::Trim(typed);
    const double v = vb::Val(typed);
    const std::string_view file =
        NameFileOf(g.TextMatrix(g.Row(), MainSheet::QuotaSource), p.ProjectKind, v);
    const std::string vDigits = PlainDigits(v);
    const long k = vb::Len(vDigits);
    auto leading = [&](double n) { return vb::Left(PlainDigits(n), k); };

    if (v == 0 && !wanted.empty()) {
      List5.Clear();
      const long width = vb::Len(typed);
      for (const std::string& line : NameFileLines(app, file)) {
        const double n = vb::Val(line);
        if (n <= 10000 || MultipleOf(n, 1000)) continue;
        const long len = vb::Len(line);
        for (long i = 1; i <= len; ++i) {
          if (vb::Mid(line, i, width) == wanted) {
            List5.AddItem(line);
            break;
          }
        }
      }
    }
    if (v >= 1 && v <= 10) {
      List5.Clear();
      std::string heading;
      for (const std::string& line : NameFileLines(app, file)) {
        const double n = vb::Val(line);
        const bool match = leading(n) == vDigits && n > 10000 && !MultipleOf(n, 10000);
        if (!match && n < 10000) heading = vb::Trim(line);
        if (match && !heading.empty()) {
          // Each heading once, before its first matching quota.
          List5.AddItem(heading);
          heading.clear();
        }
      }
    }
    if (v > 10 && v < 999999) {
      List5.Clear();
      for (const std::string& line : NameFileLines(app, file)) {
        const double n = vb::Val(line);
        const std::string d = leading(n);
        if (d == vDigits && !MultipleOf(n, 1000)) List5.AddItem(line);
        // The file is in ascending order: past the prefix nothing more matches.
        if (vb::Val(d) > v) break;
      }
    }
    if (v >= 10000 && v < 9999999) {
      int found = -1;
      for (int i = 0; i < List5.ListCount(); ++i) {
        if (vb::Val(List5.List(i)) == v) {
          found = i;
          break;
        }
      }
      // Selecting is not choosing: the list's click must not commit now.
      List5Preselecting = true;
      List5.SetListIndex(found);
      List5Preselecting = false;
    }
  });
}

void frmzhuct::List5_Click() {
  if (List5Preselecting || List5.ListIndex() < 0) return;
  auto& p = app.pub;
  ui::Grid& g = VSFlexGrid1.grid;
  ui::Trap(app.host, "在选定定额号时出错，请再试试。", [&] {
    const std::string t = List5.Text();
    if (vb::Val(t) >= 10000) {
      p.CurrentLine = t;
      modpubvar::SplitCatalogueLine(app);
      List5.SetVisible(false);
      EnterQuotaNumber(LookupRow, PlainDigits(vb::Val(p.LineFields[1])), LookupBeforeNumber);
      return;
    }
    // A heading: its quotas replace the list, and typing goes on.
    const std::string_view file =
        NameFileOf(g.TextMatrix(p.CurrentRow, MainSheet::QuotaSource), p.ProjectKind);
    List5.Clear();
    const std::string wanted = vb::Trim(t);
    bool inside = false;
    for (const std::string& line : NameFileLines(app, file)) {
      if (!inside) {
        inside = vb::Trim(line) == wanted;
        continue;
      }
      const double n = vb::Val(line);
      if (n < 10000) break;
      if (!MultipleOf(n, 10000)) List5.AddItem(line);
    }
    if (VSFlexGrid1.CanFocus()) VSFlexGrid1.SetFocus();
    if (!g.Editing()) {
      g.SetRowCol(LookupRow, MainSheet::QuotaNo);
      g.BeginEdit();
    }
  });
}

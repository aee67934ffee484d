#include "items/boq_template.h"

#include <cmath>

#include "common/sheet_text.h"
#include "platform/forms.h"
#include "platform/to_integer.h"
#include "platform/vb.h"

namespace items {

const std::array<const char*, 6> kTemplateChapters = {
    "第一章    建筑工程",         "第二章    机电设备及安装工程", "第三章    金属结构设备及安装工程",
    "第四章    施工临时工程",     "第五章    其他费用",           "第六章    自定义工程"};

long EntryNumber(const std::string& line) {
  const double v = vb::Val(line);
  if (!(std::fabs(v) < 2e9)) return v < 0 ? -2000000000L : 2000000000L;
  return vb::ToIntegerOrFail<long>(std::nearbyint(v));
}

BillEntry SplitBillEntry(const std::string& line) {
  BillEntry e;
  // The entry's texts go into cells.
  const std::u32string s = vb::ToChars(MainSheet::WithoutBars(line));
  std::size_t k = 0;  // the blank after the number
  bool numbered = false;
  std::size_t last = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != U' ') continue;
    if (!numbered) {
      e.number = vb::Trim(vb::FromChars(s.substr(0, i)));
      if (e.number.empty()) continue;
      numbered = true;
      k = i;
    }
    last = i;
  }
  if (!numbered) return BillEntry{};
  if (last > k) {
    e.name = vb::Trim(vb::FromChars(s.substr(k, last - k)));
    e.unit = vb::Trim(vb::FromChars(s.substr(last + 1)));
  }
  if (e.name.empty() && e.unit.empty()) e.name = vb::Trim(vb::FromChars(s.substr(k)));
  return e;
}

int InsuranceCode(const std::string& name) {
  if (name == "按合同条款规定，提供建筑工程一切险") return 8001;
  if (name == "按合同条款规定，提供第三方责任险") return 8002;
  return 0;
}

bool FillTemplateTree(ui::TreeView& tree, const std::vector<std::string>& lines,
                      const std::string& rootText) {
  tree.BeginUpdate();
  tree.Clear();
  tree.Add("zs", rootText, "1", "2");
  std::string chapterKey, sectionKey;
  bool complete = true;
  long counter = 1;
  for (const std::string& line : lines) {
    ++counter;
    if (vb::Trim(line).empty()) continue;
    const long n = EntryNumber(line);
    const std::string key = " " + std::to_string(counter) + "_";
    if (vb::Left(line, 1) == "第") {
      chapterKey = key;
      tree.Add("zs", ui::Relation::Child, key, line, "3", "4");
    } else if (n >= 100) {
      if (chapterKey.empty()) {
        complete = false;
        break;
      }
      sectionKey = key;
      tree.Add(chapterKey, ui::Relation::Child, key, line, "7", "8");
    } else if (n <= 0) {
      if (sectionKey.empty()) {
        complete = false;
        break;
      }
      tree.Add(sectionKey, ui::Relation::Child, "", line, "9", "10");
    }
  }
  tree.EndUpdate();
  return complete;
}

std::vector<std::string> ChapterEntries(const std::vector<std::string>& lines,
                                        const std::string& chapter) {
  std::vector<std::string> out;
  const std::string head = vb::Left(vb::Trim(chapter), 5);
  std::size_t i = 0;
  while (i < lines.size() && vb::Left(vb::Trim(lines[i]), 5) != head) ++i;
  for (++i; i < lines.size(); ++i) {
    const std::string trimmed = vb::Trim(lines[i]);
    if (vb::Left(trimmed, 1) == "第") break;
    if (!trimmed.empty()) out.push_back(lines[i]);
  }
  return out;
}

int ChapterOfRow(const std::string& partNo, const std::string& itemNo,
                 const std::string& sectionNo) {
  static const char* const kParts[] = {"一", "二", "三", "四", "五", "六"};
  int c = 0;
  if (!itemNo.empty()) c = vb::ToIntegerOr<int>(vb::Val(vb::Left(itemNo, 1)), 0);
  if (!sectionNo.empty()) c = vb::ToIntegerOr<int>(vb::Val(vb::Left(sectionNo, 1)), 0);
  const std::string part = vb::Trim(partNo);
  for (int k = 0; k < 6; ++k)
    if (part == kParts[k]) c = k + 1;
  return c >= 1 && c <= 6 ? c : 0;
}

}  // namespace items

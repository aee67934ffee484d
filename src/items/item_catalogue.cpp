#include "items/item_catalogue.h"

#include <cmath>

#include "common/sheet_text.h"
#include "platform/forms.h"
#include "platform/textfile.h"
#include "platform/to_integer.h"
#include "platform/vb.h"

namespace items {
namespace {

constexpr CatalogueInfo kInfo[] = {
    {"sysdata\\dhsjz\\xmjtdzl.dpp", "在加载土地开发整理工程时出错，请再试试。",
     "在加载土地开发整理工程时出错", 82, 86},
    {"sysdata\\dhsjz\\xmjdlfy.dpp", "在加载其他水电工程时出错，请再试试。", "在加载其他水电工程时出错",
     93, 97},
    {"sysdata\\dhsjz\\xmjsbaz.dpp", "在加载设备安装时出错，请再试试。",
     "在加载设备安装时出错,请再试试。", 88, 90},
};

bool IsMultiple(double v, double of) { return std::fmod(v, of) == 0; }

int Group(const std::string& digits, long start, long length) {
  return vb::ToIntegerOr<int>(vb::Val(vb::Mid(digits, start, length)), 0);
}

}  // namespace

const CatalogueInfo& Info(Catalogue c) { return kInfo[static_cast<int>(c)]; }

double AnchorCode(Catalogue c, long rowId) {
  const CatalogueInfo& info = Info(c);
  if (rowId < info.firstPresetRow || rowId > info.lastPresetRow) return 0;
  switch (c) {
    case Catalogue::LandWorks:
      return (rowId - 81) * 1e6;
    case Catalogue::Equipment:
      return (rowId - 87) * 1e6;
    case Catalogue::OtherCosts:
      return (rowId + 8) * 1e4;
  }
  return 0;
}

platform::Result ParseItemCatalogue(const std::vector<std::string>& lines,
                                    std::vector<CatalogueEntry>& out) {
  out.clear();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const long number = static_cast<long>(i + 1);
    if (vb::Trim(line).empty()) continue;
    if (vb::Len(line) < 8) return platform::Result::Fail("", {}, number);
    CatalogueEntry e;
    e.line = number;
    e.code = vb::Val(line);
    // A code no Double holds has no digits to group: the line is damaged.
    if (!std::isfinite(e.code)) return platform::Result::Fail("", {}, number);
    e.digits = vb::CStr(e.code);
    e.g1 = Group(e.digits, 1, 1);
    e.g2 = Group(e.digits, 2, 2);
    e.g3 = Group(e.digits, 4, 2);
    e.g4 = Group(e.digits, 6, 2);
    e.text = MainSheet::WithoutBars(vb::Mid(line, 9));  // it goes into cells
    e.level = IsMultiple(e.code, 1e6) ? 1 : e.g3 == 0 ? 2 : e.g4 == 0 ? 3 : 4;
    out.push_back(std::move(e));
  }
  return platform::Result::Ok();
}

platform::Result ReadItemCatalogue(const std::filesystem::path& path,
                                   std::vector<CatalogueEntry>& out) {
  std::vector<std::string> lines;
  platform::Result r = textfile::ReadFile(path, lines);
  if (!r) return r;
  r = ParseItemCatalogue(lines, out);
  r.path = path.string();
  return r;
}

long KeyNumber(const CatalogueEntry& e) {
  switch (e.level) {
    case 1:
      return e.g1;
    case 2:
      return 30L * e.g1 + e.g2;
    case 3:
      return 30L * e.g1 + 100L * e.g2 + e.g3;
    default:
      return 0;
  }
}

long ParentKeyNumber(const CatalogueEntry& e) {
  CatalogueEntry parent = e;
  if (e.level <= 1) return 0;
  parent.level = e.level - 1;
  return KeyNumber(parent);
}

std::string NodeText(const CatalogueEntry& e, NodeStyle style) {
  if (style == NodeStyle::Picker) return vb::Str(e.code) + " " + e.text;
  return e.digits + "," + e.text;
}

bool FillCatalogueTree(ui::TreeView& tree, const std::vector<CatalogueEntry>& entries,
                       NodeStyle style) {
  tree.BeginUpdate();
  tree.Clear();
  bool complete = true;
  for (const CatalogueEntry& e : entries) {
    const std::string key = e.level <= 3 ? KeyText(KeyNumber(e)) : std::string();
    const std::string parent = e.level > 1 ? KeyText(ParentKeyNumber(e)) : std::string();
    if ((!key.empty() && tree.FindNode(key)) || (!parent.empty() && !tree.FindNode(parent))) {
      complete = false;
      break;
    }
    std::string image, selected;
    if (style == NodeStyle::Tool) {
      image = std::to_string(2 * e.level - 1);
      selected = std::to_string(2 * e.level);
    }
    if (parent.empty())
      tree.Add(key, NodeText(e, style), image, selected);
    else
      tree.Add(parent, ui::Relation::Child, key, NodeText(e, style), image, selected);
  }
  tree.EndUpdate();
  return complete;
}

CodeGroups GroupsOf(const std::string& codeText) {
  return {Group(codeText, 2, 2), Group(codeText, 4, 2), Group(codeText, 6, 2)};
}

std::string ChineseNumeral(int n) {
  static const char* const kNumerals[] = {"一", "二",   "三",   "四",   "五",
                                          "六", "七",   "八",   "九",   "十",
                                          "十一", "十二", "十三", "十四", "十五"};
  return n >= 1 && n <= 15 ? kNumerals[n - 1] : "";
}

}  // namespace items

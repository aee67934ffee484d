#include "common/project_tree.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"

namespace shell {

namespace {

bool Filled(const ui::Grid& g, int r, int c) {
  return !g.TextView(r, c).empty();
}

bool IsQuota(const ui::Grid& g, int r) {
  return vb::Val(g.TextView(r, MainSheet::QuotaNo)) >= 10000;
}

// The class the parent rules see: a row with a small number in column 4 and
// no level is none of theirs (`placed` false).
TreeRowClass RuleClass(const ui::Grid& g, int r, bool& placed) {
  placed = true;
  const TreeRowClass cls = ClassOfTreeRow(g, r);
  if (cls == TreeRowClass::Text && Filled(g, r, MainSheet::QuotaNo)) placed = false;
  return cls;
}

}  // namespace

TreeRowClass ClassOfTreeRow(const ui::Grid& g, int r) {
  if (IsQuota(g, r)) return TreeRowClass::Quota;
  if (Filled(g, r, MainSheet::SectionNo)) return TreeRowClass::Level3;
  if (Filled(g, r, MainSheet::ItemNo)) return TreeRowClass::Level2;
  if (Filled(g, r, MainSheet::PartNo)) return TreeRowClass::Level1;
  return TreeRowClass::Text;
}

std::string TreeNodeKey(const ui::Grid& g, int r) {
  return vb::CStr(vb::Val(g.TextView(r, MainSheet::RowId))) + "_";
}

std::string TreeNumber(const std::string& cell) {
  return vb::CStr(vb::Val(cell));
}

std::string TreeNodeText(const ui::Grid& g, int r, bool allData) {
  const std::string name = vb::Trim(g.TextMatrix(r, MainSheet::Name));
  const TreeRowClass cls = ClassOfTreeRow(g, r);
  std::string text;
  switch (cls) {
    case TreeRowClass::Text:
      text = name;
      break;
    case TreeRowClass::Quota:
      text = TreeNumber(g.TextMatrix(r, MainSheet::QuotaNo)) + " " + name;
      break;
    default: {
      const int col = cls == TreeRowClass::Level1   ? MainSheet::PartNo
                      : cls == TreeRowClass::Level2 ? MainSheet::ItemNo
                                                    : MainSheet::SectionNo;
      text = g.TextMatrix(r, col) + " " + name;
    }
  }
  if (!allData) return text;
  text += " [数量:" + TreeNumber(g.TextMatrix(r, MainSheet::Quantity)) +
          g.TextMatrix(r, MainSheet::Unit) + "]";
  if (cls == TreeRowClass::Quota)
    text += " [费率:" + g.TextMatrix(r, MainSheet::FeeCategory) +
            "] [定额调整:" + g.TextMatrix(r, MainSheet::AdjustNote) + "]";
  return text;
}

std::pair<std::string, std::string> TreeNodePictures(TreeRowClass cls, bool bill) {
  switch (cls) {
    case TreeRowClass::Level1:
      return {"5", "6"};
    case TreeRowClass::Level2:
      return bill ? std::pair{"9", "10"} : std::pair{"7", "8"};
    case TreeRowClass::Level3:
      return bill ? std::pair{"11", "12"} : std::pair{"9", "10"};
    case TreeRowClass::Quota:
      return {"13", "14"};
    default:
      return {"3", "4"};
  }
}

std::vector<std::string> ComputeTreeParents(const ui::Grid& g, int projectKind, int projectSubKind,
                                            const std::function<void(int)>& beforeRow) {
  const int rows = g.Rows();
  std::vector<std::string> parent(static_cast<size_t>(std::max(rows, 1)));
  const bool bill = projectKind == 3;
  // The free table's first row tells its top level.
  const bool freeTable = projectSubKind == 88 && rows > 1;
  const bool e0 = freeTable && !Filled(g, 1, 0), e1 = freeTable && !Filled(g, 1, 1),
             e2 = freeTable && !Filled(g, 1, 2);
  using C = TreeRowClass;
  // The nearest placed row above of each class, with its key once asked
  // for: a parent is the nearest row of the classes a row accepts, so one
  // pass down the sheet finds every parent, however many rows a level holds.
  struct Last {
    int row = 0;
    std::string key;
  };
  Last last[5];  // by TreeRowClass
  const auto keyOf = [&](Last& l) -> const std::string& {
    if (l.key.empty()) l.key = TreeNodeKey(g, l.row);
    return l.key;
  };
  const auto nearest = [&](std::initializer_list<C> accepted, std::string& cell) {
    Last* best = nullptr;
    for (C c : accepted) {
      Last& l = last[static_cast<int>(c)];
      if (l.row > 0 && (!best || l.row > best->row)) best = &l;
    }
    if (best) cell = keyOf(*best);
  };
  std::string heading;
  bool previousQuota = false;
  for (int i = 1; i < rows; ++i) {
    if (beforeRow) beforeRow(i);
    std::string& cell = parent[static_cast<size_t>(i)];
    bool placed = true;
    const C cls = RuleClass(g, i, placed);
    const bool quota = cls == C::Quota;
    if (freeTable &&
        ((e0 && cls == C::Level2) || (e0 && e1 && cls == C::Level3) || (e0 && e1 && e2 && quota)))
      cell = kTreeRootKey;
    if (!placed) {
      cell = kTreeRootKey;
      previousQuota = false;
      continue;
    }
    switch (cls) {
      case C::Text:
        cell = kTreeRootKey;
        heading = TreeNodeKey(g, i);
        break;
      case C::Level1:
        if (bill)
          cell = kTreeRootKey;
        else if (!heading.empty())
          cell = heading;
        break;
      case C::Level2:
        nearest({C::Level1, C::Text}, cell);
        break;
      case C::Level3:
        nearest({C::Level2, C::Level1, C::Text}, cell);
        break;
      case C::Quota:
        if (previousQuota)
          cell = parent[static_cast<size_t>(i - 1)];
        else
          nearest({C::Text, C::Level1, C::Level2, C::Level3}, cell);
        break;
    }
    if (cell.empty()) cell = kTreeRootKey;
    last[static_cast<int>(cls)] = {i, {}};
    previousQuota = quota;
  }
  return parent;
}

}  // namespace shell

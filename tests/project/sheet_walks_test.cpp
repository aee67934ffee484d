// The sheet's walks that reports ask row after row: what they keep must
// follow every way the sheet can change, and answer as the plain walk does.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"
#include "project/sheet_walks.h"

namespace {

bool HasSection(const ui::Grid& g, int r) {
  return !g.TextView(r, MainSheet::SectionNo).empty();
}

std::string QuotaAndName(const ui::Grid& g, int r) {
  return g.TextMatrix(r, MainSheet::QuotaNo) + "|" + g.TextMatrix(r, MainSheet::Name);
}

// The walks as a report would write them, row by row from scratch.
int NearestSection(const ui::Grid& g, int row) {
  for (int r = std::min(row, g.Rows() - 1); r >= 1; --r)
    if (HasSection(g, r)) return r;
  return 0;
}
int FirstWithId(const ui::Grid& g, double id) {
  for (int r = 1; r < g.Rows(); ++r)
    if (std::stod("0" + g.TextMatrix(r, MainSheet::RowId)) == id) return r;
  return 0;
}
std::vector<int> RowsWithKey(const ui::Grid& g, const std::string& key) {
  std::vector<int> rows;
  for (int r = 1; r < g.Rows(); ++r)
    if (QuotaAndName(g, r) == key) rows.push_back(r);
  return rows;
}

// 40 rows: a section row every seventh, quota rows with repeated numbers.
void Fill(ui::Grid& g) {
  g.SetCols(MainSheet::ColumnCount);
  g.SetRows(41);
  for (int r = 1; r <= 40; ++r) {
    g.SetTextMatrix(r, MainSheet::RowId, std::to_string(100 + r));
    if (r % 7 == 1) {
      g.SetTextMatrix(r, MainSheet::SectionNo, "(" + std::to_string(r) + ")");
    } else {
      g.SetTextMatrix(r, MainSheet::QuotaNo, std::to_string(10001 + r % 3));
      g.SetTextMatrix(r, MainSheet::Name, "挖土方");
    }
  }
}

void ExpectAsThePlainWalks(App& app, const std::string& after) {
  SCOPED_TRACE(after);
  const ui::Grid& g = app.MainSheet();
  calc::SheetWalks& walks = app.Walks();
  for (int r = 0; r <= g.Rows() + 1; ++r)
    ASSERT_EQ(walks.NearestAtOrAbove(HasSection, r), NearestSection(g, r)) << "row " << r;
  for (int id = 99; id <= 150; ++id) ASSERT_EQ(walks.RowOfId(id), FirstWithId(g, id)) << id;
  // First rows asked for from the top down, each read only as far as it
  // needs, and every row of a key asked for between them.
  const std::pair<const char*, bool> asked[] = {{"10001|挖土方", false}, {"10003|挖土方", false},
                                                {"10001|挖土方", true},  {"10002|挖土方", false},
                                                {"10002|填土方", false}, {"|", true}};
  for (const auto& [key, every] : asked) {
    const std::vector<int> plain = RowsWithKey(g, key);
    if (every) {
      ASSERT_EQ(walks.RowsWith(QuotaAndName, key), plain) << key;
    }
    ASSERT_EQ(walks.FirstRowWith(QuotaAndName, key), plain.empty() ? 0 : plain.front()) << key;
  }
  for (const char* key : {"10001|挖土方", "10002|挖土方", "10003|挖土方", "10002|填土方", "|"}) {
    ASSERT_EQ(walks.RowsWith(QuotaAndName, key), RowsWithKey(g, key)) << key;
    ASSERT_EQ(walks.FirstRowWith(QuotaAndName, key), RowsWithKey(g, key).empty()
                                                         ? 0
                                                         : RowsWithKey(g, key).front())
        << key;
  }
}

TEST(SheetWalks, AnswerAsThePlainWalksAfterEveryKindOfChange) {
  using Change = std::function<void(ui::Grid&)>;
  const std::pair<const char*, Change> changes[] = {
      {"a section number typed", [](ui::Grid& g) { g.SetTextMatrix(12, MainSheet::SectionNo, "x"); }},
      {"a section number cleared", [](ui::Grid& g) { g.SetTextMatrix(15, MainSheet::SectionNo, ""); }},
      {"a quota renamed", [](ui::Grid& g) { g.SetTextMatrix(10, MainSheet::Name, "填土方"); }},
      {"an identifier changed", [](ui::Grid& g) { g.SetTextMatrix(30, MainSheet::RowId, "120"); }},
      {"a row inserted", [](ui::Grid& g) { g.AddItem("\t\t(新)", 5); }},
      {"a row removed", [](ui::Grid& g) { g.RemoveItem(8); }},
      {"a row moved up", [](ui::Grid& g) { g.RowPosition(22, 3); }},
      {"a row moved down", [](ui::Grid& g) { g.RowPosition(2, 37); }},
      {"rows cut off", [](ui::Grid& g) { g.SetRows(20); }},
      {"rows added", [](ui::Grid& g) {
         g.SetRows(45);
         g.SetTextMatrix(44, MainSheet::SectionNo, "(9)");
       }},
      {"a row written whole", [](ui::Grid& g) {
         g.SetRowTexts(
             16, std::vector<std::string>{"", "", "(7)", "", "10003", "", "", "", "", "116"});
       }},
      {"cells of a row written together", [](ui::Grid& g) {
         g.SetRowCells(29, {{MainSheet::SectionNo, "(8)"}, {MainSheet::QuotaNo, ""}});
       }},
      {"texts cleared", [](ui::Grid& g) { g.ClearTexts(ui::ClearArea::Scrollable); }},
      {"the columns cut and restored", [](ui::Grid& g) {
         g.SetCols(3);
         g.SetCols(MainSheet::ColumnCount);
       }},
  };
  for (const auto& [what, change] : changes) {
    ui::ScriptedHost host;
    App app(host);
    Fill(app.MainSheet());
    ExpectAsThePlainWalks(app, "the sheet as filled");
    change(app.MainSheet());
    ExpectAsThePlainWalks(app, what);
  }
}

}  // namespace

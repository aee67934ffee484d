#pragma once
// Budgets shaped as cost engineers' projects are, for the benchmarks: the
// example budget's preset rows, prices and settings, and a body of many
// levels. Its first 项 holds more than a thousand 目, most with their quota
// rows right under them, some split into 节; the other 项 hold fewer, larger
// 目 of several 节. A 节 has 3 to 30 quota rows; some 目 and 节 carry a
// section multiplier, and a text row now and then heads the rows below it.
// The quota rows are the example's own (so every resource has its price),
// with their quantities varied. Everything is deterministic.
// The other shape people make: one 目 holding every quota row of the work.
// Bills likewise, from the example bill: chapter 一 holds the items, of 3 to
// 30 quota rows each, or one item holds them all.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"
#include "platform/settings.h"
#include "program_home.h"
#include "project/project_file.h"
#include "project/resource_catalogue.h"
#include "quota/library_cache.h"

namespace realistic {

// 目 of the first 项, whatever the size.
inline constexpr int kItemsOfFirstPart = 1050;

// Many small sections, or one section holding every quota row.
enum class Shape { ManySections, OneSection };

struct Template {
  std::vector<std::vector<std::string>> head;    // the part heading row
  std::vector<std::vector<std::string>> parts;   // the 项 rows, in order
  std::vector<std::vector<std::string>> quotas;  // quota rows to cycle through
  std::vector<std::vector<std::string>> tail;    // the preset rows after the body
};

inline std::vector<std::string> RowTexts(const ui::Grid& g, int r) {
  std::vector<std::string> row;
  for (int c = 0; c < g.Cols(); ++c) row.push_back(g.TextMatrix(r, c));
  return row;
}

// Reads the example budget into `app` and takes its rows apart.
inline Template ReadTemplate(App& app, const std::filesystem::path& example) {
  const projectfile::ReadResult read = projectfile::Read(app, example, {});
  if (!read.ok()) throw std::runtime_error("cannot read the example budget: " + read.message);
  const ui::Grid& g = app.MainSheet();
  Template t;
  bool inTail = false;
  for (int r = 1; r < g.Rows(); ++r) {
    const long id = std::stol("0" + g.TextMatrix(r, MainSheet::RowId));
    if (id == 6) inTail = true;  // 第一至四项合计: the part's end
    if (inTail) {
      t.tail.push_back(RowTexts(g, r));
    } else if (id == 1) {
      t.head.push_back(RowTexts(g, r));
    } else if (id >= 82 && id <= 85) {
      t.parts.push_back(RowTexts(g, r));
    } else if (MainSheet::IsQuotaRow(g, r)) {
      t.quotas.push_back(RowTexts(g, r));
    }
  }
  if (t.head.empty() || t.parts.size() != 4 || t.quotas.empty() || t.tail.empty())
    throw std::runtime_error("the example budget has another shape");
  return t;
}

// Deterministic numbers (a linear congruential generator).
class Dice {
 public:
  int Between(int low, int high) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return low + static_cast<int>((state_ >> 33) % static_cast<unsigned>(high - low + 1));
  }

 private:
  unsigned long long state_ = 20240531;
};

class Builder {
 public:
  Builder(ui::Grid& g, const Template& t) : g_(g), t_(t) {}

  void Row(std::vector<std::string> texts) {
    texts.resize(MainSheet::ColumnCount);
    rows_.push_back(std::move(texts));
  }
  // A copy of `texts` (a level row of the example) with its number.
  void Level(std::vector<std::string> texts, int col, const std::string& number) {
    texts.resize(MainSheet::ColumnCount);
    texts[static_cast<size_t>(col)] = number;
    texts[MainSheet::RowId] = std::to_string(nextId_++);
    Row(std::move(texts));
  }
  void Level(int col, const std::string& number, const std::string& name,
             const std::string& multiplier) {
    std::vector<std::string> row(MainSheet::ColumnCount);
    row[static_cast<size_t>(col)] = number;
    row[MainSheet::Name] = name;
    row[MainSheet::QuotaQuantity] = multiplier;
    row[MainSheet::RowId] = std::to_string(nextId_++);
    Row(std::move(row));
  }
  void Text(const std::string& name) {
    std::vector<std::string> row(MainSheet::ColumnCount);
    row[MainSheet::Name] = name;
    row[MainSheet::RowId] = std::to_string(nextId_++);
    Row(std::move(row));
  }
  void Quotas(int n) {
    for (int k = 0; k < n; ++k, ++quota_) {
      std::vector<std::string> row = t_.quotas[static_cast<size_t>(quota_) % t_.quotas.size()];
      row[MainSheet::Quantity] =
          std::to_string(10 + quota_ % 977) + "." + std::to_string(quota_ % 10);
      row[MainSheet::RowId] = std::to_string(nextId_++);
      Row(std::move(row));
    }
  }
  int QuotasWritten() const { return quota_; }

  void Finish() {
    if (static_cast<int>(rows_.size()) + 1 > projectfile::kMostSheetRows)
      throw std::runtime_error("the budget has more rows than a sheet holds");
    g_.SetCols(MainSheet::ColumnCount);
    g_.SetRows(static_cast<int>(rows_.size()) + 1);
    for (int r = 1; r < g_.Rows(); ++r) {
      std::vector<std::string>& row = rows_[static_cast<size_t>(r - 1)];
      row[MainSheet::SerialNo] = std::to_string(r);
      g_.SetRowTexts(r, row);
    }
  }

 private:
  ui::Grid& g_;
  const Template& t_;
  std::vector<std::vector<std::string>> rows_;
  int nextId_ = 98;  // the first identifier of a user row
  int quota_ = 0;
};

inline std::string Multiplier(int n) {
  if (n % 7 == 3) return "3322,1.05,1,1.05";
  if (n % 11 == 5) return "1.1";
  return {};
}

// Fills the sheet of `app` (which holds the example budget) with about
// `quotaRows` quota rows.
inline void Fill(App& app, const Template& t, int quotaRows, Shape shape = Shape::ManySections) {
  Builder b(app.MainSheet(), t);
  Dice dice;
  for (const auto& row : t.head) b.Row(row);
  if (shape == Shape::OneSection) {
    b.Row(t.parts[0]);
    b.Level(MainSheet::ItemNo, "1", "土地平整工程", "");
    b.Quotas(quotaRows);
    for (size_t part = 1; part < t.parts.size(); ++part) b.Row(t.parts[part]);
    for (const auto& row : t.tail) b.Row(row);
    b.Finish();
    return;
  }
  int items = 0, sections = 0;
  // Part one: more than half of the quota rows in over a thousand small 目.
  b.Row(t.parts[0]);
  const int firstPart = quotaRows * 55 / 100;
  for (int i = 0; i < kItemsOfFirstPart; ++i) {
    if (i % 150 == 75) b.Text("注：以下各目按设计图纸工程量计列");
    b.Level(MainSheet::ItemNo, std::to_string(i + 1), "田块" + std::to_string(i + 1) + "土地平整",
            Multiplier(++items));
    const int share = (firstPart - b.QuotasWritten()) / (kItemsOfFirstPart - i);
    if (i % 5 == 0 && share >= 6) {
      // Split into 节 of 3 to 30 rows.
      for (int left = share, k = 1; left > 0; ++k) {
        const int n = std::min(left, std::max(3, dice.Between(3, 30)));
        b.Level(MainSheet::SectionNo, "(" + std::to_string(k) + ")", "土方工程",
                Multiplier(++sections));
        b.Quotas(n);
        left -= n;
      }
    } else {
      b.Quotas(std::max(1, share));
    }
  }
  // Parts two to four: the rest in larger 目 of several 节.
  const char* names[] = {"农田水利工程", "田间道路工程", "农田防护与生态环境保持工程"};
  for (int part = 1; part < 4; ++part) {
    b.Row(t.parts[static_cast<size_t>(part)]);
    const int target = firstPart + (quotaRows - firstPart) * part / 3;
    for (int i = 0; b.QuotasWritten() < target; ++i) {
      b.Level(MainSheet::ItemNo, std::to_string(i + 1), names[part - 1], Multiplier(++items));
      const int sectionsHere = dice.Between(2, 6);
      for (int k = 1; k <= sectionsHere && b.QuotasWritten() < target; ++k) {
        b.Level(MainSheet::SectionNo, "(" + std::to_string(k) + ")", "渠系建筑物",
                Multiplier(++sections));
        b.Quotas(std::min(target - b.QuotasWritten(), dice.Between(3, 30)));
      }
    }
  }
  for (const auto& row : t.tail) b.Row(row);
  b.Finish();
}

inline const char* ShapeSuffix(Shape shape) {
  return shape == Shape::OneSection ? "-一节" : "";
}

// The budget file with about `quotaRows` quota rows, written into `folder`
// with the program's own writer from the example budget `example`.
inline std::filesystem::path Write(const std::filesystem::path& example,
                                   const std::filesystem::path& folder, int quotaRows,
                                   Shape shape = Shape::ManySections) {
  ui::ScriptedHost host;
  App app(host);
  ApplyStartupDefaults(app.pub);
  ResetProjectVariables(app.pub);
  const Template t = ReadTemplate(app, example);
  Fill(app, t, quotaRows, shape);
  const std::filesystem::path path =
      folder / ("实际预算" + std::to_string(quotaRows) + ShapeSuffix(shape) + ".qel");
  if (!projectfile::Write(app, path)) throw std::runtime_error("cannot write the budget");
  return path;
}

// The example bill taken apart: its first chapter row, the item rows and
// quota rows under it, and every row from the second chapter on.
struct BillTemplate {
  std::vector<std::string> chapter;
  std::vector<std::vector<std::string>> items, quotas, tail;
};

inline BillTemplate ReadBillTemplate(App& app, const std::filesystem::path& example) {
  const projectfile::ReadResult read = projectfile::Read(app, example, {});
  if (!read.ok()) throw std::runtime_error("cannot read the example bill: " + read.message);
  const ui::Grid& g = app.MainSheet();
  BillTemplate t;
  int chapters = 0;
  for (int r = 1; r < g.Rows(); ++r) {
    if (!g.TextView(r, MainSheet::PartNo).empty()) ++chapters;
    if (chapters == 1 && t.chapter.empty()) {
      t.chapter = RowTexts(g, r);
    } else if (chapters == 1 && !g.TextView(r, MainSheet::ItemNo).empty()) {
      t.items.push_back(RowTexts(g, r));
    } else if (chapters == 1 && MainSheet::IsQuotaRow(g, r)) {
      t.quotas.push_back(RowTexts(g, r));
    } else if (chapters > 1) {
      t.tail.push_back(RowTexts(g, r));
    }
  }
  if (t.chapter.empty() || t.items.empty() || t.quotas.empty() || t.tail.empty())
    throw std::runtime_error("the example bill has another shape");
  return t;
}

// The bill file with about `quotaRows` quota rows in chapter 一, written
// into `folder` from the example bill `example`.
inline std::filesystem::path WriteBill(const std::filesystem::path& example,
                                       const std::filesystem::path& folder, int quotaRows,
                                       Shape shape = Shape::ManySections) {
  ui::ScriptedHost host;
  App app(host);
  ApplyStartupDefaults(app.pub);
  ResetProjectVariables(app.pub);
  const BillTemplate bill = ReadBillTemplate(app, example);
  const Template t{{}, {}, bill.quotas, {}};
  Builder b(app.MainSheet(), t);
  Dice dice;
  b.Row(bill.chapter);
  for (int i = 0; b.QuotasWritten() < quotaRows; ++i) {
    b.Level(bill.items[static_cast<size_t>(i) % bill.items.size()], MainSheet::ItemNo,
            std::to_string(i + 1) + ".");
    b.Quotas(shape == Shape::OneSection
                 ? quotaRows
                 : std::min(quotaRows - b.QuotasWritten(), dice.Between(3, 30)));
  }
  for (const auto& row : bill.tail) b.Row(row);
  b.Finish();
  const std::filesystem::path path =
      folder / ("实际清单" + std::to_string(quotaRows) + ShapeSuffix(shape) + ".qel");
  if (!projectfile::Write(app, path)) throw std::runtime_error("cannot write the bill");
  return path;
}

// Opens the project file `path` in `app` as the open command does and
// calculates it (F5); with `catalogue` the resource catalogue is loaded
// first, as the program does at start. `home` is the program folder.
inline void OpenAndCalculate(App& app, ui::ScriptedHost& host, const std::filesystem::path& home,
                             const std::filesystem::path& settings,
                             const std::filesystem::path& path, bool catalogue = false) {
  app.Libraries().SetFolder(home);
  ApplyStartupDefaults(app.pub);
  ResetProjectVariables(app.pub);
  if (catalogue) Drglj(app);
  frmzhuct& main = app.Frmzhuct();
  main.Settings = platform::SettingsStore(settings);
  host.QueueOpenFile(path.string());
  main.Subdkwj();
  main.gcjs.UserClick();
}

// The budget of about `quotaRows` quota rows, written under `folder` from
// the example of a program folder copied there, opened in `app` as the open
// command does and calculated (F5); with `catalogue` the resource
// catalogue is loaded first, as the program does at start.
inline void OpenCalculated(App& app, ui::ScriptedHost& host, const std::filesystem::path& folder,
                           int quotaRows, bool catalogue = false) {
  const std::filesystem::path home = ProgramHomeCopy(folder / "home");
  const std::filesystem::path path = Write(home / "示例文件夹" / "示例预算.qel", folder, quotaRows);
  OpenAndCalculate(app, host, home, folder / "settings", path, catalogue);
}

}  // namespace realistic

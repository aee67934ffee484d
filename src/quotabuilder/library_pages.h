#pragma once
// dorvek's quota and combination pages against their library files: the
// grids filled from the files' lines, and the lines that 保存 writes from
// the grids. A grid has the page's columns (序号, 代号, …).

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "common/composition_text.h"

namespace ui {
class Grid;
}

namespace quotabuilder {

struct Modgzfj;

// A cell as one line of a library file (line breaks as blanks, trimmed),
// and its number.
std::string CellLineText(const ui::Grid& g, int r, int c);
double CellValue(const ui::Grid& g, int r, int c);
// The text before the first comma ("," or "，") of a line, and what stands
// behind it.
std::pair<std::string, std::string> AtFirstComma(const std::string& line);

// The quota page from the quota names file: a row a line (序号, 代号, 名称,
// 数量, 单位) from row 1. Splitting a line uses the shared line fields. A
// line with a number no Double holds is damaged: vb::RuntimeError, and the
// page stays as it was.
void FillQuotaNames(Modgzfj& m, ui::Grid& g, const std::vector<std::string>& names);
// Each data line goes into 定额数据 of the row whose code has the line's
// number; each note into 定额说明 of the row of its exact code.
void AttachQuotaData(ui::Grid& g, const std::vector<std::string>& data);
void AttachQuotaNotes(ui::Grid& g, const std::vector<std::string>& notes);
// Whether 保存 writes a row of this code as a quota (with its quantity and
// unit) rather than as a heading.
bool SavedAsQuota(double code);
// The quota names, notes and data files as 保存 writes them.
std::array<std::vector<std::string>, 3> QuotaPageFiles(const ui::Grid& g);
// The data 保存 writes for a quota row: 修改数据, else 定额数据; the column it
// comes from goes to `col`.
std::string QuotaDataText(const ui::Grid& g, int r, int* col = nullptr);

// A cell whose composition qelmo could not read.
struct UnreadableCell {
  int row = 0;  // 0: none
  int col = 0;
  composition::Fault fault;
};
// The first quota row whose data as 保存 writes it does not read.
UnreadableCell FirstUnreadableQuota(const Modgzfj& m, const ui::Grid& g);
// The first enterprise machine, as 保存 writes it, whose 机械数据 does not read.
UnreadableCell FirstUnreadableMachine(const Modgzfj& m, const ui::Grid& g);

// The combination page from the combined quota file: a row a line (序号,
// 代号, the three quotas combined), then the names of the quota names file.
// A damaged line as for the quota page.
void FillCombinations(Modgzfj& m, ui::Grid& g, const std::vector<std::string>& combinations);
void AttachCombinationNames(ui::Grid& g, const std::vector<std::string>& names);
// The combined quota file as 保存 writes it.
std::vector<std::string> CombinationPageLines(const ui::Grid& g);

}  // namespace quotabuilder

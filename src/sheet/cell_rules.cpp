#include "sheet/cell_rules.h"

#include <string>

#include "common/mainsheet.h"
#include "platform/grid.h"
#include "project/protected_rows.h"

namespace sheet {

bool CellEditable(const ui::Grid& g, int r, int c, int kind, int subKind) {
  namespace S = MainSheet;
  if (c == S::QuotaSource || c == S::QuotaQuantity || c == S::AdjustNote || c == S::QuantityFormula)
    return false;
  const bool level[3] = {!g.TextMatrix(r, S::PartNo).empty(), !g.TextMatrix(r, S::ItemNo).empty(),
                         !g.TextMatrix(r, S::SectionNo).empty()};
  for (int own = 0; own < 3; ++own)
    if (level[own] && c <= S::SectionNo && c != own) return false;
  const bool quota = S::IsQuotaRow(g, r);
  if (c == S::FeeCategory && !quota) return false;
  if (quota && c <= S::SectionNo) return false;
  const long id = preset::RowIdValue(g.TextMatrix(r, S::RowId));
  return !(c <= S::Name && preset::IsProtected(preset::RowCommand::EditTexts, kind, subKind, id));
}

bool CommandMayWrite(const ui::Grid& g, int r, int c, int kind, int subKind) {
  if (r < g.FixedRows() || r >= g.Rows() || c < 0 || c >= g.Cols()) return false;
  if (g.ColWidth(c) <= 0) return false;
  return CellEditable(g, r, c, kind, subKind);
}

}  // namespace sheet

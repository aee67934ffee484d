#include "common/mainsheet.h"

#include "platform/grid.h"
#include "platform/vb.h"

namespace MainSheet {

bool IsQuotaRow(const ui::Grid& sheet, int row) {
  return vb::Val(sheet.TextView(row, QuotaNo)) >= 10000;
}

}  // namespace MainSheet

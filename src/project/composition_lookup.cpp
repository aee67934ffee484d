#include "project/composition_lookup.h"

#include <filesystem>
#include <optional>
#include <string>

#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "quota/library_cache.h"
#include "quota/quota_library.h"

void Subdb1G(App& app) {
  ui::Grid& sheet = app.MainSheet();
  const int row = app.pub.CurrentRow;
  if (row < 0 || row >= sheet.Rows()) return;
  const std::string adjust = vb::Trim(sheet.TextMatrix(row, MainSheet::AdjustState));
  if (adjust == "DJ" || vb::Val(adjust) != 0) return;
  if (!vb::Trim(sheet.TextMatrix(row, MainSheet::QuotaData)).empty()) return;
  const double number = vb::Val(sheet.TextMatrix(row, MainSheet::QuotaNo));
  if (number < 10000) return;  // not a quota row
  const std::string& source = sheet.TextMatrix(row, MainSheet::QuotaSource);
  if (vb::Trim(source).empty()) return;

  const auto library = quota::LibraryOfSource(source);
  if (!library) {
    app.host.MsgBox("没有本定额库" + source + "，请检查定额库" + vb::Str(sheet.Row()),
                    ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
    return;
  }
  const std::filesystem::path path = app.Libraries().PathOf(quota::Info(*library).dataFile);
  if (!std::filesystem::exists(path)) {
    app.host.MsgBox(textfile::MissingFileMessage(path.string()), ui::MsgButtons::OK,
                    ui::MsgIcon::Exclamation, "问题提示");
    return;
  }
  std::optional<std::string> line;
  if (!quota::FindDataLine(app, *library, number, line) || !line) return;
  sheet.SetTextMatrix(row, MainSheet::QuotaData, *line);
}

#include "project/resource_catalogue.h"

#include "common/splitters.h"
#include "platform/textfile.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "quota/library_cache.h"

using platform::Result;

std::string_view ResourceCatalogueFile(const App& app) {
  return app.pub.CompactMixCodes == 1 ? kCompactResourceCatalogueFile : kResourceCatalogueFile;
}

bool Drglj(App& app) {
  static const std::string kMessage = "在读取工料机代号、名称、单价及基价等数据时出错，请再试试。";
  auto& p = app.pub;
  bool ok = true;
  try {
    textfile::LineReader reader;
    ok = static_cast<bool>(reader.Open(app.Libraries().PathOf(ResourceCatalogueFile(app))));
    std::string line;
    while (ok && reader.Next(line)) {
      if (vb::Val(line) <= 0) continue;  // blank and heading lines
      p.CurrentLine = line;
      modpubvar::SplitQuotaLine(app);
      const int c = vb::CInt16(vb::Val(p.LineFields[1]));
      p.ResourceExists[c] = static_cast<int16_t>(c);
      p.ResourceName[c] = p.LineFields[2];
      p.CatalogueName[c] = p.LineFields[2];
      p.ResourceUnit[c] = p.LineFields[3];
      p.CatalogueUnit[c] = p.LineFields[3];
      p.ResourceBasePrice[c] = vb::FileVal(p.LineFields[4]);
      p.CataloguePrice[c] = p.ResourceBasePrice[c];
      p.ResourceKindMark[c] = 0;
    }
    if (ok) ok = static_cast<bool>(reader.Status());
  } catch (const vb::RuntimeError&) {
    ok = false;
  }
  if (!ok) app.host.MsgBox(kMessage, ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
  return ok;
}

Result ParseMixLine(App& app, std::string_view line, MixLine& out) {
  out = MixLine{};
  app.pub.CurrentLine = std::string(line);
  modpubvar::SplitLine20(app);
  const auto& f = app.pub.LineFields;
  const double code = vb::Val(f[1]);
  if (!(code >= 0 && code <= 10010))
    return Result::Fail("配合比代号" + f[1] + "不在0～10010之间。");
  out.code = vb::CInt16(code);
  out.name = f[2];
  for (int k = 3; k <= 19; k += 2) {
    const double c = vb::Val(f[k]);
    if (c == -1) break;
    if (!(c > 0)) continue;
    if (c > 10010) return Result::Fail("配合比组成中的代号" + f[k] + "不在0～10010之间。");
    out.parts.emplace_back(vb::CInt16(c), vb::Val(f[k + 1]));
  }
  return Result::Ok();
}

Result FindMixLine(App& app, int code, std::optional<std::string>& line) {
  line.reset();
  const quota::IndexedFile* file = nullptr;
  Result r = app.Libraries().Open(kMixTableFile, file);
  if (!r) return r;
  if (auto i = file->Find(quota::LineKey::Whole, code)) line = file->Lines()[*i];
  return r;
}

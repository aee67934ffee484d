#include "quota/synthesizer_handoff.h"

#include <memory>

#include "common/app.h"
#include "common/splitters.h"
#include "platform/vb.h"
#include "quota/frmdezntz.h"
#include "quota/library_cache.h"

namespace quota {

namespace {

constexpr std::string_view kOptionFile = "sysdata\\ysjzde\\yszntz.dpp";

}  // namespace

bool HandToSynthesizer(App& app, const std::string& quotaLine, int ownerLeft) {
  auto& p = app.pub;
  const double q = vb::Val(quotaLine);
  p.SynthesizerRequest[1] = "";
  p.SynthesizerRequest[3] = "";
  p.SynthesizerRequest[4] = "";
  const IndexedFile* file = nullptr;
  if (!app.Libraries().Open(kOptionFile, file)) return false;
  bool listed = false;
  // The file is in ascending order: a larger number ends the search.
  for (const auto& line : file->Lines()) {
    const double n = vb::Val(line);
    if (n > q) break;
    if (n != q) continue;
    p.SynthesizerRequest[1] = vb::Trim(quotaLine);
    p.CurrentLine = vb::Trim(line);
    modpubvar::SplitAdjustLine(app);
    p.SynthesizerRequest[3] = vb::Trim(p.LineFields[1]);
    p.SynthesizerRequest[4] = vb::Trim(p.LineFields[2]);
    listed = true;
    break;
  }
  if (!listed) return false;
  // Made afresh for every quota: nothing of an earlier opening lingers.
  auto dialog = std::make_unique<frmdezntz>(app, ownerLeft);
  app.host.ShowModal(*dialog);
  return true;
}

}  // namespace quota

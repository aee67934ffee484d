// The budget unit price window: converting a mix between coarse sand and
// medium, fine or extra-fine sand.

#include <string>

#include "common/app.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "prices/frmysdj.h"
#include "project/calc_row.h"

using namespace prices;

namespace {

constexpr int kCoarseSand = 350;

// Finer sand needs more cement and water and less sand and stone.
struct SandGrade {
  int code;
  double cement, sand, stone;
  const char* name;
};
constexpr SandGrade kGrades[] = {
    {350, 1, 1, 1, "粗砂"},
    {351, 1.07, 0.98, 0.98, "中砂"},
    {352, 1.1, 0.96, 0.97, "细砂"},
    {353, 1.16, 0.90, 0.95, "特细砂"},
};

const SandGrade* GradeOf(int code) {
  for (const SandGrade& g : kGrades)
    if (g.code == code) return &g;
  return nullptr;
}

bool CementOrWater(long c) { return c == 186 || (c >= 190 && c <= 192) || (c >= 285 && c <= 287); }
bool Stone(long c) { return (c >= 360 && c <= 364) || (c >= 370 && c <= 374); }

double Thousandths(double v) { return vb::Int(v * 1000 + 0.50001) / 1000; }

}  // namespace

int frmysdj::SandOfMix(int row) const {
  auto& g = const_cast<frmysdj*>(this)->MixPriceGrid();
  for (int k = 1; k <= mix::Pairs; ++k) {
    const double c = vb::Val(g.TextMatrix(row, 2 * k + 1));
    if (c >= 350 && c <= 353 && c == vb::Int(c)) return vb::ToIntegerOrFail<int>(c);
  }
  return 0;
}

void frmysdj::RecomposeMix(int row, int sand) {
  auto& p = app_.pub;
  auto& g = MixPriceGrid();
  const long m = vb::CLng(vb::Val(g.TextMatrix(row, mix::Code)));
  if (m < mix::FirstCode || m > mix::LastCode) return;
  const double price = calc::RoundPriceToCents(MixPrice(row));
  Store(p.ResourceBudgetPrice[m], price);
  Store(p.MixComposition[m - ModPubVar::MixOffset], MixCompositionLine(row));
  NoteFilledMix(row, static_cast<int>(m), MixCompositionLine(row));
  g.SetTextMatrix(row, mix::BudgetPrice, calc::NumberText(price));
  // A sand the project did not use yet must be listed and saved with it.
  if (sand > 0 && p.ResourceUsed[sand] == 0) {
    Store(p.ResourceUsed[sand], static_cast<int16_t>(sand));
    p.ResourcesScreened = 0;
  }
}

void frmysdj::ConvertSand(int sandCode) {
  ui::Quietly([&] {
    auto& g = MixPriceGrid();
    const int r = g.Row();
    if (r < 1) return;
    const SandGrade* target = GradeOf(sandCode);
    const int own = SandOfMix(r);
    if (!target || own == 0) return;
    if (own != kCoarseSand) {
      app_.host.MsgBox(std::string("本配合比采用") + GradeOf(own)->name + ",因此不需转换.",
                       ui::MsgButtons::OK, ui::MsgIcon::Information, "信息提示");
      return;
    }
    for (int k = 1; k <= mix::Pairs; ++k) {
      const int codeCol = 2 * k + 1, qCol = 2 * k + 2;
      const long c = vb::CLng(vb::Val(g.TextMatrix(r, codeCol)));
      const double q = vb::Val(g.TextMatrix(r, qCol));
      double factor = 0;
      if (CementOrWater(c)) factor = target->cement;
      else if (Stone(c)) factor = target->stone;
      else if (c == kCoarseSand) {
        factor = target->sand;
        g.SetTextMatrix(r, codeCol, calc::NumberText(target->code));
      } else continue;
      g.SetTextMatrix(r, qCol, calc::NumberText(Thousandths(q * factor)));
    }
    RecomposeMix(r, target->code);
  });
}

void frmysdj::menuhycs_Click() {
  ui::Quietly([&] {
    auto& g = MixPriceGrid();
    const int r = g.Row();
    if (r < 1) return;
    const int own = SandOfMix(r);
    if (own == kCoarseSand) {
      app_.host.MsgBox("本配合比采用粗砂,因此不需还原.", ui::MsgButtons::OK,
                       ui::MsgIcon::Information, "信息提示");
      return;
    }
    // A mix without sand is only recomposed.
    if (const SandGrade* from = GradeOf(own)) {
      for (int k = 1; k <= mix::Pairs; ++k) {
        const int codeCol = 2 * k + 1, qCol = 2 * k + 2;
        const long c = vb::CLng(vb::Val(g.TextMatrix(r, codeCol)));
        const double q = vb::Val(g.TextMatrix(r, qCol));
        double factor = 0;
        if (CementOrWater(c)) factor = from->cement;
        else if (Stone(c)) factor = from->stone;
        else if (c == from->code) {
          factor = from->sand;
          g.SetTextMatrix(r, codeCol, calc::NumberText(kCoarseSand));
        } else continue;
        g.SetTextMatrix(r, qCol, calc::NumberText(Thousandths(q / factor)));
      }
    }
    RecomposeMix(r, own == 0 ? 0 : kCoarseSand);
  });
}

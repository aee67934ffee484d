#include "quota/adjustment_buildup.h"

#include "platform/to_integer.h"
#include "platform/vb.h"

namespace quota::adjust {

namespace {

constexpr const char* kCrLf = "\r\n";

double Round2(double x) {
  return vb::Int(x * 100 + 0.5) / 100;
}

std::string Label(const char* label, double v) {
  return std::string(label) + vb::Str(Round2(v));
}

void AddLine(std::string& section, const std::string& line) {
  if (!section.empty()) section += kCrLf;
  section += line;
}

struct Sections {
  double labour = 0, material = 0, machine = 0, other = 0, codes276 = 0;
  double p9 = 0, p274 = 0, p502 = 0, p9904 = 0, p9998 = 0;
  std::string labourLines, materialLines, machineLines, otherLines;
};

std::string ResourceLine(const BuildUpInput& in, int c, double x) {
  return "  " + vb::CStr(c) + ")" + vb::Left(in.name(c), 8) + "＝" + vb::CStr(Round2(x));
}

Sections Walk(const std::vector<CompositionRow>& rows, const BuildUpInput& in) {
  Sections s;
  for (const auto& r : rows) {
    const double code = vb::Val(r.code);
    if (code < 1 || code > 9999) continue;
    const int c = vb::ToIntegerOrFail<int>(code);
    const double q = vb::Val(r.result);
    if (c <= 9) {
      if (c == 9) {
        s.p9 = q * in.labourFactor;
        continue;
      }
      s.labour += q * in.price(c) * in.labourFactor;
      AddLine(s.labourLines, ResourceLine(in, c, q * in.price(c)));
    } else if (c <= 999) {
      if (c == 274 || c == 502) {
        (c == 274 ? s.p274 : s.p502) = q;
        continue;
      }
      // 276 and 277 stay out of the material percentages, as the calculation keeps them.
      (c == 276 || c == 277 ? s.codes276 : s.material) += q * in.price(c);
      AddLine(s.materialLines, ResourceLine(in, c, q * in.price(c)));
    } else {
      if (c == 9904) {
        s.p9904 = q * in.machineFactor;
        continue;
      }
      if (c == 9998) {
        s.p9998 = q;
        continue;
      }
      if (c == 9999) continue;
      s.machine += q * in.price(c) * in.machineFactor;
      AddLine(s.machineLines, ResourceLine(in, c, q * in.price(c)));
    }
  }
  return s;
}

void Percentages(Sections& s, const BuildUpInput& in) {
  if (s.p9 != 0) {
    AddLine(s.labourLines, ResourceLine(in, 9, s.labour * s.p9 / 100));
    s.labour *= 1 + s.p9 / 100;
  }
  if (s.p274 != 0 || s.p502 != 0) {
    AddLine(s.materialLines,
            "  274)等其他材料费＝" + vb::CStr(Round2(s.material * (s.p274 + s.p502) / 100)));
    s.material *= 1 + (s.p274 + s.p502) / 100;
  }
  if (s.p9904 != 0) {
    AddLine(s.machineLines, ResourceLine(in, 9904, s.machine * s.p9904 / 100));
    s.machine *= 1 + s.p9904 / 100;
  }
  if (s.p9998 != 0) {
    const double base = s.labour + s.material + s.machine;
    AddLine(s.otherLines, "  9998)其他费用＝" + vb::CStr(Round2(base * s.p9998 / 100)));
    s.other += base * s.p9998 / 100;
  }
  s.material += s.codes276;
}

// The equipment price P carries the percentages in place of the resources.
void EquipmentPercentages(Sections& s, const BuildUpInput& in, double P) {
  s.labour = P * s.p9 / 100;
  if (s.p9 != 0) s.labourLines = ResourceLine(in, 9, P * s.p9 / 100);
  s.material = P * s.p274 / 100;
  if (s.p274 != 0) s.materialLines = ResourceLine(in, 274, P * s.p274 / 100);
  s.material += P * s.p502 / 100;
  if (s.p502 != 0) {
    const std::string line = ResourceLine(in, 502, P * s.p502 / 100);
    if (vb::Trim(s.materialLines).empty()) {
      s.materialLines = line;
    } else {
      AddLine(s.materialLines, line);
    }
  }
  s.machine = P * s.p9904 / 100;
  if (s.p9904 != 0) s.machineLines = ResourceLine(in, 9904, P * s.p9904 / 100);
  const double base = s.labour + s.material + s.machine;
  s.other = base * s.p9998 / 100;
  if (s.p9998 != 0) s.otherLines = ResourceLine(in, 9998, base * s.p9998 / 100);
  s.material += s.codes276;
}

}  // namespace

void NormaliseQuantities(std::vector<CompositionRow>& rows) {
  for (auto& r : rows) {
    double q = vb::Val(r.result);
    if (q < 0) q = 0;
    const double code = vb::Val(r.code);
    const std::string unit = vb::Trim(r.unit);
    if ((code >= 10 && code <= 12) || unit == "t" || unit == "T" || unit == "吨") {
      q = vb::Int(q * 10000 + 0.5) / 10000;
    } else {
      q = vb::Int(q * 1000 + 0.5) / 1000;
    }
    r.result = GridNumberText(q);
    if (vb::Val(r.quotaQuantity) == 0) r.tinted = true;
  }
}

double AdjustedUnitPrice(double stageFactor, double k) {
  return Round2(stageFactor * k);
}

std::string AltitudeTip(double labourFactor, double machineFactor) {
  if (labourFactor == 1 && machineFactor == 1) return {};
  return "高原地区调整系数人工[" + vb::CStr(labourFactor) + "] 机械[" + vb::CStr(machineFactor) +
         "]";
}

BuildUp PriceBuildUp(const std::vector<CompositionRow>& rows, const BuildUpInput& in) {
  Sections s = Walk(rows, in);
  const bool install = in.category == 7;
  const bool unpriced = install && in.listKind == 88 && in.listTotal != 0;
  const bool equipment = install && in.listKind == 99 && in.listTotal != 0;
  if (equipment) {
    EquipmentPercentages(s, in, in.listTotal);
  } else {
    Percentages(s, in);
  }

  BuildUp b;
  b.labour = s.labour;
  b.material = s.material;
  b.machine = s.machine;
  b.other = s.other;
  const auto& r = in.rates;
  const double Qu = in.quotaQuantity != 0 ? in.quotaQuantity : 100;
  const double Lb = (1 + s.p9998 / 100) * s.labour;
  const double m7 = install ? in.installRate : 0;
  b.A = s.labour + s.material + s.machine + s.other;
  b.B = install && !unpriced ? (r[0] - m7) * b.A / 100 + Lb * m7 / 100 : b.A * r[0] / 100;
  b.C = install ? Lb * r[1] / 100 : b.A * r[1] / 100;
  b.D = b.A + b.B + b.C;
  b.E = install ? Lb * r[2] / 100 : b.D * r[2] / 100;
  const bool charged = install || in.category > 0 || in.chargeUncategorised;
  if (unpriced) b.H = in.sheetQuantity != 0 ? in.listTotal * Qu / in.sheetQuantity : in.listTotal;
  if (charged) {
    b.F = (b.D + b.E) * r[3] / 100;
    b.G = (b.D + b.E) * r[4] / 100;
    b.I = (b.D + b.E + b.G + b.H) * r[5] / 100;
  }
  b.J = b.D + b.E + b.F + b.G + b.H + b.I;
  b.K = b.J / Qu;
  b.M = AdjustedUnitPrice(in.stageFactor, b.K);

  std::string t = Label("工料机合计    (元)＝", b.A);
  auto section = [&](const char* label, double v, const std::string& lines) {
    t += kCrLf + Label(label, v) + kCrLf + lines + kCrLf;
  };
  section(" Ⅰ、人工费合计  (元)＝", b.labour, s.labourLines);
  section(" Ⅱ、材料费合计  (元)＝", b.material, s.materialLines);
  section(" Ⅲ、机械费合计  (元)＝", b.machine, s.machineLines);
  section(" Ⅳ、其他费合计  (元)＝", b.other, s.otherLines);
  auto line = [&](const char* label, double v) { t += kCrLf + Label(label, v); };
  line("A、工料机合计    (元)＝", b.A);
  line("B、措施费        (元)＝", b.B);
  line("C、现场经费      (元)＝", b.C);
  line("D、直接工程费    (元)＝", b.D);
  line("E、间接费        (元)＝", b.E);
  line("F、新增费用      (元)＝", b.F);
  line("G、利润          (元)＝", b.G);
  if (unpriced && b.H != 0) line("H、未计价装置性材料费(元)＝", b.H);
  line("I、税金          (元)＝", b.I);
  line("J、建筑安装工程费(元)＝", b.J);
  line("K、单价          (元)＝", b.K);
  t += std::string(kCrLf) + "L、定额阶段系数      ＝" + vb::Str(in.stageFactor);
  t += std::string(kCrLf) + "M、调整后单价    (元)＝" + vb::Str(b.M);
  b.text = std::move(t);
  return b;
}

}  // namespace quota::adjust

#include "quotabuilder/modgzfj.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/to_integer.h"
#include "platform/typed_number.h"
#include "platform/vb.h"

namespace quotabuilder {

namespace {

constexpr char32_t kBar = U'┊';
constexpr const char* kStartupFailure = "在启动时出错，请再试试。";

void Split(Modgzfj& m, bool bar, int emptied, int most) {
  for (int i = 1; i <= emptied; ++i) m.LineFields[i].clear();
  const std::u32string line = vb::ToChars(m.CurrentLine);
  const size_t length = line.size();
  size_t start = 0;
  int k = 1;
  for (size_t i = 0; i < length; ++i) {
    const char32_t ch = line[i];
    const bool separator = bar ? ch == kBar : (ch == U',' || ch == U'，');
    const bool last = i + 1 == length;
    if (!separator && !last) continue;
    // The last character stays in its field, separator or not.
    const size_t end = last ? length : i;
    m.LineFields[k] = vb::FromChars(std::u32string_view(line).substr(start, end - start));
    ++k;
    start = i + 1;
    if (k > most) return;
  }
}

}  // namespace

Modgzfj::Modgzfj()
    : ResourceExists(kMaxCode + 1),
      ResourceName(kMaxCode + 1),
      ResourceUnit(kMaxCode + 1),
      ResourcePrice(kMaxCode + 1),
      ResourceKindMark(kMaxCode + 1),
      MachineData(kMaxCode - kMachineBase + 1) {}

void Modgzfj::SplitBarLine() {
  Split(*this, true, 3, 3);
}
void Modgzfj::SplitLine5() {
  Split(*this, false, 5, 5);
}
void Modgzfj::SplitLine20() {
  Split(*this, false, 20, 20);
}
void Modgzfj::SplitLine200() {
  Split(*this, false, 200, 199);
}

void Modgzfj::StoreResourceFields() {
  const size_t code = static_cast<size_t>(CodeOf(LineFields[1]));
  // A price no Double holds is a bad line: no page could show it.
  const double price = vb::FileVal(LineFields[4]);
  const int16_t mark = vb::CInt16(vb::Val(LineFields[5]));
  ResourceExists.at(code) = static_cast<int16_t>(code);
  ResourceName.at(code) = LineFields[2];
  ResourceUnit.at(code) = LineFields[3];
  ResourcePrice.at(code) = price;
  ResourceKindMark.at(code) = mark;
}

std::string Modgzfj::ShownMachineData(int code) const {
  if (code < kMachineBase || code > 9999) return {};
  const std::string& data = MachineData.at(static_cast<size_t>(code - kMachineBase));
  if (data.empty() || vb::Val(data) == 0) return {};
  return vb::Trim(data);
}

int CheckedCode(double value) {
  const int code = vb::CInt16(value);
  if (code < 0 || code > kMaxCode) throw std::out_of_range("resource code");
  return code;
}

std::optional<int> Modgzfj::ResourceCodeOf(std::string_view text) const {
  const std::optional<double> value = vb::WholeDecimal(text);
  if (!value || !(*value >= 1 && *value <= kMaxCode) || *value != std::floor(*value))
    return std::nullopt;
  const int code = vb::ToIntegerOr<int>(*value, 0);
  if (!Known(code)) return std::nullopt;
  return code;
}

bool Modgzfj::Known(int code) const {
  return code >= 1 && code <= kMaxCode && ResourceExists.at(static_cast<size_t>(code)) != 0;
}

composition::Fault CheckQuotaData(const Modgzfj& m, std::string_view text) {
  return composition::Check(text, 1, [&m](int code) { return m.Known(code); });
}

composition::Fault CheckMachineData(const Modgzfj& m, std::string_view text) {
  // The fixed cost stands where a quota's number would, a figure of its own.
  const size_t end = std::min(text.find(','), text.find("，"));
  const std::string_view fixed = text.substr(0, std::min(end, text.size()));
  if (!ui::NumberHeld(fixed)) return {composition::FaultKind::Quantity, vb::Trim(fixed), {}};
  return composition::Check(
      text, 2, [&m](int code) { return m.Known(code); }, false);
}

bool CombinedQuotaText(std::string_view text) {
  const std::optional<double> n = vb::WholeDecimal(text);
  if (!n) return true;  // no figure: refused as such, or blank
  return *n <= 10000 || (*n == std::floor(*n) && *n <= 999999);
}

std::string CompositionRefusal(const composition::Fault& fault) {
  if (fault.kind == composition::FaultKind::Code ||
      fault.kind == composition::FaultKind::UnknownCode)
    return "没有该工料机代号" + fault.field + "，请检查！";
  // A machine's fixed cost is the quantity of no code.
  if (fault.kind == composition::FaultKind::Quantity && fault.code.empty())
    return "不变费用" + fault.field + "不是数值，请改正后再试试。";
  return composition::Words(fault) + "，请改正后再试试。";
}

int CodeOf(std::string_view text) {
  return CheckedCode(vb::Val(text));
}

std::string FileNumber(double value) {
  return vb::CStr(value);
}

std::string CellNumber(double value) {
  std::string text = vb::CStr(value);
  if (text.starts_with('.')) return "0" + text;
  if (text.starts_with("-.")) return "-0" + text.substr(1);
  return text;
}

bool HasFieldSeparator(std::string_view text) {
  for (const std::string_view separator : {",", "，", "┊", "\r", "\n"})
    if (text.find(separator) != std::string_view::npos) return true;
  return false;
}

platform::Result StartupLoad(Modgzfj& m, const std::filesystem::path& programFolder) {
  std::vector<std::string> catalogue, enterprise;
  if (!textfile::ReadFile(platform::JoinRelative(programFolder, kCatalogueFile), catalogue))
    return platform::Result::Fail(kStartupFailure);
  const auto enterpriseFile = platform::JoinRelative(programFolder, kEnterpriseResourceFile);
  std::error_code ec;
  if (!std::filesystem::exists(enterpriseFile, ec))
    return StartupLoadLines(m, catalogue, std::nullopt);
  if (!textfile::ReadFile(enterpriseFile, enterprise))
    return platform::Result::Fail(kStartupFailure);
  return StartupLoadLines(m, catalogue, enterprise);
}

platform::Result StartupLoadLines(Modgzfj& m, const std::vector<std::string>& catalogue,
                                  const std::optional<std::vector<std::string>>& enterprise) {
  try {
    for (const std::string& line : catalogue) {
      m.CurrentLine = line;
      m.SplitLine5();
      m.StoreResourceFields();
    }
    if (!enterprise) return platform::Result::Ok();
    for (const std::string& line : *enterprise) {
      m.CurrentLine = line;
      m.SplitBarLine();
      const std::string composition = m.LineFields[2];
      if (vb::Val(composition) != 0 && vb::Trim(composition) != "┊") {
        const int n = vb::CInt16(vb::Val(line));
        if (n < kMachineBase || n > kMaxCode) throw std::out_of_range("machine code");
        m.Machine(n) = vb::Trim(composition);
      }
      m.CurrentLine = m.LineFields[1];
      m.SplitLine5();
      m.StoreResourceFields();
    }
  } catch (const std::exception&) {
    return platform::Result::Fail(kStartupFailure);
  }
  return platform::Result::Ok();
}

}  // namespace quotabuilder

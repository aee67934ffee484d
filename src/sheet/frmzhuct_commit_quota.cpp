// Quota number entry: a number typed into column 4 of a row that is not a
// level row becomes a quota row from one of the four libraries.

#include <filesystem>
#include <optional>
#include <string>

#include "common/app.h"
#include "common/composition_text.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/host.h"
#include "platform/vb.h"
#include "project/placement.h"
#include "project/protected_rows.h"
#include "quota/library_cache.h"
#include "quota/quota_library.h"
#include "quota/typed_quota_number.h"

namespace {

using quota::Library;

constexpr const char* kTitle = "问题提示";
constexpr const char* kNotFound =
    "请检查需替换的定额号码，定额库中无法找到该定额号\r\n\r\n现在更改为替换前的定额号。";

void Tell(App& app, const std::string& text) {
  app.host.MsgBox(text, ui::MsgButtons::OK, ui::MsgIcon::Information, kTitle);
}

bool IsDash(char32_t ch) {
  return ch == U'-' || ch == U'－';
}

// "chapter-section-number" to a quota number: chapters 1 and 3 count
// sections by thousands, chapters 2 and 4 by hundreds. A section or number
// too large for its digits would name another section's quota, so such a
// text is left as typed and refused as no quota number.
bool ExpandShortForm(const std::string& text, std::string& number) {
  const std::u32string chars = vb::ToChars(text);
  size_t d1 = std::u32string::npos, d2 = std::u32string::npos;
  for (size_t i = 1; i < chars.size(); ++i) {
    if (!IsDash(chars[i])) continue;
    if (d1 == std::u32string::npos) {
      d1 = i;
    } else {
      d2 = i;
      break;
    }
  }
  if (d2 == std::u32string::npos) return false;
  // The chapter must be a number as a whole; anything else fails the commit.
  const double chapter = vb::CDbl(vb::FromChars(chars.substr(0, d1)));
  const double section = vb::Val(vb::FromChars(chars.substr(d1 + 1, d2 - d1 - 1)));
  const double no = vb::Val(vb::FromChars(chars.substr(d2 + 1)));
  double sectionUnit = 0;
  if (chapter == 1 || chapter == 3) sectionUnit = 1000;
  if (chapter == 2 || chapter == 4) sectionUnit = 100;
  if (sectionUnit == 0) return false;
  const double sectionLimit = sectionUnit == 1000 ? 9 : 99;
  if (section > sectionLimit || no < 0 || no >= sectionUnit) return false;
  number = vb::CStr(chapter * 10000 + section * sectionUnit + no);
  return true;
}

// In relation mode a new quota takes the quantity of the level row above it.
void TakeSectionQuantity(ui::Grid& g, int r) {
  double q = 0;
  std::string unit;
  for (int k = r; k >= 1; --k) {
    if (vb::Trim(g.TextMatrix(k, MainSheet::PartNo)).empty() &&
        vb::Trim(g.TextMatrix(k, MainSheet::ItemNo)).empty() &&
        vb::Trim(g.TextMatrix(k, MainSheet::SectionNo)).empty())
      continue;
    q = vb::Val(g.TextMatrix(k, MainSheet::Quantity));
    unit = vb::Trim(g.TextMatrix(k, MainSheet::Unit));
    break;
  }
  if (q == 0 || vb::Val(g.TextMatrix(r, MainSheet::Quantity)) != 0) return;
  g.SetTextMatrix(r, MainSheet::Quantity, vb::CStr(q));
  if (unit == "kg" && vb::Trim(g.TextMatrix(r, MainSheet::Unit)) == "t")
    g.SetTextMatrix(r, MainSheet::Quantity, vb::CStr(q / 1000));
}

// The quota's name line; none when the name file is missing.
std::optional<std::string> NameLine(App& app, Library library, double number) {
  const std::string_view file = quota::Info(library).nameFile;
  if (!std::filesystem::exists(app.Libraries().PathOf(file))) return std::nullopt;
  std::optional<std::string> line;
  const platform::Result r = quota::FindNameLine(app, library, number, line);
  if (!r) throw vb::RuntimeError(r.message);
  return line;
}

// A name line that makes a quota: its quantity and unit are there.
bool HoldsQuota(App& app, Library library, double number) {
  const auto line = NameLine(app, library, number);
  if (!line) return false;
  const quota::NameFields f = quota::SplitNameLine(app, *line);
  return !vb::Trim(f.quantity).empty() && !vb::Trim(f.unit).empty();
}

// Typing goes to the row's library; a number that another library holds is
// taken from there through the quota browser, and the message says which.
std::string NotFoundMessage(App& app, Library typedInto, double number) {
  for (Library other :
       {Library::Enterprise, Library::Supplementary, Library::Budget, Library::Estimate}) {
    if (other == typedInto || !HoldsQuota(app, other, number)) continue;
    const std::string name(quota::Info(other).browserName);
    return std::string(kNotFound) + "\r\n\r\n该定额号在“" + name +
           "”中，请用“工程→添加定额”，在“选择定额”中选“" + name + "”后添加。";
  }
  return kNotFound;
}

}  // namespace

bool frmzhuct::CommitQuotaNumber(int r) {
  auto& p = app.pub;
  ui::Grid& g = VSFlexGrid1.grid;
  const int last = g.Cols() - 1;
  auto text = [&](int c) -> std::string { return g.TextMatrix(r, c); };
  auto set = [&](int c, std::string v) { g.SetTextMatrix(r, c, std::move(v)); };

  const long rowId = preset::RowIdValue(text(MainSheet::RowId));
  if (preset::IsProtected(preset::RowCommand::EnterQuota, p.ProjectKind, p.ProjectSubKind, rowId)) {
    Tell(app, "本栏为软件保留项，不能改为定额");
    set(MainSheet::QuotaNo, "");
    return false;
  }
  // The row's own quota typed or pasted back (after a cut) puts back what
  // stood there; any other quota must be let stand there.
  const double typed = vb::Val(text(MainSheet::QuotaNo));
  const bool ownBack = QuotaNoBeforeEdit != 0 && typed == QuotaNoBeforeEdit;
  if (!ownBack) {
    if (const placement::Refusal no =
            placement::CheckQuotaAt(g, p.ProjectKind, p.ProjectSubKind, r)) {
      Tell(app, no.message);
      set(MainSheet::QuotaNo, QuotaNoBeforeEdit == 0 ? "" : vb::CStr(QuotaNoBeforeEdit));
      return false;
    }
  }

  // A text that is no quota number over a quota would leave the row's cost
  // out of every total without a word; emptied, the cell takes the quota out.
  const std::string typedText = vb::Trim(text(MainSheet::QuotaNo));
  if (QuotaNoBeforeEdit > 10000 && !typedText.empty() && !(typed > 0)) {
    Tell(app, kNotFound);
    set(MainSheet::QuotaNo, vb::CStr(QuotaNoBeforeEdit));
    return false;
  }

  enum class Lookup { NotRun, Found, NotFound } lookup = Lookup::NotRun;
  if (vb::Val(text(MainSheet::QuotaNo)) < 10000) {
    std::string expanded;
    if (ExpandShortForm(text(MainSheet::QuotaNo), expanded)) set(MainSheet::QuotaNo, expanded);
  }

  const double number = vb::Val(text(MainSheet::QuotaNo));
  Library library = Library::Budget;
  if (number > 10000) {
    set(MainSheet::QuotaNo, vb::CStr(number));
    library = quota::LibraryOfTypedNumber(vb::Trim(text(MainSheet::QuotaSource)), number);
    lookup = Lookup::NotFound;
    if (const composition::Fault fault = quota::DataLineFault(app, library, number)) {
      // Taken, the row would be costed at nothing: it keeps the quota it had.
      Tell(app, quota::UnreadableQuota(library, number, composition::Words(fault)) +
                    "\r\n\r\n现在更改为替换前的定额号。");
      set(MainSheet::QuotaNo, QuotaNoBeforeEdit == 0 ? "" : vb::CStr(QuotaNoBeforeEdit));
      return false;
    }
    if (const auto line = NameLine(app, library, number)) {
      p.CurrentLine = *line;
      modpubvar::SplitQuotaLine(app);
      const std::string name = p.LineFields[2], quantity = p.LineFields[3], unit = p.LineFields[4];
      if (!quantity.empty() && !unit.empty()) {
        // The row's own quota, typed or pasted back after a cut, leaves the
        // row as the person made it: its name, unit and library word (安预
        // names no library of its own and is found in the budget book).
        const bool ownQuota = number == QuotaNoBeforeEdit;
        const bool keepWord = ownQuota && !vb::Trim(text(MainSheet::QuotaSource)).empty();
        if (!ownQuota) {
          set(MainSheet::Name, p.QuotaNameIndent + vb::Trim(name));
          set(MainSheet::Unit, unit);
          // The adjustments belonged to the quota that was there before; so
          // did its equipment list, which a typed quota's dialog no longer
          // shows and which would cost an ordinary quota at nothing.
          for (int c : {MainSheet::AdjustState, MainSheet::AdjustNote, MainSheet::Substitution,
                        MainSheet::Combination, MainSheet::QuotaData, MainSheet::BudgetPrice,
                        MainSheet::SixFees, MainSheet::Equipment})
            set(c, "");
        }
        set(MainSheet::QuotaQuantity, quantity);
        if (!keepWord) set(MainSheet::QuotaSource, std::string(quota::Info(library).sourceText));
        g.SetCellAlignment(r, MainSheet::Name, p.LevelAlign4);
        g.SetCellForeColor(r, MainSheet::Name, r, last, p.LevelColour4);
        p.ResourcesScreened = 0;
        lookup = Lookup::Found;
      }
    }
  }

  const double now = vb::Val(text(MainSheet::QuotaNo));
  const auto refused = [&] {
    return lookup == Lookup::NotFound ? NotFoundMessage(app, library, number)
                                      : std::string(kNotFound);
  };
  if (now > 0 && vb::Trim(text(MainSheet::QuotaSource)).empty()) {
    // A new row has no quota to go back to; it still hears why its number went.
    Tell(app, refused());
    set(MainSheet::QuotaNo, "");
  } else if ((lookup == Lookup::NotFound && now > 10000) || (now > 0 && now < 10000)) {
    Tell(app, refused());
    set(MainSheet::QuotaNo, QuotaNoBeforeEdit == 0 ? "" : vb::CStr(QuotaNoBeforeEdit));
  }

  if (lookup == Lookup::Found && vb::Val(text(MainSheet::QuotaNo)) > 10000 &&
      vb::Trim(StatusBar1.Panels("stazt6").Text()) == "相关")
    TakeSectionQuantity(g, r);
  return true;
}

// 向下等差填充: the current cell starts a series whose next members go into
// the cells below it, one step a row, until a row that must not be written.

#include <cmath>
#include <stdexcept>
#include <string>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/host.h"
#include "platform/to_integer.h"
#include "platform/vb.h"
#include "project/protected_rows.h"

namespace {

constexpr const char* kTitle = "信息提示";
constexpr const char* kTooLarge = "在向下等差填充时序数过大，请减小试试。";
constexpr const char* kFailed = "在向下等差填充时出错，请再试试。";

// A counting number past the 16-bit limit.
struct TooLarge : std::runtime_error {
  TooLarge() : std::runtime_error("series number") {}
};

long ToCount(double v) {
  const double n = std::nearbyint(v);
  if (!(n >= -32768 && n <= 32767)) throw TooLarge();
  return vb::ToIntegerOrFail<long>(n);
}

// The form of a series, chosen once from its start.
class Series {
 public:
  explicit Series(const std::string& start) : start_(start) {
    const double v = vb::Val(start);
    const std::string second = vb::Mid(start, 2, 1);
    letters_ = v == 0 && !(second.size() == 1 && second[0] >= '1' && second[0] <= '9');
    if (letters_) {
      if (start.empty()) throw std::runtime_error("empty start");
      return;
    }
    long p = 0;
    for (const char* sep : {"-", "－", ".", "～"}) p = std::max(p, vb::InStrRev(start, sep));
    if (p > 0) {
      // Up to and including the last separator; what follows the number goes.
      prefix_ = vb::Left(start, p);
      n_ = ToCount(vb::Val(vb::Mid(start, p + 1)));
      return;
    }
    const long len = vb::Len(start);
    for (p = 1; p <= len && !(vb::Val(vb::Mid(start, p)) > 0); ++p) {
    }
    n_ = ToCount(vb::Val(vb::Mid(start, p)));
    prefix_ = vb::Left(start, p - 1);
    suffix_ = vb::Mid(start, p + vb::Len(std::to_string(n_)));
  }

  std::string Member(long k) const {
    if (letters_) {
      const long len = vb::Len(start_);
      const std::string last = vb::Mid(start_, len, 1);
      const std::string next = vb::Chr(vb::Asc(last) + static_cast<int>(k));
      return vb::Replace(vb::Left(start_, len - 1) + next, " ", "");
    }
    return prefix_ + std::to_string(ToCount(static_cast<double>(n_ + k))) + suffix_;
  }

 private:
  std::string start_;
  bool letters_ = false;
  std::string prefix_, suffix_;
  long n_ = 0;
};

bool Blank(const ui::Grid& g, int r, int c) {
  return vb::Trim(g.TextMatrix(r, c)).empty();
}

bool MayFill(const App& app, const ui::Grid& g, int r, int c) {
  if (c > MainSheet::SectionNo) return Blank(g, r, c);
  const auto& p = app.pub;
  return Blank(g, r, MainSheet::PartNo) && Blank(g, r, MainSheet::ItemNo) &&
         Blank(g, r, MainSheet::SectionNo) && vb::Val(g.TextMatrix(r, MainSheet::QuotaNo)) == 0 &&
         !preset::IsProtected(preset::RowCommand::FillLevels, p.ProjectKind, p.ProjectSubKind,
                              preset::RowIdValue(g.TextMatrix(r, MainSheet::RowId)));
}

bool HasForeColor(const ui::Grid& g, int r, long colour) {
  for (int c = 0; c < g.Cols(); ++c)
    if (g.CellForeColor(r, c) != colour) return false;
  return true;
}

void ShowLevel(const App& app, ui::Grid& g, int r) {
  const auto& p = app.pub;
  const struct {
    int col, align;
    long colour;
  } levels[] = {{MainSheet::PartNo, p.LevelAlign1, p.LevelColour1},
                {MainSheet::ItemNo, p.LevelAlign2, p.LevelColour2},
                {MainSheet::SectionNo, p.LevelAlign3, p.LevelColour3}};
  // Looks a row already has are not set again: the window would draw the
  // whole row anew for each.
  for (const auto& level : levels) {
    if (g.TextMatrix(r, level.col).empty()) continue;
    if (g.CellOwnAlignment(r, MainSheet::Name) != level.align)
      g.SetCellAlignment(r, MainSheet::Name, level.align);
    if (!HasForeColor(g, r, level.colour)) g.SetCellForeColor(r, 0, r, g.Cols() - 1, level.colour);
  }
}

}  // namespace

void frmzhuct::menuxxdctc_Click() {
  // One command: the views catch up once at its end.
  const ui::ViewBatch batch(app.host);
  auto& p = app.pub;
  ui::Grid& g = app.MainSheet();
  const int c = g.Col();
  const int row = g.Row();
  if (c < 0 || row < 0 || c == MainSheet::QuotaNo || c > MainSheet::Quantity) return;
  bool written = false;
  const char* failure = nullptr;
  try {
    const Series series(vb::Trim(g.TextMatrix(row, c)));
    long k = 1;
    for (int j = row + 1; j < g.Rows() && MayFill(app, g, j, c); ++j, ++k) {
      g.SetTextMatrix(j, c, series.Member(k));
      written = true;
      ShowLevel(app, g, j);
    }
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const TooLarge&) {
    failure = kTooLarge;
  } catch (const std::exception&) {
    failure = kFailed;
  }
  // What was written stays written, and is a change of the project.
  if (written) p.ProjectModified = 1;
  if (failure) app.host.MsgBox(failure, ui::MsgButtons::OK, ui::MsgIcon::Information, kTitle);
}

// The quota tab of the item-adding window: books, chapters, sections and the
// quotas they list, search, and inserting a quota with its fee category.

#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/splitters.h"
#include "items/fee_rates.h"
#include "items/frmxmtj.h"
#include "items/frmxmtj_quotas.h"
#include "platform/grid.h"
#include "platform/paths.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/calc_fees.h"
#include "project/protected_rows.h"
#include "quota/library_cache.h"
#include "quota/quota_library.h"
#include "quota/synthesizer_handoff.h"

namespace {

using quota::Library;

constexpr const char* kBudgetBook = "建预定额";
constexpr const char* kEstimateBook = "建概定额";
constexpr const char* kSupplementaryBook = "补充定额";

constexpr const char* kChapterTitles[] = {
    "第一章  土方工程",     "第二章  石方工程",   "第三章  砌体工程",     "第四章  混凝土工程",
    "第五章  管道安装工程", "第六章  农用井工程", "第七章  设备安装工程", "第八章  道路工程",
    "第九章  植物工程",     "第十章  辅助工程",
};

const std::vector<std::string>& NameLines(App& app, Library library) {
  const quota::IndexedFile* file = nullptr;
  const platform::Result r = app.Libraries().Open(quota::Info(library).nameFile, file);
  if (!r) throw std::runtime_error(r.message);
  return file->Lines();
}

bool NameFileExists(App& app, Library library) {
  return std::filesystem::exists(app.Libraries().PathOf(quota::Info(library).nameFile));
}

// A book of the box's text; the box offers two, the other two may be typed.
std::optional<Library> BookOf(const std::string& text) {
  return quota::LibraryOfBrowserName(vb::Trim(text));
}

}  // namespace

namespace items {

int ChapterOfHead(const std::string& line) {
  static const char* const kOnes[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
  int chapter = 0;
  const double whole = std::trunc(vb::Val(line));
  for (int k = 1; k <= 19; ++k) {
    bool fits = whole == k;
    if (k <= 10) fits = fits || vb::Left(line, 1) == kOnes[k - 1];
    if (k >= 11) fits = fits || vb::Left(line, 2) == std::string("十") + kOnes[k - 11];
    if (fits) chapter = k;
  }
  return chapter;
}

QuotaChapter ListQuotaChapter(const std::vector<std::string>& lines, int chapter,
                              bool headingsOnly) {
  QuotaChapter out;
  int current = 0;
  for (const std::string& line : lines) {
    if (vb::Trim(line).empty()) continue;
    const quota::NameLineKind kind = quota::ClassifyNameLine(line);
    if (kind == quota::NameLineKind::Heading) {
      const int head = ChapterOfHead(line);
      if (head > 0) current = head;
    }
    if (current > chapter) break;
    if (current != chapter) continue;
    const double n = vb::Val(line);
    if (headingsOnly ? n <= 20 : n < 10000) out.sections.push_back(line);
    if (kind == quota::NameLineKind::Quota) out.quotas.push_back(line);
  }
  return out;
}

std::vector<std::string> SearchQuotaLines(const std::vector<std::string>& lines,
                                          const std::string& text) {
  std::vector<std::string> hits;
  for (const std::string& raw : lines) {
    const std::string line = vb::Trim(raw);
    const double n = vb::Val(line);
    if (n <= 1000 || std::fmod(n, 10000) == 0) continue;
    if (line.find(text) != std::string::npos) hits.push_back(line);
  }
  return hits;
}

std::optional<int> QuotaFeeCategory(const std::string& book, double quotaNo) {
  if (book == kBudgetBook) return calc::BudgetFeeCategory(quotaNo);
  if (book == kEstimateBook) return calc::EstimateFeeCategory(quotaNo);
  return std::nullopt;
}

}  // namespace items

void frmxmtj::ResetChapters() {
  Combo4.Clear();
  for (const char* title : kChapterTitles) Combo4.AddItem(title);
  Combo4.SetText(kChapterTitles[0]);
}

void frmxmtj::tjxmjd() {
  ui::Quietly([&] {
    Combo3.Clear();
    Combo3.AddItem(kBudgetBook);
    Combo3.AddItem(kSupplementaryBook);
    Combo3.SetText(kBudgetBook);
    ResetChapters();
    const items::QuotaChapter first =
        items::ListQuotaChapter(NameLines(app_, Library::Budget), 1, false);
    for (const std::string& s : first.sections) List1.AddItem(s);
    for (const std::string& q : first.quotas) List2.AddItem(q);
  });
}

void frmxmtj::Combo3_Click() {
  ui::Trap(app_.host, "在选定定额时出错，请再试试。", [&] {
    const std::string book = Combo3.Text();
    if (book == kBudgetBook) {
      ResetChapters();
      const auto& lines = NameLines(app_, Library::Budget);
      List1.Clear();
      List2.Clear();
      for (const std::string& line : lines) {
        const double n = vb::Val(line);
        if (std::trunc(n) == 2 || vb::Left(line, 1) == "二") break;
        if (n > 20) continue;
        List1.AddItem(line);
      }
    } else if (book == kSupplementaryBook) {
      ResetChapters();
      const auto& lines = NameLines(app_, Library::Supplementary);
      List1.Clear();
      List2.Clear();
      for (const std::string& line : lines) List2.AddItem(line);
    }
  });
}

void frmxmtj::Combo4_Click() {
  ui::Trap(app_.host, "在选择章号时出错，请再试试。", "问题提示", ui::MsgIcon::Information, [&] {
    List1.Clear();
    List2.Clear();
    const int c = Combo4.ListIndex() + 1;
    const std::string book = Combo3.Text();
    if (book == kBudgetBook || book == kEstimateBook) {
      const Library library = book == kBudgetBook ? Library::Budget : Library::Estimate;
      if (!NameFileExists(app_, library)) return;
      const items::QuotaChapter chapter =
          items::ListQuotaChapter(NameLines(app_, library), c, true);
      for (const std::string& s : chapter.sections) List1.AddItem(s);
      for (const std::string& q : chapter.quotas) List2.AddItem(q);
    } else if (book == kSupplementaryBook) {
      const quota::Listing listing = quota::ListChapter(app_, Library::Supplementary,
                                                        NameLines(app_, Library::Supplementary), c);
      for (const std::string& q : listing.quotas) List2.AddItem(q);
    }
  });
}

void frmxmtj::List1_Click() {
  ui::Trap(app_.host, "在选择节号时出错，请再试试。", "问题提示", ui::MsgIcon::Information, [&] {
    List2.Clear();
    const std::optional<Library> library = BookOf(Combo3.Text());
    if (!library) return;
    const auto quotas = quota::ListSection(NameLines(app_, *library), List1.Text());
    for (const std::string& q : quotas) List2.AddItem(q);
  });
}

void frmxmtj::Command2_Click() {
  ui::Quietly([&] {
    const std::string text = vb::Trim(Text1.Text());
    if (text.empty()) return;
    if (const std::optional<Library> library = BookOf(Combo3.Text())) {
      List2.Clear();
      if (NameFileExists(app_, *library)) {
        const auto& lines = NameLines(app_, *library);
        for (const std::string& hit : items::SearchQuotaLines(lines, text)) List2.AddItem(hit);
        if (!lines.empty()) app_.pub.CurrentLine = lines.back();
      } else {
        const std::string path = app_.Libraries().PathOf(quota::Info(*library).nameFile).string();
        app_.host.MsgBox("文件：" + path + "  不存在，请重新安装本软件。", ui::MsgButtons::OK,
                         ui::MsgIcon::Exclamation, "问题提示");
      }
    }
    app_.Frmzhuct().StatusBar1.Panels(3).SetText(
        List2.ListCount() > 0 ? std::string() : "在本文件中找不到 " + text);
  });
}

void frmxmtj::Subsjdeh() {
  ui::Trap(
      app_.host, "在双击添加定额时出错，请重新试试。", "问题提示", ui::MsgIcon::Information, [&] {
        auto& p = app_.pub;
        frmzhuct& main = app_.Frmzhuct();
        ui::Grid& g = app_.MainSheet();
        if (main.TreeView4.Visible()) {
          app_.host.MsgBox("请转换到表格状态下进行项目节的添加。", ui::MsgButtons::OK,
                           ui::MsgIcon::Information, "信息提示");
          return;
        }
        const std::string chosen = List2.Text();
        if (vb::Val(chosen) < 10000) return;
        p.CurrentRow = vb::CInt16(g.Row());

        // The section or item the quota goes under.
        double parentQuantity = 0;
        std::string parentUnit;
        for (int r = p.CurrentRow; r >= 1; --r) {
          if (!vb::Trim(g.TextMatrix(r, MainSheet::PartNo)).empty() ||
              !vb::Trim(g.TextMatrix(r, MainSheet::ItemNo)).empty() ||
              !vb::Trim(g.TextMatrix(r, MainSheet::SectionNo)).empty()) {
            parentUnit = vb::Trim(g.TextMatrix(r, MainSheet::Unit));
            parentQuantity = vb::Val(g.TextMatrix(r, MainSheet::Quantity));
            break;
          }
        }
        const long rowId = preset::RowIdValue(g.TextMatrix(p.CurrentRow, MainSheet::RowId));
        if (preset::IsProtected(preset::RowCommand::AddQuota, p.ProjectKind, p.ProjectSubKind,
                                rowId))
          return;

        // A row without a library text would not be costed.
        const std::string book = Combo3.Text();
        const std::optional<Library> library = BookOf(book);
        if (!library) return;
        if (*library == Library::Budget && quota::HandToSynthesizer(app_, vb::Trim(chosen), Left()))
          return;
        if (!main.QuotaRowsMayGoBelow(p.CurrentRow, 1)) return;

        const frmzhuct::InsertedRow inserted = main.Chrh();
        if (!inserted.inserted) return;
        const int r = inserted.row;
        p.CurrentLine = chosen;
        modpubvar::SplitCatalogueLine(app_);
        const auto f = p.LineFields;
        g.SetTextMatrix(r, MainSheet::Name, p.QuotaNameIndent + vb::Trim(f[2]));
        g.SetTextMatrix(r, MainSheet::QuotaNo, items::PlainNumber(vb::Val(f[1])));
        g.SetTextMatrix(r, MainSheet::Unit, f[4]);
        g.SetTextMatrix(r, MainSheet::QuotaQuantity, items::PlainNumber(vb::Val(f[3])));
        g.SetTextMatrix(r, MainSheet::QuotaSource, std::string(quota::Info(*library).sourceText));
        for (int c : {MainSheet::Combination, MainSheet::QuotaData, MainSheet::BudgetPrice})
          g.SetTextMatrix(r, c, "");
        g.SetRowForeColorAndCellAlignment(r, p.LevelColour4, MainSheet::Name, p.LevelAlign4);

        if (vb::Trim(main.StatusBar1.Panels(6).Text()) == "相关" && parentQuantity != 0 &&
            vb::Val(g.TextMatrix(r, MainSheet::Quantity)) == 0) {
          double quantity = parentQuantity;
          if (vb::Trim(g.TextMatrix(r, MainSheet::Unit)) == "t" && parentUnit == "kg")
            quantity = parentQuantity / 1000;
          g.SetTextMatrix(r, MainSheet::Quantity, items::PlainNumber(quantity));
        }

        g.SetRow(r);
        p.CurrentRow = vb::CInt16(r);
        // A free table keeps an empty row below its last one.
        if (p.ProjectKind == 3 && p.ProjectSubKind == 88 && r == g.Rows() - 1) {
          main.Chrh();
          g.SetRow(r);
          p.CurrentRow = vb::CInt16(r);
        }
        Subflhpd();
        p.ProjectModified = 1;
        p.ResourcesScreened = 0;
      });
}

void frmxmtj::Subflhpd() {
  ui::Quietly([&] {
    auto& p = app_.pub;
    ui::Grid& g = app_.MainSheet();
    const int r = p.CurrentRow;
    const double q = vb::Val(g.TextMatrix(r, MainSheet::QuotaNo));
    // A category without a name would leave the row with no category at all.
    const std::optional<int> entry = items::QuotaFeeCategory(Combo3.Text(), q);
    if (entry && !vb::Trim(p.FeeCategoryNames[*entry]).empty())
      g.SetTextMatrix(r, MainSheet::FeeCategory, p.FeeCategoryNames[*entry]);
    const double c = std::nearbyint(vb::Val(g.TextMatrix(r, MainSheet::FeeCategory)));
    if (c < 0 || c > 35) return;
    const int k = vb::ToIntegerOrFail<int>(c);
    const int columns[] = {MainSheet::MeasureRate, MainSheet::SiteRate, MainSheet::IndirectRate};
    for (int i = 0; i < 3; ++i) {
      const double rate = p.FeeRateTable(k, i + 1);
      g.SetTextMatrix(r, columns[i], rate == 0 ? std::string() : items::PlainNumber(rate));
    }
  });
}

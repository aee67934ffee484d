// What every program of random sequences shares (sequences_hands.h).

#include "sequences_hands.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include "gui/convert.h"
#include "gui/grid_model.h"
#include "gui/grid_view.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "sheet_sequences.h"

namespace sequences::detail {

std::string Trimmed(const std::string& s) {
  return vb::Trim(s);
}

std::string FileBytes(const fs::path& path) {
  std::string b;
  if (!textfile::ReadBytes(path, b)) return "<unreadable>";
  return b;
}

Lines FileLines(const fs::path& path) {
  Lines lines;
  textfile::ReadFile(path, lines);
  return lines;
}

Cells Snapshot(const ui::Grid& g) {
  Cells cells(static_cast<size_t>(g.Rows()));
  for (int r = 0; r < g.Rows(); ++r)
    for (int c = 0; c < g.Cols(); ++c) cells[static_cast<size_t>(r)].push_back(g.TextMatrix(r, c));
  return cells;
}

namespace {
QPoint Centre(gui::GridView& grid, int r, int c) {
  gui::GridModel* m = grid.gridModel();
  const QModelIndex idx = m->index(m->TableRow(r), m->TableCol(c));
  grid.scrollTo(idx);
  return grid.visualRect(idx).center();
}
}  // namespace

void ClickGridCell(gui::GridView& grid, int r, int c, Qt::KeyboardModifiers mods) {
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, mods, Centre(grid, r, c));
  QApplication::processEvents();
}

void DoubleClickGridCell(gui::GridView& grid, int r, int c) {
  ClickGridCell(grid, r, c);
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, Centre(grid, r, c));
  QApplication::processEvents();
}

void TypeInto(QWidget* target, const std::string& text) {
  for (const QChar ch : gui::Q(text)) {
    if (ch.unicode() < 128) {
      QTest::keyClicks(target, QString(ch));
    } else {
      QInputMethodEvent commit;
      commit.setCommitString(QString(ch));
      QApplication::sendEvent(target, &commit);
    }
  }
}

QWidget* GridKeys(gui::GridView& grid) {
  return grid.Editor()->isVisible() ? static_cast<QWidget*>(grid.Editor()) : &grid;
}

}  // namespace sequences::detail

namespace sequences {

std::string Describe(uint64_t seed, const Finding& f) {
  return "seed " + std::to_string(seed) + " step " + std::to_string(f.step) + " " + f.check + ": " +
         f.detail;
}

std::string DescribeWithSteps(uint64_t seed, const Result& r) {
  std::string out;
  for (const Finding& f : r.findings) out += Describe(seed, f) + "\n";
  out += "steps:";
  for (const std::string& a : r.actions) out += "\n  " + a;
  return out;
}

}  // namespace sequences

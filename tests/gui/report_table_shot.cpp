// The report table of the dump test as the Qt view draws it, header merges
// included, for the picture under docs/screens.
// report_table_shot OUT.png: saves a picture of the window and ends.

#include <QApplication>

#include "../report/report_table_fixture.h"
#include "form_shot.h"
#include "gui/qt_host.h"

namespace {

class TableWindow : public ui::Form {
 public:
  TableWindow() : ui::Form("frmTable") {
    SetCaption("报表表格");
    SetStartUpPosition(0);
    Move(0, 0, 9000, 3900);
    FillReportTableFixture(VSFlexGrid1.grid);
    Resize.connect([this] { VSFlexGrid1.Move(0, 0, ScaleWidth(), ScaleHeight()); });
  }
  ui::GridControl VSFlexGrid1{*this, "VSFlexGrid1"};
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  gui::QtHost host;
  TableWindow form;
  return ShowFormOrSavePicture(app, host, form, argc, argv);
}

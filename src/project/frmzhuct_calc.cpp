// The main window's calculation commands.

#include "common/app.h"
#include "common/frmzhuct.h"
#include "project/calc_driver.h"
#include "project/calc_fees.h"
#include "project/calc_row.h"
#include "project/calc_screening.h"

void frmzhuct::Gcxmjs() {
  calc::Gcxmjs(app);
}

void frmzhuct::Gcjafjs() {
  calc::Gcjafjs(app);
}

void frmzhuct::Ysdjsx() {
  calc::Ysdjsx(app);
}

void frmzhuct::ysdjh_Click() {
  calc::ysdjh_Click(app);
}

void frmzhuct::zdfxqf_Click() {
  subzdqf();
}

void frmzhuct::subzdqf() {
  calc::subzdqf(app);
}

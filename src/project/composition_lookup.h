#pragma once
// The composition of the current quota row, fetched from its library when
// the row holds none yet, so that the row information can analyse its cost.

#include "common/app.h"

// frmzhuct.Subdb1G: works on row CurrentRow of the MainSheet. Fills the
// composition cell with the library's data line of the row's quota. It
// leaves alone a row whose composition cell holds anything and an adjusted
// row: an adjusted composition starts with a resource code, and the library
// line, which starts with the quota number, would misalign its pairs.
void Subdb1G(App& app);

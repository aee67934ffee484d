#pragma once
// Line splitters: every text file of the program is read line by line and
// each line is taken apart by one of these. The caller puts the text into the
// splitter's source variable, calls it and reads the fields from slot 1 on.
// Each shows its own message on a failure and never throws.

#include <string_view>

#include "common/app.h"
#include "platform/vbarray.h"

namespace modpubvar {

// CellNoteLine -> CellNoteFields: row, column, note text.
void SplitNoteLine(App& app);
// CellFormatLine -> CellFormatFields, up to 6 fields.
void SplitCellFormatLine(App& app);
// The remaining ones split CurrentLine into LineFields.
void SplitCatalogueLine(App& app);  // code, name, unit, price
void SplitQuotaLine(App& app);      // up to 7 fields at either comma
void SplitQuotaLineBars(App& app);  // up to 7 fields at "┊"
void SplitLine20(App& app);
void SplitLine50(App& app);
void SplitLine200(App& app);
void SplitAdjustLine(App& app);   // up to 4 fields at "┊"
void SplitPriceLine25(App& app);  // up to 25 fields at "┊"
void SplitFileLine35(App& app);   // up to 35 fields at "|"
// A bill-of-quantities entry: slot 1 the text before the first blank that
// follows text, slot 3 the text after the last blank, slot 2 what lies
// between, each trimmed.
void SplitBillItemName(App& app);
// MultiplierLine -> MultiplierFields, up to 6 fields.
void SplitMultiplierLine(App& app);

// The fields SplitLine200 would store, read in place without a copy: a
// pass over many lines reads them so, splitting each into the same object.
// Valid while the line's text is; an index outside 0..200 fails as
// LineFields' does.
class LineFieldViews {
 public:
  LineFieldViews() = default;
  explicit LineFieldViews(std::string_view line) { Split(line); }
  void Split(std::string_view line);
  std::string_view operator[](long k) const {
    const std::string_view field = fields_[k];
    return k <= count_ ? field : std::string_view();
  }

 private:
  vb::Array<std::string_view, 0, 200> fields_;
  int count_ = 0;
};

}  // namespace modpubvar

#pragma once
// Shared state of the main program (being completed: every variable of the
// shared state goes here with its type, bounds and start value).

#include <cstdint>
#include <string>

#include "platform/vbarray.h"

struct ModPubVar {
  // Line reading.
  std::string CurrentLine;
  vb::Array<std::string, 0, 200> LineFields;
  std::string CellNoteLine;
  vb::Array<std::string, 0, 5> CellNoteFields;
  std::string CellFormatLine;
  vb::Array<std::string, 0, 8> CellFormatFields;
  std::string MultiplierLine;
  vb::Array<std::string, 0, 6> MultiplierFields;

  std::string EvalResultText;
  int16_t ReferenceMissing = 0;
  int16_t FormulaRow = 0;
  int16_t AmountDecimals = 0;
};

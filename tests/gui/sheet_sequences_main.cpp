// The random sequences of the person's commands in qelmo for minutes, seed
// after seed (see sheet_sequences.h and sequences_cli.h). --sheet-only draws
// the sheet's commands alone, as the first runs did, so that their seeds run
// as they ran then; --first-windows draws the windows' kinds as their first
// runs did, without the kinds added since.
//
// Run it through scripts/sequences, which gives it folders of its own.

#include "sequences_cli.h"

int main(int argc, char** argv) {
  return sequences::Main(argc, argv, {"qelmo_sequences", sequences::Kinds, sequences::Run});
}

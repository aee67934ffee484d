// The random sequences of the person's commands in dorvek for minutes, seed
// after seed (see dorvek_sequences.h and sequences_cli.h).
//
// Run it through scripts/sequences --dorvek, which gives it folders of its own.

#include "dorvek_sequences.h"
#include "sequences_cli.h"

int main(int argc, char** argv) {
  return sequences::Main(argc, argv,
                         {"dorvek_sequences", sequences::dorvek::Kinds, sequences::dorvek::Run});
}

#pragma once
// The command line of a program of random sequences (qelmo_sequences,
// dorvek_sequences): seed after seed for minutes or a number of seeds, each
// finding printed with its seed and steps; with --attribute the seed is run
// again without each kind of command it used, and the kinds it cannot do
// without are named.
//
//   NAME [--minutes M | --seeds N] [--seed FIRST] [--steps N]
//        [--off KIND,KIND...] [--sheet-only] [--first-windows] [--attribute]
//        [--verbose] [--kinds]

#include <functional>
#include <string>
#include <vector>

#include "sheet_sequences.h"

namespace sequences {

struct Program {
  const char* name;
  // The kinds Options::off takes.
  std::function<const std::vector<std::string>&()> kinds;
  std::function<Result(const Options&)> run;
};

// Runs the program's sequences in a QApplication of its own; the exit code.
int Main(int argc, char** argv, const Program& program);

}  // namespace sequences

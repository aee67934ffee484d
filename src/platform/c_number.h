#pragma once
// The C library reads a number by the locale the desktop sets (Qt takes it
// from the environment): where the decimal sign is a comma, strtod reads
// "1.5" as 1. The program's cells and files always write a point.

namespace platform {

// strtod as the "C" locale reads, whatever the process's locale says.
double StrtodC(const char* text, char** end);

}  // namespace platform

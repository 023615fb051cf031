#pragma once

#include "batchoptions.h"

#include <cstdio>

// Runs --records-import, --records-export or --records-salvage on the records database. Gives the
// exit status: 0; 1 for an import that refused some lines (each reported on err) and added the
// others; 2 for an import that refused every line it read, and after a one-line message on err (a
// file that cannot be read, or is UTF-8 read as code page 932, a database that cannot be opened or
// written, a summary that cannot be written on out).
int RunRecords(const BatchOptions &options, std::FILE *out, std::FILE *err);

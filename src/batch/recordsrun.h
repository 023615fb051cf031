#pragma once

#include "batchoptions.h"

#include <cstdio>

// Runs --records-import, --records-export or --records-salvage on the records database. Gives
// the exit status: 0; 1 for an import that refused some lines (each reported on err); 2 after a
// one-line message on err.
int RunRecords(const BatchOptions &options, std::FILE *out, std::FILE *err);

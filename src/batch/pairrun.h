#pragma once

#include "batchoptions.h"

#include <cstdio>

// --pair: two persons per line "NAME1<TAB>DATE1<TAB>NAME2<TAB>DATE2" of the input, both charted
// with the chart's groups and methods, with their pair number and the relations of their core
// numbers. Gives the exit status: 0; 1 when some lines were left out (each said on err); 2 after
// a one-line message on err.
int RunPairBatch(const BatchOptions &options, int inFd, std::FILE *out, std::FILE *err);

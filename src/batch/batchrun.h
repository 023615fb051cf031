#pragma once

#include "batchoptions.h"

#include <QString>

#include <cstdio>

// The longest name (one line of input, in bytes) and the longest translation of one name (in
// characters) that a run takes: they bound the memory a run needs, whatever its input.
inline constexpr qsizetype BatchNameLimit = 10'000'000;
inline constexpr qsizetype BatchTranslationLimit = 10'000'000;

// Runs the batch calculator: loads the group, calculates every name and writes the records to
// out. Gives the exit status: 0, or 2 after a one-line message on err.
// Writes "velmoth-batch: " and the message on one line (line breaks in it become spaces).
void PrintProblem(std::FILE *err, QString message);

int RunBatch(const BatchOptions &options, int inFd, std::FILE *out, std::FILE *err);

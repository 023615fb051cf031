#pragma once

#include "batchoptions.h"

#include <QString>

#include <cstdio>

// Runs the batch calculator: loads the group, calculates every name and writes the records to
// out. Gives the exit status: 0, or 2 after a one-line message on err.
// Writes "velmoth-batch: " and the message on one line (line breaks in it become spaces).
void PrintProblem(std::FILE *err, QString message);

int RunBatch(const BatchOptions &options, int inFd, std::FILE *out, std::FILE *err);

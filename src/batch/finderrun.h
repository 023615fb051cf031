#pragma once

#include "batchoptions.h"

#include <cstdio>

// Runs a name search (--family, --want-destiny, --given-names ...): loads the three groups,
// takes the candidates from the names, standard input or the name dictionary, and writes the
// candidates whose numbers meet every condition. Gives the exit status: 0, or 2 after a one-line
// message on err.
int RunFinder(const BatchOptions &options, int inFd, std::FILE *out, std::FILE *err);

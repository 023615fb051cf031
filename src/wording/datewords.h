#pragma once

#include "chart/chartdate.h"

#include <QString>

// Why a birth date was refused, as the windows and the batch tool say it (one line, through the
// toolkit's translation, context "ChartDate"); empty when nothing was refused.
QString DateProblemText(const ParsedDate &parsed);

#pragma once

#include "state/groupdata.h"
#include "state/letterindex.h"

#include <QString>

#include <array>

// The 36 default value texts, by letter index ("A".."Z" are 0..25, "0".."9" are 26..35).
std::array<QString, GroupData::ValueCount> DefaultValues();

#pragma once

#include "batchoptions.h"

#include "state/groupdata.h"

#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <optional>
#include <string_view>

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

// Charts every line "NAME<TAB>DATE" of the input (--chart); the same exit statuses, and 1 when
// some lines were left out for a date that does not exist.
int RunChartBatch(const BatchOptions &options, int inFd, std::FILE *out, std::FILE *err);

// A group as the group chooser loads it, with the name the chooser shows for it, into a fresh
// copy, from the folder given (empty: the program's own group folders). The folders are only
// read. Gives a message when a folder is missing.
QString LoadBatchGroup(
    const QString &groupsFolder, int groupNumber, GroupData &group, QString &groupName);

// One line of input as text, or nothing when it is not text in the encoding. A UTF-8 byte order
// mark at the start of the first line is skipped.
std::optional<QString> DecodeInputLine(
    std::string_view line, std::int64_t number, InputEncoding encoding, QStringDecoder &utf8);
// The message for a line that is not text in the encoding. A list saved by a spreadsheet program
// on a Japanese system is in Shift_JIS: the message names the option that reads it.
QString NotTextProblem(std::int64_t number, InputEncoding encoding);

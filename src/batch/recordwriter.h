#pragma once

#include "batchoptions.h"
#include "outputbuffer.h"

#include "chart/chart.h"
#include "chart/timeline.h"
#include "engine/ruling.h"
#include "state/groupdata.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

// What the Calculate command shows for one name.
struct BatchRecord {
    QString name;
    QString spelling; // what counted, when names are spelled
    QString translation;
    std::int64_t ruling = 0;
    std::optional<Report> report; // none for a ruling number of 0
    std::optional<QString> meaning; // only when an item was asked for
    std::array<QString, GroupData::ItemCount> meanings; // items 1..7, when all were asked for
    std::optional<QString> sheet; // the reading sheet written for it, when there is one
};

// One person's chart (--chart).
struct ChartRecord {
    const Chart *chart = nullptr;
    const TimelineNumbers *timeline = nullptr; // with --cycles
    std::optional<QString> sheet; // the chart sheet written for it, when there is one
};

// The fields beyond the nine every record has, in this order.
struct RecordFields {
    bool spelling = false; // the spelling that counted, right after the name
    // The chart's fields instead: name (and spelling), date, the nine numbers (and sheet).
    bool chart = false;
    bool cycles = false; // with chart: the timeline's fields after most (CycleFieldNames)
    bool meaning = false; // the meaning of one item
    // The meanings of all seven items, under their names: a column each (its header the item's
    // name, or "itemN" for an item without one), or in JSON one array of objects.
    std::optional<std::array<QString, GroupData::ItemCount>> itemNames;
    bool sheet = false; // the reading sheet's file
};

// Writes the records in one output format: a beginning, one record per name, an end.
class RecordWriter {
public:
    virtual ~RecordWriter() = default;
    virtual void begin(const RecordFields &fields) = 0;
    virtual void write(const BatchRecord &record) = 0;
    virtual void writeChart(const ChartRecord &record) = 0;
    virtual void end() = 0;
};

// forSpreadsheet: TSV and CSV begin with a UTF-8 byte order mark, end every record in CR LF and
// write a text that a spreadsheet program would run as a formula with a leading apostrophe
// (store/spreadsheettext.h); without it a text is written exactly as it is.
std::unique_ptr<RecordWriter> MakeRecordWriter(
    OutputFormat format, OutputBuffer &out, bool forSpreadsheet = false);

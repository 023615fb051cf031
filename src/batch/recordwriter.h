#pragma once

#include "batchoptions.h"
#include "outputbuffer.h"

#include "engine/ruling.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// What the Calculate command shows for one name.
struct BatchRecord {
    QString name;
    QString translation;
    std::int64_t ruling = 0;
    std::optional<Report> report; // none for a ruling number of 0
    std::optional<QString> meaning; // only when an item was asked for
};

// Writes the records in one output format: a beginning, one record per name, an end.
class RecordWriter {
public:
    virtual ~RecordWriter() = default;
    virtual void begin(bool withMeaning) = 0;
    virtual void write(const BatchRecord &record) = 0;
    virtual void end() = 0;
};

std::unique_ptr<RecordWriter> MakeRecordWriter(OutputFormat format, OutputBuffer &out);

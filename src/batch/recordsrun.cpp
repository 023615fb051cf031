#include "recordsrun.h"

#include "batchrun.h"

#include "records/recordsdatabase.h"
#include "records/recordsexchange.h"
#include "store/grouplocation.h"

#include <QFile>
#include <QSaveFile>

namespace {

QString recordsPath(const BatchOptions &options)
{
    return options.recordsFile.isEmpty() ? GetAppDir() + RecordsFileName : options.recordsFile;
}

int importPersons(
    const BatchOptions &options, RecordsDatabase &records, std::FILE *out, std::FILE *err)
{
    QFile file(options.recordsImport);
    if (!file.open(QIODevice::ReadOnly)) {
        PrintProblem(err,
            QStringLiteral("cannot read %1: %2").arg(options.recordsImport, file.errorString()));
        return 2;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        PrintProblem(err,
            QStringLiteral("cannot read %1: %2").arg(options.recordsImport, file.errorString()));
        return 2;
    }
    const CsvImport import = ReadPersonsCsv(bytes,
        options.inputEncoding == InputEncoding::Cp932 ? CsvEncoding::Cp932 : CsvEncoding::Utf8);
    for (const CsvRefusal &refusal : import.refused) {
        std::fprintf(err, "%s:%lld: %s\n", qPrintable(options.recordsImport),
            static_cast<long long>(refusal.line), refusal.reason.toUtf8().constData());
    }
    if (!import.persons.isEmpty() && !records.addPersons(import.persons)) {
        PrintProblem(err, records.message());
        return 2;
    }
    std::fprintf(out, "added %lld persons, refused %lld lines\n",
        static_cast<long long>(import.persons.size()),
        static_cast<long long>(import.refused.size()));
    return import.refused.isEmpty() ? 0 : 1;
}

int exportRecords(const BatchOptions &options, RecordsDatabase &records, std::FILE *err)
{
    QSaveFile file(options.recordsExport);
    if (!file.open(QIODevice::WriteOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        PrintProblem(err,
            QStringLiteral("cannot write %1: %2").arg(options.recordsExport, file.errorString()));
        return 2;
    }
    QString error;
    const bool written = options.format == OutputFormat::Json
        ? ExportRecordsJson(records, file, &error)
        : ExportRecordsCsv(records, file, &error);
    if (!written || !file.commit()) {
        if (error.isEmpty())
            error = file.errorString();
        file.cancelWriting();
        PrintProblem(err, QStringLiteral("cannot write %1: %2").arg(options.recordsExport, error));
        return 2;
    }
    return 0;
}

} // namespace

int RunRecords(const BatchOptions &options, std::FILE *out, std::FILE *err)
{
    // An export only reads: it never makes a database that is not there.
    RecordsDatabase records(recordsPath(options));
    if (records.open(options.recordsExport.isEmpty()) != RecordsState::Ready) {
        PrintProblem(err, records.message());
        return 2;
    }
    return options.recordsImport.isEmpty() ? exportRecords(options, records, err)
                                           : importPersons(options, records, out, err);
}

#include "recordsrun.h"

#include "batchrun.h"

#include "records/recordsdatabase.h"
#include "records/recordsexchange.h"
#include "store/grouplocation.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace {

QString recordsPath(const BatchOptions &options)
{
    return options.recordsFile.isEmpty() ? GetAppDir() + RecordsFileName : options.recordsFile;
}

// In code page 932, a file that is UTF-8 with characters beyond ASCII would be read as other
// characters and stored garbled: it is refused before anything is added.
bool refusesUtf8AsCp932(const QString &path, QFile &file, std::FILE *err)
{
    QString error;
    const CsvTextCheck check = CheckCsvText(file, &error);
    if (error.isEmpty() && !file.seek(0))
        error = file.errorString();
    if (!error.isEmpty()) {
        PrintProblem(err, QStringLiteral("cannot read %1: %2").arg(path, error));
        return true;
    }
    if (check.isMultibyteUtf8()) {
        PrintProblem(err,
            QStringLiteral("%1 is UTF-8 text, not code page 932: import it without "
                           "--input-encoding cp932 (nothing was added)")
                .arg(path));
        return true;
    }
    return false;
}

int importPersons(
    const BatchOptions &options, RecordsDatabase &records, std::FILE *out, std::FILE *err)
{
    const QString &path = options.recordsImport;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        PrintProblem(err, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return 2;
    }
    const CsvEncoding encoding
        = options.inputEncoding == InputEncoding::Cp932 ? CsvEncoding::Cp932 : CsvEncoding::Utf8;
    if (encoding == CsvEncoding::Cp932 && refusesUtf8AsCp932(path, file, err))
        return 2;
    // One line at a time into one transaction: the memory stays the same however long the file.
    PersonsCsvReader reader(file, encoding);
    const QByteArray pathText = path.toUtf8();
    const auto report = [&](const CsvRefusal &refusal) {
        std::fprintf(err, "%s:%lld: %s\n", pathText.constData(),
            static_cast<long long>(refusal.line), refusal.reason.toUtf8().constData());
    };
    const bool stored = records.addPersons(
        [&] { return reader.nextPerson(report); }, [&] { return reader.error().isEmpty(); });
    if (!reader.error().isEmpty()) {
        PrintProblem(err,
            QStringLiteral("cannot read %1: %2 (nothing was added)").arg(path, reader.error()));
        return 2;
    }
    if (!stored) {
        PrintProblem(err, records.message());
        return 2;
    }
    const long long added = reader.personCount();
    const long long refused = reader.refusedCount();
    std::fprintf(out, "added %lld persons, refused %lld lines\n", added, refused);
    if (std::fflush(out) != 0 || std::ferror(out)) {
        PrintProblem(err,
            QStringLiteral("cannot write the summary on standard output: %1 (the %2 persons "
                           "were added)")
                .arg(QString::fromLocal8Bit(std::strerror(errno)))
                .arg(added));
        return 2;
    }
    if (refused == 0)
        return 0;
    return added > 0 ? 1 : 2;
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

#include "recordsrun.h"

#include "batchrun.h"

#include "records/recordsdatabase.h"
#include "records/recordsexchange.h"
#include "records/recordsfiles.h"
#include "records/recordssalvage.h"
#include "store/grouplocation.h"

#include <QFile>
#include <QFileInfo>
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

// What went wrong with the records, in the batch tool's words: the window's advice ("continue
// without the records") and SQLite's raw texts for a lock are no use here.
QString problemOf(const RecordsDatabase &records)
{
    const QString file = records.path();
    const QString cause
        = records.cause().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(records.cause());
    if (records.failure() == RecordsFailure::Locked || records.state() == RecordsState::Locked)
        return QStringLiteral("another program is using the records database %1; nothing was "
                              "changed, try again when it is done")
            .arg(file);
    switch (records.failure()) {
    case RecordsFailure::TooLong:
        return QStringLiteral("a name, reading, spelling or contact is too long for the records "
                              "(names %1, contacts %2 characters at most); nothing was added")
            .arg(PersonNameLimit)
            .arg(PersonContactLimit);
    case RecordsFailure::ReadOnly:
        return QStringLiteral("the records database %1 is damaged and can only be read; "
                              "velmoth-batch --records-salvage copies what can be read into a "
                              "new database")
            .arg(file);
    case RecordsFailure::Other:
        return QStringLiteral("cannot write the records database %1%2").arg(file, cause);
    case RecordsFailure::Locked:
    case RecordsFailure::None:
        break;
    }
    switch (records.state()) {
    case RecordsState::Damaged:
        return QStringLiteral("the records database %1 is damaged%2; nothing was written to it "
                              "(velmoth-batch --records-salvage copies what can be read into a "
                              "new database)")
            .arg(file, cause);
    case RecordsState::Newer:
        return QStringLiteral("the records database %1 was made by a newer version%2")
            .arg(file, cause);
    case RecordsState::NotOurs:
        return QStringLiteral("%1 is not a records database of this program (nothing was written "
                              "to it)")
            .arg(file);
    case RecordsState::ForeignLog:
        return QStringLiteral("%1-wal is the log of another database, not of %1; move it to "
                              "another folder and run again (nothing was written)")
            .arg(file);
    case RecordsState::Locked:
    case RecordsState::CannotOpen:
    case RecordsState::Closed:
    case RecordsState::Ready:
        break;
    }
    if (!QFileInfo::exists(file))
        return QStringLiteral("cannot open the records database %1: there is no such file")
            .arg(file);
    return QStringLiteral("cannot open the records database %1%2").arg(file, cause);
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
    qint64 skipped = 0;
    const bool stored = records.addPersons([&] { return reader.nextPerson(report); },
        [&] { return reader.error().isEmpty(); },
        options.addDuplicates ? DuplicateChoice::Add : DuplicateChoice::Skip, &skipped);
    if (!reader.error().isEmpty()) {
        PrintProblem(err,
            QStringLiteral("cannot read %1: %2 (nothing was added)").arg(path, reader.error()));
        return 2;
    }
    if (!stored) {
        PrintProblem(err, problemOf(records));
        return 2;
    }
    const long long added = reader.personCount() - skipped;
    const long long refused = reader.refusedCount();
    // Scripts read the summary's start, which stays as it was before duplicates were skipped.
    std::fprintf(out,
        "added %lld persons, refused %lld lines, skipped %lld already in the records\n", added,
        refused, static_cast<long long>(skipped));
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
    // A person skipped as one the records hold already was read and is there: no failure.
    return added + skipped > 0 ? 1 : 2;
}

bool writeExport(
    const BatchOptions &options, RecordsDatabase &records, QIODevice &out, QString *error)
{
    return options.format == OutputFormat::Json ? ExportRecordsJson(records, out, error)
                                                : ExportRecordsCsv(records, out, error);
}

int exportToStandardOutput(
    const BatchOptions &options, RecordsDatabase &records, std::FILE *out, std::FILE *err)
{
    QFile file;
    QString error;
    if (!file.open(out, QIODevice::WriteOnly) || !writeExport(options, records, file, &error)
        || !file.flush()) {
        PrintProblem(err,
            QStringLiteral("cannot write standard output: %1")
                .arg(error.isEmpty() ? file.errorString() : error));
        return 2;
    }
    return 0;
}

QString englishTargetProblem(WriteTarget target)
{
    switch (target) {
    case WriteTarget::LiveDatabase:
        return QStringLiteral("it is the records database or its log");
    case WriteTarget::Database:
        return QStringLiteral("it is an SQLite database, which the export would destroy");
    case WriteTarget::NotAFile:
        return QStringLiteral("it is not a regular file (use - for standard output)");
    case WriteTarget::Writable:
        break;
    }
    return QString();
}

int exportRecords(
    const BatchOptions &options, RecordsDatabase &records, std::FILE *out, std::FILE *err)
{
    if (options.recordsExport == u"-")
        return exportToStandardOutput(options, records, out, err);
    const WriteTarget target = CheckWriteTarget(options.recordsExport, records.path());
    if (target != WriteTarget::Writable) {
        PrintProblem(err,
            QStringLiteral("will not write %1: %2")
                .arg(options.recordsExport, englishTargetProblem(target)));
        return 2;
    }
    QSaveFile file(options.recordsExport);
    if (!file.open(QIODevice::WriteOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        PrintProblem(err,
            QStringLiteral("cannot write %1: %2").arg(options.recordsExport, file.errorString()));
        return 2;
    }
    QString error;
    if (!writeExport(options, records, file, &error) || !file.commit()) {
        if (error.isEmpty())
            error = file.errorString();
        file.cancelWriting();
        PrintProblem(err, QStringLiteral("cannot write %1: %2").arg(options.recordsExport, error));
        return 2;
    }
    return 0;
}

int salvageRecords(const BatchOptions &options, std::FILE *out, std::FILE *err)
{
    const RecordsSalvage salvage = SalvageRecords(recordsPath(options));
    if (!salvage.failure.isEmpty()) {
        PrintProblem(err,
            QStringLiteral("cannot salvage %1: %2").arg(recordsPath(options), salvage.failure));
        return 2;
    }
    std::fprintf(out,
        "copied %lld persons, %lld readings and %lld notes to %s; %lld damaged stretches "
        "passed over, %lld rows without their person left out\n",
        static_cast<long long>(salvage.persons), static_cast<long long>(salvage.readings),
        static_cast<long long>(salvage.notes), salvage.file.toUtf8().constData(),
        static_cast<long long>(salvage.unreadableStretches),
        static_cast<long long>(salvage.orphans));
    return 0;
}

} // namespace

int RunRecords(const BatchOptions &options, std::FILE *out, std::FILE *err)
{
    if (options.recordsSalvage)
        return salvageRecords(options, out, err);
    RecordsDatabase records(recordsPath(options));
    // An export only reads: it never makes a database that is not there, nor writes to one.
    const RecordsState state
        = options.recordsExport.isEmpty() ? records.open() : records.openReadOnly();
    if (state != RecordsState::Ready) {
        PrintProblem(err, problemOf(records));
        return 2;
    }
    return options.recordsImport.isEmpty() ? exportRecords(options, records, out, err)
                                           : importPersons(options, records, out, err);
}

// A group folder of eight fuzzed files (the input cut at 0xFF bytes: file 0 to 7; a missing
// piece is a missing file), loaded as the group chooser and the settings panel load it. When the
// save check lets the settings copy be saved, it is saved into another folder and loaded again:
// every text comes back as it was, but for a leading CR LF that comes back as LF; and the saved
// copy loads for calculation without a fault, as the settings copy.
#include "fuzzcheck.h"

#include "store/groupfiles.h"
#include "store/grouprecords.h"
#include "store/savecheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int Group = 1;

class CountingSink final : public MessageSink {
public:
    void ShowMessage(const QString &, const QString &) override { ++messages; }
    int messages = 0;
};

// Two application folders, made once per run (in TMPDIR: a memory file system keeps the syncs of
// the saves cheap).
struct Folders {
    QTemporaryDir root;
    QString loaded;
    QString saved;
    Folders()
    {
        FUZZ_CHECK(root.isValid());
        loaded = root.path() + QStringLiteral("/loaded/");
        saved = root.path() + QStringLiteral("/saved/");
        FUZZ_CHECK(QDir().mkpath(GroupFolderPath(loaded, Group)));
        FUZZ_CHECK(QDir().mkpath(GroupFolderPath(saved, Group)));
    }
};

Folders &folders()
{
    static Folders instance;
    return instance;
}

void writeFiles(const QList<QByteArrayView> &pieces)
{
    for (int k = 0; k < GroupFileCount; ++k) {
        const QString path = GroupFilePath(folders().loaded, Group, k);
        QFile::remove(path);
        if (k >= pieces.size())
            continue;
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly));
        FUZZ_CHECK(file.write(pieces[k].data(), pieces[k].size()) == pieces[k].size());
    }
}

// Every field of both copies' files, compared text for text.
bool sameGroup(const GroupData &written, const GroupData &read)
{
    for (int k = 0; k < GroupFileCount; ++k) {
        const QStringList before = GroupFileFields(written, k);
        const QStringList after = GroupFileFields(read, k);
        for (qsizetype i = 0; i < before.size(); ++i) {
            if (!fuzz::sameAfterRoundTrip(before[i], after[i]))
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    writeFiles(fuzz::piecesOf(data, size));
    const QString loadedFolder = folders().loaded;
    const QString savedFolder = folders().saved;
    GroupData calcCopy;
    GroupData settingsCopy;
    bool calcLoaded[GroupFileCount];
    for (int k = 0; k < GroupFileCount; ++k) {
        calcLoaded[k] = LoadGroupFile(loadedFolder, Group, k, LoadRules::Calculation, calcCopy);
        LoadGroupFile(loadedFolder, Group, k, LoadRules::Settings, settingsCopy);
    }
    FUZZ_CHECK(ReadGroupName(loadedFolder, Group) == settingsCopy.GroupName);
    // Both loads take the same fields, wherever the calculation load was not abandoned.
    for (int k = 0; k < GroupFileCount; ++k) {
        if (!calcLoaded[k])
            continue;
        GroupData calc = calcCopy;
        calc.GroupName = settingsCopy.GroupName; // not taken for calculation
        FUZZ_CHECK(GroupFileFields(calc, k) == GroupFileFields(settingsCopy, k));
    }

    if (FindUnsavableText(settingsCopy))
        return 0; // the settings panel refuses to save it
    CountingSink sink;
    SaveGroup(savedFolder, Group, settingsCopy, sink);
    FUZZ_CHECK(sink.messages == 0);

    GroupData reloadedCalc;
    GroupData reloadedSettings;
    for (int k = 0; k < GroupFileCount; ++k) {
        LoadGroupFile(savedFolder, Group, k, LoadRules::Settings, reloadedSettings);
        FUZZ_CHECK(LoadGroupFile(savedFolder, Group, k, LoadRules::Calculation, reloadedCalc));
    }
    FUZZ_CHECK(sameGroup(settingsCopy, reloadedSettings));
    GroupData calc = reloadedCalc;
    calc.GroupName = reloadedSettings.GroupName;
    FUZZ_CHECK(calc == reloadedSettings);
    // Saved again unchanged, the files keep their bytes.
    QByteArray files[GroupFileCount];
    for (int k = 0; k < GroupFileCount; ++k) {
        QFile file(GroupFilePath(savedFolder, Group, k));
        FUZZ_CHECK(file.open(QIODevice::ReadOnly));
        files[k] = file.readAll();
    }
    for (int k = 0; k < GroupFileCount; ++k) {
        SaveGroupFile(savedFolder, Group, k, reloadedSettings, sink);
        QFile file(GroupFilePath(savedFolder, Group, k));
        FUZZ_CHECK(file.open(QIODevice::ReadOnly));
        FUZZ_CHECK(file.readAll() == files[k]);
    }
    return 0;
}

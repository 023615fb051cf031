#include "grouprecords.h"

#include "state/numbertext.h"
#include "store/bracketfields.h"
#include "store/groupfiles.h"

#include <QDir>

#include <optional>

namespace {

bool isFileIndex(int fileIndex)
{
    return fileIndex >= 0 && fileIndex <= GroupData::ItemCount;
}

bool isGroup(int group)
{
    return group >= 1 && group <= GroupCount;
}

// A flag as the files hold it: the number its text begins with, rounded half to even; nothing
// when that lies outside the 16-bit range.
std::optional<int> readFlag(const QString &field)
{
    const std::optional<std::int16_t> value = ToInt16(NumberOfText(field));
    if (!value)
        return std::nullopt;
    return *value;
}

// Item names, values and (for the settings copy) the group name: plain texts, never failing.
void copyRecordTexts(const FieldBuffer &fields, GroupData &data, bool withGroupName)
{
    for (int item = 1; item <= GroupData::ItemCount; ++item)
        data.itemName(item) = fields.field(ItemNamesField + item - 1);
    if (withGroupName)
        data.GroupName = fields.field(GroupNameField);
    for (int i = 0; i < GroupData::ValueCount; ++i)
        data.Values[i] = fields.field(ValuesField + i);
}

void copySpecialNumbers(const FieldBuffer &fields, GroupData &data)
{
    for (int i = 0; i < GroupData::SpecialCount; ++i)
        data.SpecialNum[i] = fields.field(SpecialsField + i);
}

void copyMeanings(const FieldBuffer &fields, GroupData &data, int item)
{
    for (int number = 1; number <= GroupData::MeaningCount; ++number)
        data.meaning(item, number) = fields.field(number - 1);
}

// The calculation rules: a flag out of range stops the load there, leaving that flag, the later
// flags and the special numbers as they were.
bool copyRecordForCalc(const FieldBuffer &fields, GroupData &data)
{
    copyRecordTexts(fields, data, false);
    for (int i = 0; i < GroupData::SpecialCount; ++i) {
        const std::optional<int> flag = readFlag(fields.field(FlagsField + i));
        if (!flag)
            return false;
        data.SpecialOn[i] = *flag;
    }
    copySpecialNumbers(fields, data);
    return true;
}

// The settings rules: a flag out of range keeps its value and the load goes on.
void copyRecordForSettings(const FieldBuffer &fields, GroupData &data)
{
    copyRecordTexts(fields, data, true);
    for (int i = 0; i < GroupData::SpecialCount; ++i) {
        if (const std::optional<int> flag = readFlag(fields.field(FlagsField + i)))
            data.SpecialOn[i] = *flag;
    }
    copySpecialNumbers(fields, data);
}

// The scan drops a CR directly after "[", so a text beginning with CR LF loads back as a lone LF.
// Writing such a text with that CR restored keeps a group that is loaded and saved unchanged byte
// for byte; it reads back the same either way.
QString asWritten(const QString &field)
{
    if (field.startsWith(u'\n'))
        return u'\r' + field;
    return field;
}

} // namespace

QStringList GroupFileFields(const GroupData &data, int fileIndex)
{
    QStringList fields;
    if (fileIndex == 0) {
        fields.reserve(RecordFieldCount);
        for (const QString &name : data.ItemNames)
            fields.append(name);
        fields.append(data.GroupName);
        for (const QString &value : data.Values)
            fields.append(value);
        for (const int flag : data.SpecialOn)
            fields.append(QString::number(flag));
        for (const QString &special : data.SpecialNum)
            fields.append(special);
    } else if (isFileIndex(fileIndex)) {
        fields.reserve(GroupData::MeaningCount);
        for (const QString &meaning : data.Meanings[fileIndex - 1])
            fields.append(meaning);
    }
    return fields;
}

bool LoadGroupFile(
    const QString &folder, int group, int fileIndex, LoadRules rules, GroupData &data)
{
    if (!isGroup(group) || !isFileIndex(fileIndex))
        return rules == LoadRules::Settings;
    const FieldBuffer fields
        = SplitBracketFields(ReadAllText(GroupFilePath(folder, group, fileIndex)));
    if (rules == LoadRules::Calculation && fields.count() > FieldBuffer::Capacity)
        return false;
    if (fileIndex != 0) {
        copyMeanings(fields, data, fileIndex);
        return true;
    }
    if (rules == LoadRules::Calculation)
        return copyRecordForCalc(fields, data);
    copyRecordForSettings(fields, data);
    return true;
}

GroupData LoadGroup(const QString &folder, int group, LoadRules rules, const GroupData &previous)
{
    GroupData data = previous;
    for (int file = 0; file < GroupFileCount; ++file)
        LoadGroupFile(folder, group, file, rules, data);
    return data;
}

bool SaveGroupFile(
    const QString &folder, int group, int fileIndex, const GroupData &data, MessageSink &sink)
{
    if (!isGroup(group) || !isFileIndex(fileIndex))
        return true;
    QStringList fields = GroupFileFields(data, fileIndex);
    for (QString &field : fields)
        field = asWritten(field);
    return WriteAllText(JoinBracketFields(fields), GroupFilePath(folder, group, fileIndex), sink);
}

bool SaveGroup(const QString &folder, int group, const GroupData &data, MessageSink &sink)
{
    bool saved = true;
    for (int file = 0; file < GroupFileCount; ++file)
        saved = SaveGroupFile(folder, group, file, data, sink) && saved;
    return saved;
}

QString ReadGroupName(const QString &folder, int group)
{
    return SplitBracketFields(ReadAllText(GroupFilePath(folder, group, 0))).field(GroupNameField);
}

std::array<QString, GroupCount> PrepareGroupFolders(const QString &folder)
{
    std::array<QString, GroupCount> names;
    for (int group = 1; group <= GroupCount; ++group) {
        // An existing folder, or one that cannot be made, is passed over: its files read empty.
        const QString groupFolder = GroupFolderPath(folder, group);
        QDir().mkdir(groupFolder);
        // What killed saves left behind; nothing else in the folder is touched.
        RemoveLeftovers(groupFolder);
        names[group - 1] = ReadGroupName(folder, group);
    }
    return names;
}

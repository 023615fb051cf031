#include "savecheck.h"

#include "savetexts.h"

#include "state/boxtext.h"
#include "state/letterindex.h"
#include "store/bracketfields.h"
#include "store/cp932.h"
#include "store/grouprecords.h"

namespace {

bool ComesBackThroughBrackets(const QString &field)
{
    const FieldBuffer back = SplitBracketFields(JoinBracketFields({ field }));
    return back.count() == 1 && ToBoxText(back.field(0)) == ToBoxText(field);
}

// Names the bracket fault that made the field come back altered.
TextFault BracketFault(const QString &field)
{
    int depth = 0;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field.at(i);
        if (c == u'[') {
            if (i + 1 < field.size() && field.at(i + 1) == u'\r')
                return TextFault::OpenBeforeBreak;
            ++depth;
        } else if (c == u']') {
            if (depth == 0)
                return TextFault::UnmatchedClose;
            --depth;
        }
    }
    return depth > 0 ? TextFault::UnclosedOpen : TextFault::Other;
}

QString CodePointText(const QString &character)
{
    const char32_t code = character.toUcs4().value(0);
    return QStringLiteral("U+%1").arg(quint32(code), 4, 16, QLatin1Char('0')).toUpper();
}

QString FaultMessage(TextFault fault, const QString &caption, const QString &field)
{
    switch (fault) {
    case TextFault::NotInCp932: {
        const QString character = FirstCharacterNotInCp932(field);
        QString message = RefuseCharacterText.arg(caption, character, CodePointText(character));
        const QString fullWidth = FullWidthFormInCp932(character);
        if (!fullWidth.isEmpty())
            message += u'\n' + RefuseFullWidthText.arg(fullWidth, CodePointText(fullWidth));
        return message;
    }
    case TextFault::UnmatchedClose:
        return RefuseUnmatchedCloseText.arg(caption);
    case TextFault::UnclosedOpen:
        return RefuseUnclosedOpenText.arg(caption);
    case TextFault::OpenBeforeBreak:
        return RefuseOpenBeforeBreakText.arg(caption);
    case TextFault::Other:
    case TextFault::None:
        break;
    }
    return RefuseOtherText.arg(caption);
}

} // namespace

TextFault CheckFieldText(const QString &field)
{
    if (!RoundTripsCp932(field))
        return TextFault::NotInCp932;
    if (!ComesBackThroughBrackets(field))
        return BracketFault(field);
    return TextFault::None;
}

QString FieldCaption(const GroupData &data, int fileIndex, int fieldIndex)
{
    if (fileIndex > 0) {
        const QString &item = data.itemName(fileIndex);
        // A name that could not be saved itself would only confuse: the number then.
        if (!item.isEmpty() && CheckFieldText(item) == TextFault::None)
            return FieldNamedMeaningText.arg(item).arg(fieldIndex + 1);
        return FieldMeaningText.arg(fileIndex).arg(fieldIndex + 1);
    }
    if (fieldIndex < GroupData::ItemCount)
        return FieldItemNameText.arg(fieldIndex + 1);
    if (fieldIndex == GroupData::ItemCount)
        return FieldGroupNameText;
    const int value = fieldIndex - GroupData::ItemCount - 1;
    if (value < GroupData::ValueCount)
        return FieldValueText.arg(LetterOfIndex(value));
    const int flag = value - GroupData::ValueCount;
    if (flag < GroupData::SpecialCount)
        return FieldSpecialFlagText.arg(flag + 1);
    return FieldSpecialNumberText.arg(flag - GroupData::SpecialCount + 1);
}

GroupData WithCp932Forms(GroupData data)
{
    const auto map = [](QString &text) { text = ToCp932Forms(text); };
    for (QString &name : data.ItemNames)
        map(name);
    map(data.GroupName);
    for (QString &value : data.Values)
        map(value);
    for (QString &number : data.SpecialNum)
        map(number);
    for (auto &table : data.Meanings) {
        for (QString &meaning : table)
            map(meaning);
    }
    return data;
}

std::optional<QString> FindUnsavableText(const GroupData &data)
{
    for (int file = 0; file < GroupFileCount; ++file) {
        const QStringList fields = GroupFileFields(data, file);
        for (int index = 0; index < fields.size(); ++index) {
            const TextFault fault = CheckFieldText(fields.at(index));
            if (fault != TextFault::None)
                return FaultMessage(fault, FieldCaption(data, file, index), fields.at(index))
                    + u'\n' + RefuseNothingSavedText;
        }
    }
    return std::nullopt;
}

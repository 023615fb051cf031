#pragma once

#include "state/groupdata.h"

#include <QString>

#include <optional>

// Why a text cannot be saved as it stands: the group files are code page 932 and the bracketed
// form has no escapes, so such a text would come back altered ("?" for the character, fields
// shifted or swallowed by an unmatched bracket).
enum class TextFault {
    None,
    NotInCp932, // a character the code page cannot hold
    UnmatchedClose, // a "]" that closes nothing
    UnclosedOpen, // a "[" that is never closed
    OpenBeforeBreak, // a "[" directly followed by CR, dropped with it on reading
    Other, // anything else that does not come back (a leading lone CR)
};

// Checks one field as the group file would carry it. Line breaks are compared as a text box
// shows them, so a leading CR LF that comes back as LF is no fault.
TextFault CheckFieldText(const QString &field);

// The field's name in the panel's own terms ("「仕事」の意味 12", "グループ名", ...): a meaning is
// named after its item's name in `data`, as the item buttons show it ("項目3 の意味 12" for an
// item without a name).
QString FieldCaption(const GroupData &data, int fileIndex, int fieldIndex);

// The group with every text written in the code page 932 forms that reading its files gives
// back (ToCp932Forms): what Save writes, so that the panel, the files and the next load agree.
GroupData WithCp932Forms(GroupData data);

// The message for the first field of the eight group files that cannot be saved, or nothing
// when every field can.
std::optional<QString> FindUnsavableText(const GroupData &data);

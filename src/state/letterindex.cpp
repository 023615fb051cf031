#include "letterindex.h"

#include "state/groupdata.h"

int LetterIndexOf(char32_t character)
{
    if (character >= U'A' && character <= U'Z')
        return int(character - U'A');
    if (character >= U'a' && character <= U'z')
        return int(character - U'a');
    if (character >= U'0' && character <= U'9')
        return 26 + int(character - U'0');
    return -1;
}

QChar LetterOfIndex(int letterIndex)
{
    if (letterIndex >= 0 && letterIndex < 26)
        return QChar(u'A' + letterIndex);
    if (letterIndex >= 26 && letterIndex < GroupData::ValueCount)
        return QChar(u'0' + (letterIndex - 26));
    return QChar();
}

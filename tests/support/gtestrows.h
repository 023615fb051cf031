#pragma once

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

// A row name usable as a GoogleTest parameter name: letters and digits kept, the rest '_'.
inline std::string RowName(const char *name)
{
    std::string n = name;
    for (char &ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
}

// For INSTANTIATE_TEST_SUITE_P over rows that carry a name: RowNameOf<Row>, or RowName(info) in
// a lambda.
template<typename Row> std::string RowNameOf(const testing::TestParamInfo<Row> &info)
{
    return RowName(info.param.name);
}
template<typename Info> std::string RowName(const Info &info)
{
    return RowName(info.param.name);
}

namespace velmoth_test {

// Prints a table row as its name in GoogleTest's messages ("GetParam() = ..."). A test file with
// named rows takes it into the namespace of its row types, where GoogleTest looks for a printer:
//   using velmoth_test::PrintTo;
template<typename Row>
requires requires(std::ostream &os, const Row &row)
{
    os << row.name;
}
void PrintTo(const Row &row, std::ostream *os)
{
    *os << row.name;
}

} // namespace velmoth_test

// Lets GoogleTest print texts in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << bytes.toHex(' ').toStdString();
}
QT_END_NAMESPACE

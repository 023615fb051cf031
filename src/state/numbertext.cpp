#include "numbertext.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Collects the number at the start of the text, blanks left out, as plain ASCII for from_chars.
struct Scanned {
    std::string mantissa; // sign, digits and point
    std::string exponent; // sign and digits, empty when there is none
    bool hasDigits = false;
};

Scanned scan(QStringView text)
{
    Scanned s;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && isBlank(text[i]))
            ++i;
    };
    skipBlanks();
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            s.mantissa += '-';
        ++i;
    }
    bool seenPoint = false;
    for (;; ++i) {
        skipBlanks();
        if (i >= n)
            break;
        const QChar c = text[i];
        if (isDigit(c)) {
            s.mantissa += char(c.unicode());
            s.hasDigits = true;
        } else if (c == u'.' && !seenPoint) {
            s.mantissa += '.';
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!s.hasDigits || i >= n)
        return s;
    const QChar e = text[i];
    if (e != u'e' && e != u'E' && e != u'd' && e != u'D')
        return s;
    ++i;
    skipBlanks();
    std::string exp;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        exp += char(text[i].unicode());
        ++i;
    }
    bool expDigits = false;
    for (;; ++i) {
        skipBlanks();
        if (i >= n || !isDigit(text[i]))
            break;
        exp += char(text[i].unicode());
        expDigits = true;
    }
    if (expDigits)
        s.exponent = exp;
    return s;
}

} // namespace

double NumberOfText(QStringView text)
{
    const Scanned s = scan(text);
    if (!s.hasDigits)
        return 0.0;
    std::string all = s.mantissa;
    if (all == "-" || all.empty())
        return 0.0;
    if (!s.exponent.empty())
        all += 'e' + (s.exponent[0] == '+' ? s.exponent.substr(1) : s.exponent);
    double value = 0.0;
    const char *first = all.data();
    const char *last = all.data() + all.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    Q_UNUSED(ptr);
    if (ec == std::errc::result_out_of_range) {
        const bool negative = s.mantissa.starts_with('-');
        const bool tiny = !s.exponent.empty() && s.exponent[0] == '-';
        if (tiny)
            return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    if (ec != std::errc())
        return 0.0;
    return value;
}

double RoundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    const double down = std::floor(value);
    const double diff = value - down;
    if (diff < 0.5)
        return down;
    if (diff > 0.5)
        return down + 1.0;
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

template<typename Int> static std::optional<Int> toInt(double value)
{
    const double r = RoundHalfEven(value);
    if (!std::isfinite(r) || r < double(std::numeric_limits<Int>::min())
        || r > double(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return Int(r);
}

std::optional<std::int16_t> ToInt16(double value)
{
    return toInt<std::int16_t>(value);
}

std::optional<std::int32_t> ToInt32(double value)
{
    return toInt<std::int32_t>(value);
}

QString PlainNumberText(double value)
{
    if (value == 0.0)
        return QStringLiteral("0");
    if (std::isfinite(value) && std::fabs(value) < 1e15 && value == std::floor(value))
        return QString::number(static_cast<qint64>(value));
    QString text = QString::number(value, 'g', 15);
    text.replace(u'e', u'E');
    return text;
}

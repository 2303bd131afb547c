#include "UnitSystem.h"

#include <QByteArray>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace Nerlo {

QString formatDecimal(int decimals, double value) {
    // std::to_chars rounds the exact binary value, which is what glibc's printf does, and unlike printf
    // it never takes the decimal separator from the process locale.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, std::max(decimals, 0));
    if (result.ec != std::errc())
        return {};
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString localizedDigits(const QString& plain, const QLocale& locale) {
    QString digits = plain;
    // A small negative value rounds to a zero that printf still signs.
    if (digits.startsWith(u'-') &&
        std::all_of(digits.cbegin() + 1, digits.cend(), [](QChar c) { return c == u'0' || c == u'.'; }))
        digits.remove(0, 1);
    const qsizetype point = digits.indexOf(u'.');
    const qsizetype sign = digits.startsWith(u'-') ? 1 : 0;
    QString whole = digits.mid(sign, (point < 0 ? digits.size() : point) - sign);
    if (!(locale.numberOptions() & QLocale::OmitGroupSeparator)) {
        const QString group = locale.groupSeparator();
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, group);
    }
    QString text = digits.left(sign) + whole;
    if (point >= 0)
        text += locale.decimalPoint() + digits.mid(point + 1);
    return text;
}

QString localizedFigure(int decimals, double value, const QLocale& locale) {
    return localizedDigits(formatDecimal(decimals, value), locale);
}

QString localizedWholeFigure(qint64 value, const QLocale& locale) {
    return localizedDigits(QString::number(value), locale);
}

namespace {

// What a keyboard or an input method puts in a number beside ASCII: full-width forms (a Japanese input method
// types "１２３"), the minus sign, and the spaces that group digits (no-break, narrow, thin, figure, ideographic).
QString asciiTyping(QStringView text) {
    QString ascii;
    ascii.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            ascii.append(QChar(char16_t(u - 0xFEE0)));
        else if (u == 0x2212)
            ascii.append(u'-');
        else if (u == 0x00A0 || u == 0x2007 || u == 0x2009 || u == 0x202F || u == 0x3000)
            ascii.append(u' ');
        else
            ascii.append(c);
    }
    return ascii;
}

// "2,500", "-12.345.678,25", "1 000", "1,000e3": a first group of one to three digits that does not start with
// 0, then groups of exactly three, each after the same separator, then the decimal separator and a fraction,
// then an exponent. Only these shapes read as grouped; "1,5", "0,250" or "2.5000" do not. The exponent scales
// the number as written, so it takes no part in telling the grouping: "1,000e3" is 1,000 times 10³.
bool groupsThousands(const QString& number, QChar group, QChar decimal) {
    const QString pattern =
        QStringLiteral("^[+-]?[1-9][0-9]{0,2}(%1[0-9]{3})+(%2[0-9]*)?([eE][+-]?[0-9]+)?$")
            .arg(QRegularExpression::escape(QString(group)), QRegularExpression::escape(QString(decimal)));
    return QRegularExpression(pattern).match(number).hasMatch();
}

} // namespace

std::optional<double> parseDecimal(QStringView text, const QLocale& locale) {
    QString typed = asciiTyping(text);
    if (typed.isEmpty() || typed.front().isSpace() || typed.contains(QChar(u'\0')))
        return std::nullopt;
    // strtod reads "0x10" as sixteen: no one types an amount in hexadecimal, and a stray "x" is a typing slip.
    if (typed.contains(u'x', Qt::CaseInsensitive))
        return std::nullopt;
    const QString point = locale.decimalPoint();
    const QChar decimal = point == QLatin1String(",") ? u',' : u'.';
    QString groups = decimal == u',' ? QStringLiteral(".") : QStringLiteral(",");
    const QString languageGroup = locale.groupSeparator();
    if (languageGroup.size() == 1 && asciiTyping(languageGroup) == QLatin1String(" "))
        groups.append(u' ');
    bool grouped = false;
    for (const QChar group : std::as_const(groups)) {
        if (groupsThousands(typed, group, decimal)) {
            typed.remove(group);
            typed.replace(decimal, u'.');
            grouped = true;
            break;
        }
    }
    // Not grouped: a "," or "." is a decimal point, whichever convention it was typed in.
    if (!grouped)
        typed.replace(u',', u'.');
    const QByteArray bytes = typed.toUtf8();
    // strtod_l with the C locale, because Qt sets the process locale from the environment and plain strtod
    // would then read "1,5" and refuse "1.5" under a comma language.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const char* begin = bytes.constData();
    char* end = nullptr;
    const double value = strtod_l(begin, &end, cLocale);
    if (end == begin || end != begin + bytes.size())
        return std::nullopt;
    return value;
}

QString format(UnitSystem unit, double ml) {
    switch (unit) {
    case UnitSystem::oz:
        return localizedFigure(1, ml * fluidOuncesPerMl) + QLatin1String(" oz");
    case UnitSystem::ml:
        break;
    }
    return localizedFigure(0, std::round(ml)) + QLatin1String(" ml");
}

} // namespace Nerlo

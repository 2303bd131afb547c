/*
 * Tests the app's formatting helpers: compact and localized volumes, whole amounts, percents,
 * times, weekdays, month and day titles, decimal parsing, language resolution, and the shared
 * FormatterCache. Two pieces of state are shared by every test: the "appLanguage" user default and
 * FormatterCache::shared(), which follows that default only when reloadLocale runs. useLanguage
 * writes the default and then reloads the cache, and cleanup puts both back to English after each
 * test. Most slots are data driven. The rounding and minus-zero tables compute their values inside
 * the _data functions, so they are formatted in whatever language the cache holds when the table
 * is built.
 */
#include "TestMain.h"
#include "app/interface/formatting/FormatterCache.h"
#include "app/interface/formatting/Formatting.h"
#include "app/interface/formatting/SymbolName.h"
#include "platform/core/Clock.h"
#include "platform/core/JsonSettings.h"

#include <QLocale>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <thread>

using namespace Nerlo;
using namespace Qt::StringLiterals;

namespace {

// Invalid QVariant removes the key and any other value is stored as it is, including values that
// are not text, such as the integer 5. Nothing here touches FormatterCache, so already-formatted
// output keeps the old language until reloadLocale runs.
void storeLanguage(const QVariant& code) {
    const auto defaults = JsonSettings::openUserDefaults();
    if (code.isValid())
        defaults->setValue(QStringLiteral("appLanguage"), code);
    else
        defaults->remove(QStringLiteral("appLanguage"));
    defaults->sync();
}

// Both steps are needed. Storing alone leaves the cache on its old language, as
// reloadKeepsHandedOutFormatters checks.
void useLanguage(const QString& code) {
    storeLanguage(code);
    FormatterCache::shared().reloadLocale();
}

// 2027-03-26 07:05 UTC: a Friday, 08:05 in Berlin (the tests' zone).
const QDateTime sample = QDateTime(QDate(2027, 3, 26), QTime(7, 5), Qt::UTC);

} // namespace

// Slots run in declaration order, each _data function just before its test. cleanup runs after
// every test function.
class FormattingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Resets the stored default and the cache together, so the next table or test starts in
    // English whatever the previous one switched to.
    void cleanup() { useLanguage(QStringLiteral("en")); }

    // Pins which icon strings isSymbolName takes for a symbol name rather than an emoji. Only the
    // shape of the text counts, as the unknown-name row shows. Letters of any script, full stops
    // and digits after a full stop are accepted. A digit at the end of the letters, a space, an
    // emoji and the empty string are not. Marks count when they can belong to a letter's cluster.
    void symbolNames_data() {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("symbol");
        QTest::newRow("letters") << "drop" << true;
        QTest::newRow("full stop") << "cup.and.saucer.fill" << true;
        QTest::newRow("digit with a full stop") << "2.circle" << true;
        QTest::newRow("unknown name still a symbol") << "notasymbolname" << true;
        QTest::newRow("accented letter") << "caf\u00e9" << true;
        QTest::newRow("combining mark stays in its cluster") << "cafe\u0301" << true;
        QTest::newRow("letters of another script") << "\u65e5\u672c" << true;
        QTest::newRow("droplet emoji") << "\U0001F4A7" << false;
        QTest::newRow("emoji of the supplementary plane before a full stop") << "\U0001F95B.x" << false;
        QTest::newRow("hot beverage below the emoji plane") << "\u2615" << false;
        QTest::newRow("digit") << "drop2" << false;
        QTest::newRow("space") << "a b" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letter numbers") << "\u216B\u2167" << true;
        QTest::newRow("circled letters") << "\u24D0\u24B7" << true;
        QTest::newRow("squared letter after a letter") << "a\U0001F130" << true;
        QTest::newRow("symbol after a letter") << "a\u2764\uFE0F" << false;
        QTest::newRow("vowel sign at the start") << "\u093Ea" << true;
        QTest::newRow("mark at the start that is no letter") << "\u0301a" << false;
        QTest::newRow("Hangul jamo") << "\u1100\u1161\u11A8" << true;
    }
    // Compares the boolean directly, so a row fails whichever way it flips.
    void symbolNames() {
        QFETCH(QString, icon);
        QFETCH(bool, symbol);
        QCOMPARE(isSymbolName(icon), symbol);
    }

    // What ICU writes for each language; the strings are its real output, NBSP and NNBSP included.
    void languages_data() {
        // Each expected list lines up by position with the eleven values built in languages().
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("expected");
        // compact 1500 ml, compact 250 ml in oz, volume 1234 ml, volume 250 ml in oz, percent 0, percent 1.25,
        // day title, short weekday, time, month title, short month
        QTest::newRow("en") << "en"
                            << QStringList{"1.5 L", "8 oz",  "1,234 mL",   "8 fl oz", "0%", "125%", "Friday, March 26",
                                           "Fr",    "08:05", "March 2027", "Mar"};
        // Turkish puts the percent sign before the figure, and its ounce measurement is a word
        // rather than "fl oz".
        QTest::newRow("tr") << "tr" << QStringList{"1,5 L", "8 oz",      "1.234 ml",     u"8 s\u0131v\u0131 ons"_s,
                                                   "%0",    "%125",      "26 Mart Cuma", "Cu",
                                                   "08:05", "Mart 2027", "Mar"};
        QTest::newRow("de") << "de" << QStringList{"1,5 L",
                                                   "8 oz",
                                                   u"1.234\u00A0ml"_s,
                                                   "8 fl oz",
                                                   u"0\u00A0%"_s,
                                                   u"125\u00A0%"_s,
                                                   u"Freitag, 26. M\u00E4rz"_s,
                                                   "Fr.",
                                                   "08:05",
                                                   u"M\u00E4rz 2027"_s,
                                                   u"M\u00E4r"_s};
        QTest::newRow("es")
            << "es"
            << QStringList{
                   "1,5 L", "8 oz", "1.234 ml",      "8 fl oz", u"0\u00A0%"_s, u"125\u00A0%"_s, "viernes, 26 de marzo",
                   "VI",    "8:05", "marzo de 2027", "mar"};
        QTest::newRow("fr")
            << "fr"
            << QStringList{
                   "1,5 L", "8 oz",  u"1\u202F234 ml"_s, "8 fl oz", u"0\u00A0%"_s, u"125\u00A0%"_s, "vendredi 26 mars",
                   "ve",    "08:05", "mars 2027",        "mars"};
        QTest::newRow("ja") << "ja"
                            << QStringList{"1.5 L",
                                           "8 oz",
                                           "1,234 ml",
                                           "8 fl oz",
                                           "0%",
                                           "125%",
                                           u"3\u670826\u65E5\u91D1\u66DC\u65E5"_s,
                                           u"\u91D1"_s,
                                           "8:05",
                                           u"2027\u5E743\u6708"_s,
                                           u"3\u6708"_s};
    }

    // The sample is 07:05 UTC and shows as 08:05 in the tests' Berlin zone. The day title takes a
    // key string instead. 1500 ml switches to litres ("1.5 L"), 250 ml shows as 8 in ounces both
    // compact and as a measurement, and a ratio of 1.25 reads 125%.
    void languages() {
        QFETCH(QString, language);
        QFETCH(QStringList, expected);
        useLanguage(language);
        // Confirms the reload picked up the stored code before any text is compared.
        QCOMPARE(FormatterCache::shared().languageCode(), language);
        const QStringList actual{formatCompactVolume(1500, UnitSystem::ml),
                                 formatCompactVolume(250, UnitSystem::oz),
                                 formatVolume(1234, UnitSystem::ml),
                                 formatVolume(250, UnitSystem::oz),
                                 formatPercent(0),
                                 formatPercent(1.25),
                                 formatDayTitle(QStringLiteral("2027-03-26")),
                                 formatShortWeekday(sample),
                                 formatTimelineTime(sample),
                                 formatMonthTitle(sample),
                                 formatShortMonth(sample)};
        // Comparing whole lists prints both sides on a mismatch, so every differing form shows at
        // once.
        QCOMPARE(actual, expected);
    }

    // Each form over the values where languages differ: one- and two-digit hours, every weekday and month,
    // halves of a percent, grouping. The texts are those the interface has always shown, so a change of the
    // library that writes them shows here as a changed text.
    void formsInEachLanguage_data() {
        // Each column is one form over several values, joined with " | " into a single string.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("times");
        QTest::addColumn<QString>("weekdays");
        QTest::addColumn<QString>("months");
        QTest::addColumn<QString>("monthTitles");
        QTest::addColumn<QString>("dayTitles");
        QTest::addColumn<QString>("percents");
        // Percent ratios 0, 0.005, 0.015, 0.285, 0.54, 0.575, 1, 1.25, 12.345 and 123.4567 become
        // 0, 0, 2, 28, 54, 58, 100, 125, 1,234 and 12,346. The ties 0.5, 1.5, 28.5, 57.5 and
        // 1234.5 all go to the even neighbour.
        QTest::newRow("en")
            << "en" << u"00:05 | 08:05 | 13:45 | 23:59"_s << u"Mo | Tu | We | Th | Fr | Sa | Su"_s
            << u"Jan | Feb | Mar | Apr | May | Jun | Jul | Aug | Sep | Oct | Nov | Dec"_s
            << u"January 2027 | February 2027 | March 2027 | April 2027 | May 2027 | June 2027 | July 2027 | August 2027 | September 2027 | October 2027 | November 2027 | December 2027"_s
            << u"Tuesday, January 5 | Saturday, May 1 | Friday, December 31 | Tuesday, February 29"_s
            << u"0% | 0% | 2% | 28% | 54% | 58% | 100% | 125% | 1,234% | 12,346%"_s;
        QTest::newRow("tr")
            << "tr" << u"00:05 | 08:05 | 13:45 | 23:59"_s << u"Pt | Sa | \u00C7a | Pe | Cu | Ct | Pa"_s
            << u"Oca | \u015Eub | Mar | Nis | May | Haz | Tem | A\u011Fu | Eyl | Eki | Kas | Ara"_s
            << u"Ocak 2027 | \u015Eubat 2027 | Mart 2027 | Nisan 2027 | May\u0131s 2027 | Haziran 2027 | Temmuz 2027 | A\u011Fustos 2027 | Eyl\u00FCl 2027 | Ekim 2027 | Kas\u0131m 2027 | Aral\u0131k 2027"_s
            << u"5 Ocak Sal\u0131 | 1 May\u0131s Cumartesi | 31 Aral\u0131k Cuma | 29 \u015Eubat Sal\u0131"_s
            << u"%0 | %0 | %2 | %28 | %54 | %58 | %100 | %125 | %1.234 | %12.346"_s;
        QTest::newRow("de")
            << "de" << u"00:05 | 08:05 | 13:45 | 23:59"_s << u"Mo. | Di. | Mi. | Do. | Fr. | Sa. | So."_s
            << u"Jan | Feb | M\u00E4r | Apr | Mai | Jun | Jul | Aug | Sep | Okt | Nov | Dez"_s
            << u"Januar 2027 | Februar 2027 | M\u00E4rz 2027 | April 2027 | Mai 2027 | Juni 2027 | Juli 2027 | August 2027 | September 2027 | Oktober 2027 | November 2027 | Dezember 2027"_s
            << u"Dienstag, 5. Januar | Samstag, 1. Mai | Freitag, 31. Dezember | Dienstag, 29. Februar"_s
            << u"0\u00A0% | 0\u00A0% | 2\u00A0% | 28\u00A0% | 54\u00A0% | 58\u00A0% | 100\u00A0% | 125\u00A0% | 1.234\u00A0% | 12.346\u00A0%"_s;
        // Spanish drops the leading zero of the hour and groups the four-digit percents too.
        QTest::newRow("es")
            << "es" << u"0:05 | 8:05 | 13:45 | 23:59"_s << u"LU | MA | MI | JU | VI | SA | DO"_s
            << u"ene | feb | mar | abr | may | jun | jul | ago | sept | oct | nov | dic"_s
            << u"enero de 2027 | febrero de 2027 | marzo de 2027 | abril de 2027 | mayo de 2027 | junio de 2027 | julio de 2027 | agosto de 2027 | septiembre de 2027 | octubre de 2027 | noviembre de 2027 | diciembre de 2027"_s
            << u"martes, 5 de enero | s\u00E1bado, 1 de mayo | viernes, 31 de diciembre | martes, 29 de febrero"_s
            << u"0\u00A0% | 0\u00A0% | 2\u00A0% | 28\u00A0% | 54\u00A0% | 58\u00A0% | 100\u00A0% | 125\u00A0% | 1.234\u00A0% | 12.346\u00A0%"_s;
        QTest::newRow("fr")
            << "fr" << u"00:05 | 08:05 | 13:45 | 23:59"_s << u"lu | ma | me | je | ve | sa | di"_s
            << u"janv. | f\u00E9vr. | mars | avr. | mai | juin | juil. | ao\u00FBt | sept. | oct. | nov. | d\u00E9c."_s
            << u"janvier 2027 | f\u00E9vrier 2027 | mars 2027 | avril 2027 | mai 2027 | juin 2027 | juillet 2027 | ao\u00FBt 2027 | septembre 2027 | octobre 2027 | novembre 2027 | d\u00E9cembre 2027"_s
            << u"mardi 5 janvier | samedi 1 mai | vendredi 31 d\u00E9cembre | mardi 29 f\u00E9vrier"_s
            << u"0\u00A0% | 0\u00A0% | 2\u00A0% | 28\u00A0% | 54\u00A0% | 58\u00A0% | 100\u00A0% | 125\u00A0% | 1\u202F234\u00A0% | 12\u202F346\u00A0%"_s;
        // Japanese also shows hours without a leading zero and keeps the English percent form.
        QTest::newRow("ja")
            << "ja" << u"0:05 | 8:05 | 13:45 | 23:59"_s
            << u"\u6708 | \u706B | \u6C34 | \u6728 | \u91D1 | \u571F | \u65E5"_s
            << u"1\u6708 | 2\u6708 | 3\u6708 | 4\u6708 | 5\u6708 | 6\u6708 | 7\u6708 | 8\u6708 | 9\u6708 | 10\u6708 | 11\u6708 | 12\u6708"_s
            << u"2027\u5E741\u6708 | 2027\u5E742\u6708 | 2027\u5E743\u6708 | 2027\u5E744\u6708 | 2027\u5E745\u6708 | 2027\u5E746\u6708 | 2027\u5E747\u6708 | 2027\u5E748\u6708 | 2027\u5E749\u6708 | 2027\u5E7410\u6708 | 2027\u5E7411\u6708 | 2027\u5E7412\u6708"_s
            << u"1\u67085\u65E5\u706B\u66DC\u65E5 | 5\u67081\u65E5\u571F\u66DC\u65E5 | 12\u670831\u65E5\u91D1\u66DC\u65E5 | 2\u670829\u65E5\u706B\u66DC\u65E5"_s
            << u"0% | 0% | 2% | 28% | 54% | 58% | 100% | 125% | 1,234% | 12,346%"_s;
    }

    // Every date is built in processTimeZone(), the zone the formatters display in, so each value
    // shows the wall-clock time and date it was built with.
    void formsInEachLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, times);
        QFETCH(QString, weekdays);
        QFETCH(QString, months);
        QFETCH(QString, monthTitles);
        QFETCH(QString, dayTitles);
        QFETCH(QString, percents);
        useLanguage(language);
        QStringList shownTimes;
        // 00:05 and 23:59 sit next to midnight, where a zone mix-up would shift the shown hour or
        // date.
        for (const QTime time : {QTime(0, 5), QTime(8, 5), QTime(13, 45), QTime(23, 59)})
            shownTimes.append(formatTimelineTime(QDateTime(QDate(2027, 3, 26), time, processTimeZone())));
        QStringList shownWeekdays;
        // Walks one full week, so every short weekday name appears once, Monday first.
        for (int day = 22; day <= 28; ++day) // Monday to Sunday
            shownWeekdays.append(formatShortWeekday(QDateTime(QDate(2027, 3, day), QTime(12, 0), processTimeZone())));
        QStringList shownMonths;
        QStringList shownMonthTitles;
        for (int month = 1; month <= 12; ++month) {
            // Noon on the first keeps the date inside its month under any zone offset of up to
            // twelve hours.
            const QDateTime first(QDate(2027, month, 1), QTime(12, 0), processTimeZone());
            shownMonths.append(formatShortMonth(first));
            shownMonthTitles.append(formatMonthTitle(first));
        }
        QStringList shownDayTitles;
        // 2028-02-29 is a leap day. Together with 2027-12-31 it checks that the key's own year is
        // used in the title.
        for (const char* key : {"2027-01-05", "2027-05-01", "2027-12-31", "2028-02-29"})
            shownDayTitles.append(formatDayTitle(QString::fromLatin1(key)));
        QStringList shownPercents;
        // 0.005 and 0.015 are ties on the whole percent (0.5 and 1.5). 12.345 gives the tie 1234.5
        // and the thousands grouping.
        for (const double ratio : {0.0, 0.005, 0.015, 0.285, 0.54, 0.575, 1.0, 1.25, 12.345, 123.4567})
            shownPercents.append(formatPercent(ratio));
        const QString separator = QStringLiteral(" | ");
        QCOMPARE(shownTimes.join(separator), times);
        QCOMPARE(shownWeekdays.join(separator), weekdays);
        QCOMPARE(shownMonths.join(separator), months);
        QCOMPARE(shownMonthTitles.join(separator), monthTitles);
        QCOMPARE(shownDayTitles.join(separator), dayTitles);
        QCOMPARE(shownPercents.join(separator), percents);
    }

    // Three rules, kept apart on purpose: halves away from zero on the whole numbers, half to even on the
    // litres and the localized volume, printf's rounding of the exact binary value in formatDecimal.
    void roundingRules_data() {
        // The rows format at table time, so they run in the language cleanup left, which is
        // English.
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        // Whole millilitres round halves away from zero in both directions: 2.5 gives 3 and -2.5
        // gives -3.
        QTest::newRow("compact 2.5 ml, away from zero") << formatCompactVolume(2.5, UnitSystem::ml) << "3 ml";
        QTest::newRow("compact -2.5 ml, away from zero") << formatCompactVolume(-2.5, UnitSystem::ml) << "-3 ml";
        // 999.6 rounds to 1,000 yet stays in millilitres, so the switch to litres is decided by
        // the unrounded value, which lies below 1000.
        QTest::newRow("compact 999.6 ml stays in ml") << formatCompactVolume(999.6, UnitSystem::ml) << "1,000 ml";
        QTest::newRow("compact 1000 ml") << formatCompactVolume(1000, UnitSystem::ml) << "1 L";
        // 1.25 L and 1.75 L are ties at one decimal, so they go to the even tenth: 1.2 and 1.8.
        QTest::newRow("compact 1250 ml, half to even") << formatCompactVolume(1250, UnitSystem::ml) << "1.2 L";
        QTest::newRow("compact 1750 ml, half to even") << formatCompactVolume(1750, UnitSystem::ml) << "1.8 L";
        QTest::newRow("compact 2000 ml") << formatCompactVolume(2000, UnitSystem::ml) << "2 L";
        QTest::newRow("compact 0 ml") << formatCompactVolume(0, UnitSystem::ml) << "0 ml";
        // -0.2 rounds to zero and loses its sign.
        QTest::newRow("compact -0.2 ml") << formatCompactVolume(-0.2, UnitSystem::ml) << "0 ml";
        // A NaN or infinite amount is written as zero in the requested unit.
        QTest::newRow("compact NaN ml") << formatCompactVolume(std::nan(""), UnitSystem::ml) << "0 ml";
        QTest::newRow("compact inf oz") << formatCompactVolume(std::numeric_limits<double>::infinity(), UnitSystem::oz)
                                        << "0 oz";
        QTest::newRow("compact beyond 64 bits") << formatCompactVolume(1e20, UnitSystem::oz)
                                                << "3,381,399,999,999,999,488 oz"; // the exact double, no overflow
        // formatVolume rounds half to even, unlike the compact form: 2.5 gives 2 and 3.5 gives 4.
        QTest::newRow("volume 2.5 ml, half to even") << formatVolume(2.5, UnitSystem::ml) << "2 mL";
        QTest::newRow("volume 3.5 ml, half to even") << formatVolume(3.5, UnitSystem::ml) << "4 mL";
        QTest::newRow("volume NaN") << formatVolume(std::nan(""), UnitSystem::oz) << "0 fl oz";
        // formatDecimal writes through printf, whose rounding of the exact binary value sends the
        // tie 2.5 to 2.
        QTest::newRow("formatDecimal 2.5") << formatDecimal(0, 2.5) << "2";
        // The double nearest 0.15 lies just below it, so one decimal gives 0.1 rather than 0.2.
        QTest::newRow("formatDecimal 0.15 (binary below half)") << formatDecimal(1, 0.15) << "0.1";
        // Not a tie: .4535 lies above .45, so one decimal rounds up to 8.5.
        QTest::newRow("formatDecimal 8.4535") << formatDecimal(1, 8.4535) << "8.5";
        QTest::newRow("percent 0.005, half to even") << formatPercent(0.005) << "0%";
        // 1.5 percent is a tie that goes to the even 2.
        QTest::newRow("percent 0.015, half to even") << formatPercent(0.015) << "2%";
        QTest::newRow("percent NaN") << formatPercent(std::nan("")) << "0%";
        // Ratios above one are written as they are. 3 gives 300%.
        QTest::newRow("percent not capped") << formatPercent(3) << "300%";
    }

    // A value that rounds to zero is written without a sign by every formatter of figures, whichever writes it.
    void noFigureReadsMinusZero_data() {
        // Values computed at table time, as in roundingRules_data.
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        QTest::newRow("amount -0.2 ml") << format(UnitSystem::ml, -0.2) << "0 ml";
        // -1 ml in ounces is a few hundredths below zero. Rounded to the tenth, it reads 0.0 with
        // no sign.
        QTest::newRow("amount -1 ml in oz") << format(UnitSystem::oz, -1) << "0.0 oz";
        // Rounded to one decimal, -0.04 is zero. It gets German's decimal comma and no minus sign.
        QTest::newRow("figure -0.04, a tenth, de") << localizedFigure(1, -0.04, QLocale(QStringLiteral("de"))) << "0,0";
        QTest::newRow("figure -0.0") << localizedFigure(0, -0.0, QLocale(QStringLiteral("en"))) << "0";
        QTest::newRow("whole figure -0.4") << formatWholeNumber(-0.4) << "0";
        QTest::newRow("amount -0.4 ml") << formatAmount(-0.4, UnitSystem::ml) << "0 ml";
        QTest::newRow("compact -0.2 oz") << formatCompactVolume(-0.2, UnitSystem::oz) << "0 oz";
        QTest::newRow("volume -0.2 ml") << formatVolume(-0.2, UnitSystem::ml) << "0 mL";
        QTest::newRow("volume -1 ml in oz") << formatVolume(-1, UnitSystem::oz) << "0 fl oz";
        QTest::newRow("percent -0.004") << formatPercent(-0.004) << "0%";
        // The locale passed in overrides the cache. Swedish puts a no-break space before the
        // percent sign.
        QTest::newRow("percent -0.004, sv") << formatPercent(-0.004, QLocale(QStringLiteral("sv_SE"))) << u"0\u00A0%"_s;
        // Only zero loses its sign. -2.5 rounds away from zero to -3 and keeps its minus.
        QTest::newRow("negative stays") << formatWholeNumber(-2.5) << "-3";
    }
    // Only compares. The values were produced when the table was built.
    void noFigureReadsMinusZero() {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    // Same shape as noFigureReadsMinusZero: the formatting ran in roundingRules_data.
    void roundingRules() {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    // Text that is not a real yyyy-MM-dd date comes back unchanged. This covers empty text, an
    // impossible day (30 February), another field order and a trailing space.
    void dayTitleOfOtherText_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("no date") << "2027-02-30";
        QTest::newRow("other form") << "26.03.2027";
        QTest::newRow("trailing") << "2027-03-26 ";
    }

    void dayTitleOfOtherText() {
        QFETCH(QString, text);
        QCOMPARE(formatDayTitle(text), text);
    }

    // A day key names a calendar date, shown as it stands, on a daylight-saving day too.
    void dayTitleIsTheCalendarDate() {
        // 28 March 2027 is the last Sunday of March, when Berlin moves to summer time. The title
        // must still read that calendar date.
        QCOMPARE(formatDayTitle(QStringLiteral("2027-03-28")), QStringLiteral("Sunday, March 28"));
        QCOMPARE(formatDayTitle(QStringLiteral("2000-01-01")), QStringLiteral("Saturday, January 1"));
    }

    // Rows give the stored code, the preferred language list in order, and the resolved code.
    void resolveLanguage_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("preferred");
        QTest::addColumn<QString>("expected");
        // A stored code in the supported set wins over every preferred language.
        QTest::newRow("stored wins") << QVariant("ja") << QStringList{"fr-FR", "en"} << "ja";
        QTest::newRow("unsupported stored") << QVariant("it") << QStringList{"de-DE"} << "de";
        // Stored codes must match exactly. "DE" is ignored, and with no preferred language the
        // result falls back to "en".
        QTest::newRow("wrong case stored") << QVariant("DE") << QStringList{} << "en";
        // Preferred entries are tried in order by their language part. "it-IT" is skipped as
        // unsupported and "de-AT" gives "de".
        QTest::newRow("regional preferred") << QVariant() << QStringList{"it-IT", "de-AT", "fr"} << "de";
        QTest::newRow("underscore preferred") << QVariant() << QStringList{"fr_CA"} << "fr";
        QTest::newRow("upper-case preferred") << QVariant() << QStringList{"ES-mx"} << "es";
        // "zh-Hans-CN" matches nothing, so the search moves on to "ja-JP".
        QTest::newRow("script preferred") << QVariant() << QStringList{"pt-BR", "zh-Hans-CN", "ja-JP"} << "ja";
        QTest::newRow("nothing supported") << QVariant() << QStringList{"pt-BR", "it"} << "en";
        QTest::newRow("nothing at all") << QVariant() << QStringList{} << "en";
    }

    void resolveLanguage() {
        QFETCH(QVariant, stored);
        QFETCH(QStringList, preferred);
        QFETCH(QString, expected);
        // An invalid QVariant stands for no stored value and becomes nullopt. Anything else is
        // passed as its text.
        const auto storedCode = stored.isValid() ? std::optional<QString>(stored.toString()) : std::nullopt;
        QCOMPARE(resolveAppLanguage(storedCode, preferred), expected);
    }

    // The user default is read on every call; a code outside the six, or a value that is no text, is ignored
    // and left where it is.
    void appLanguageFromDefaults() {
        // The code is read again on each call, so a new stored value shows without any reload.
        storeLanguage(QStringLiteral("tr"));
        QCOMPARE(appLanguageCode(), QStringLiteral("tr"));
        storeLanguage(QStringLiteral("it"));
        // An unsupported code falls through to the environment's language.
        QCOMPARE(appLanguageCode(), QStringLiteral("en")); // LANG=en_US
        // The ignored code stays stored and is not overwritten with the fallback.
        QCOMPARE(JsonSettings::openUserDefaults()->value(QStringLiteral("appLanguage")).toString(),
                 QStringLiteral("it"));
        // A stored value that is not text is ignored the same way.
        storeLanguage(5);
        QCOMPARE(appLanguageCode(), QStringLiteral("en"));
        storeLanguage(QVariant());
        QCOMPARE(appLanguageCode(), QStringLiteral("en"));
    }

    // Formatters are handed out as shared pointers. A reload builds new ones and leaves those
    // already handed out unchanged.
    void reloadKeepsHandedOutFormatters() {
        useLanguage(QStringLiteral("en"));
        const auto englishPercent = FormatterCache::shared().percentFormatter();
        const auto englishTitle = FormatterCache::shared().dayTitleFormatter();
        // Asking again without a reload returns the very same object.
        QCOMPARE(FormatterCache::shared().percentFormatter(), englishPercent); // shared, not rebuilt

        storeLanguage(QStringLiteral("de"));
        // The stored default alone does not move cached output. German takes effect only after the
        // next line.
        QCOMPARE(formatPercent(0.5), QStringLiteral("50%")); // the cache moves only on reloadLocale
        FormatterCache::shared().reloadLocale();
        QCOMPARE(formatPercent(0.5), u"50\u00A0%"_s);
        QCOMPARE(formatDayTitle(QStringLiteral("2027-03-26")), u"Freitag, 26. M\u00E4rz"_s);
        // The English formatters taken before the reload still write English, so a caller holding
        // one never sees its language change.
        QCOMPARE(englishPercent->format(0.5), QStringLiteral("50%"));
        QCOMPARE(englishPercent->languageCode(), QStringLiteral("en"));
        QCOMPARE(englishTitle->format(QDate(2027, 3, 26)), QStringLiteral("Friday, March 26"));
        QVERIFY(FormatterCache::shared().percentFormatter() != englishPercent);
    }

    // Four threads each make 300 calls in French. Each compares formatDayTitle with the cached
    // day-title formatter's own output and checks the timeline time. Failures only increment an
    // atomic counter, which is read after every thread has joined.
    void dateFormattersAcrossThreads() {
        useLanguage(QStringLiteral("fr"));
        std::vector<std::thread> threads;
        std::atomic<int> wrong{0};
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < 300; ++i) {
                    // Spreads the threads over the year. For example t=1, i=2 gives day 15, which
                    // is 16 January 2027.
                    const QDate date = QDate(2027, 1, 1).addDays((i * 7 + t) % 365);
                    const QString expected = FormatterCache::shared().dayTitleFormatter()->format(date);
                    const QString title = formatDayTitle(date.toString(Qt::ISODate));
                    if (title != expected || title.isEmpty())
                        ++wrong;
                    if (formatTimelineTime(sample) != QLatin1String("08:05"))
                        ++wrong;
                }
            });
        }
        for (auto& thread : threads)
            thread.join();
        QCOMPARE(wrong.load(), 0);
    }

    // Typed text read in each interface language as its users write numbers: the language's own grouping
    // and decimal separator, the other convention's decimal point where it can be nothing else, and a
    // refusal where neither reading holds.
    void parseDecimal_data() {
        // An invalid expected QVariant means the parse must give no value.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("expected"); // invalid: no value
        // Whatever the language.
        QTest::newRow("de: two commas") << "de"
                                        << "1,5,0" << QVariant();
        // No trimming is done. Leading or trailing whitespace, or a unit after the figure, refuses
        // the whole text.
        QTest::newRow("de: leading blank") << "de"
                                           << " 2" << QVariant();
        QTest::newRow("de: leading newline") << "de"
                                             << "\n2" << QVariant();
        QTest::newRow("de: trailing blank") << "de"
                                            << "2 " << QVariant();
        QTest::newRow("de: unit") << "de"
                                  << "2 ml" << QVariant();
        QTest::newRow("de: empty") << "de"
                                   << "" << QVariant();
        QTest::newRow("de: word") << "de"
                                  << "abc" << QVariant();
        QTest::newRow("de: negative") << "de"
                                      << "-3" << QVariant(-3.0);
        // The Unicode minus sign is read like the ASCII hyphen.
        QTest::newRow("de: minus sign") << "de" << u"\u22123"_s << QVariant(-3.0);
        QTest::newRow("de: plus") << "de"
                                  << "+4" << QVariant(4.0);
        // Exponents and "inf" are accepted in any language. An exponent too large for a double
        // gives infinity rather than a refusal.
        QTest::newRow("de: exponent") << "de"
                                      << "1e3" << QVariant(1000.0);
        QTest::newRow("de: infinity") << "de"
                                      << "inf" << QVariant(std::numeric_limits<double>::infinity());
        QTest::newRow("de: overflow") << "de"
                                      << "1e999" << QVariant(std::numeric_limits<double>::infinity());
        // Hexadecimal is refused in every form, including with a binary exponent or in full-width
        // digits. So are non-ASCII digits and a NUL inside the text.
        QTest::newRow("de: hexadecimal") << "de"
                                         << "0x10" << QVariant();
        QTest::newRow("en: hexadecimal with an exponent") << "en"
                                                          << "0x1p4" << QVariant();
        QTest::newRow("ja: full-width hexadecimal") << "ja" << u"\uFF10\uFF38\uFF11\uFF10"_s << QVariant();
        QTest::newRow("de: non-ASCII digit") << "de" << u"\u0661"_s << QVariant();
        QTest::newRow("de: embedded NUL") << "de" << QString::fromUtf16(u"1\0", 2) << QVariant();
        // English: "," groups thousands where it can, and is a decimal comma where it cannot.
        QTest::newRow("en: thousands") << "en"
                                       << "2,500" << QVariant(2500.0);
        QTest::newRow("en: millions") << "en"
                                      << "-12,345,678" << QVariant(-12345678.0);
        QTest::newRow("en: grouped with decimals") << "en"
                                                   << "1,000.5" << QVariant(1000.5);
        QTest::newRow("en: grouped with an exponent") << "en"
                                                      << "1,000e3" << QVariant(1e6);
        QTest::newRow("en: grouped with decimals and an exponent") << "en"
                                                                   << "1,000.5E-1" << QVariant(100.05);
        // "5" cannot be a group of three digits, so the comma is read as a decimal comma: 1.5.
        QTest::newRow("en: decimal comma") << "en"
                                           << "1,5" << QVariant(1.5);
        // A group cannot follow a leading 0, so "0,500" is 0.5 and not 500.
        QTest::newRow("en: leading zero") << "en"
                                          << "0,500" << QVariant(0.5);
        // Four digits after the comma cannot be a group, so this is 2.5.
        QTest::newRow("en: four digits") << "en"
                                         << "2,5000" << QVariant(2.5);
        // In English the point is always decimal, so "2.500" is 2.5.
        QTest::newRow("en: point") << "en"
                                   << "2.500" << QVariant(2.5);
        // Groups must be exactly three digits, so the two-digit group refuses the text.
        QTest::newRow("en: uneven groups") << "en"
                                           << "1,00,000" << QVariant();
        QTest::newRow("en: comma after the point") << "en"
                                                   << "1.000,5" << QVariant();
        QTest::newRow("en: space") << "en"
                                   << "2 500" << QVariant();
        // Japanese writes as English does; an input method may type full-width forms.
        QTest::newRow("ja: thousands") << "ja"
                                       << "2,500" << QVariant(2500.0);
        QTest::newRow("ja: grouped with an exponent") << "ja"
                                                      << "1,000e3" << QVariant(1e6);
        // Full-width digits and separators are accepted, though full-width hexadecimal is not.
        QTest::newRow("ja: full-width") << "ja" << u"\uFF12\uFF15\uFF10\uFF10"_s << QVariant(2500.0);
        QTest::newRow("ja: full-width grouped") << "ja" << u"\uFF11\uFF0C\uFF10\uFF10\uFF10"_s << QVariant(1000.0);
        QTest::newRow("ja: full-width point") << "ja" << u"\uFF11\uFF0E\uFF15"_s << QVariant(1.5);
        QTest::newRow("ja: point") << "ja"
                                   << "2.500" << QVariant(2.5);
        QTest::newRow("ja: comma after the point") << "ja"
                                                   << "1.000,5" << QVariant();
        // German: "." groups thousands where it can, and is a decimal point where it cannot.
        QTest::newRow("de: thousands") << "de"
                                       << "1.000" << QVariant(1000.0);
        QTest::newRow("de: goal") << "de"
                                  << "2.500" << QVariant(2500.0);
        QTest::newRow("de: grouped with an exponent") << "de"
                                                      << "2.500e-3" << QVariant(2.5);
        QTest::newRow("de: millions") << "de"
                                      << "1.000.000" << QVariant(1000000.0);
        QTest::newRow("de: grouped with decimals") << "de"
                                                   << "1.000,5" << QVariant(1000.5);
        QTest::newRow("de: decimal comma") << "de"
                                           << "1,5" << QVariant(1.5);
        // One digit after the point cannot be a group, so the point is read as decimal.
        QTest::newRow("de: decimal point") << "de"
                                           << "1.5" << QVariant(1.5);
        QTest::newRow("de: leading zero") << "de"
                                          << "0.500" << QVariant(0.5);
        // In German the comma is decimal, so the same text as the English thousands row gives 2.5.
        QTest::newRow("de: comma before three digits") << "de"
                                                       << "2,500" << QVariant(2.5);
        // A point after the decimal comma fits neither convention.
        QTest::newRow("de: point after the comma") << "de"
                                                   << "1,000.5" << QVariant();
        QTest::newRow("de: two points that group nothing") << "de"
                                                           << "1.00.000" << QVariant();
        // German refuses a space between groups, while French accepts it.
        QTest::newRow("de: space") << "de"
                                   << "1 000" << QVariant();
        // French groups with a space, plain or narrow no-break, and takes "." grouping too.
        QTest::newRow("fr: space") << "fr"
                                   << "1 000" << QVariant(1000.0);
        QTest::newRow("fr: narrow no-break space") << "fr" << u"2\u202F500,5"_s << QVariant(2500.5);
        QTest::newRow("fr: no-break space") << "fr" << u"1\u00A0000\u00A0000"_s << QVariant(1000000.0);
        QTest::newRow("fr: point") << "fr"
                                   << "2.500" << QVariant(2500.0);
        QTest::newRow("fr: decimal comma") << "fr"
                                           << "12,5" << QVariant(12.5);
        // Mixing space grouping with a decimal point, or with point grouping, is refused.
        QTest::newRow("fr: space and point") << "fr"
                                             << "1 000.5" << QVariant();
        QTest::newRow("fr: two ways of grouping") << "fr"
                                                  << "1.000 000" << QVariant();
        // A one-digit group after the space cannot be grouping.
        QTest::newRow("fr: space in a group") << "fr"
                                              << "1 5" << QVariant();
        // Spanish and Turkish write as German does.
        QTest::newRow("es: thousands") << "es"
                                       << "2.500" << QVariant(2500.0);
        QTest::newRow("es: grouped with decimals") << "es"
                                                   << "1.000,25" << QVariant(1000.25);
        QTest::newRow("es: decimal comma") << "es"
                                           << "2,5" << QVariant(2.5);
        QTest::newRow("es: point after the comma") << "es"
                                                   << "1,000.25" << QVariant();
        QTest::newRow("tr: thousands") << "tr"
                                       << "2.500" << QVariant(2500.0);
        QTest::newRow("tr: millions with decimals") << "tr"
                                                    << "1.000.000,5" << QVariant(1000000.5);
        QTest::newRow("tr: decimal comma") << "tr"
                                           << "2,5" << QVariant(2.5);
        QTest::newRow("tr: point after the comma") << "tr"
                                                   << "1,000.5" << QVariant();
    }

    // The locale is passed straight from the row, not through useLanguage, so parsing does not
    // depend on the cache. Values are compared exactly. For "1,000.5E-1" that needs the same
    // double as the literal 100.05.
    void parseDecimal() {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(QVariant, expected);
        const auto value = Nerlo::parseDecimal(text, QLocale(language));
        QCOMPARE(value.has_value(), expected.isValid());
        if (value)
            QCOMPARE(*value, expected.toDouble());
    }

    // Amounts are grouped from four digits on, in every language (Spanish, which by itself groups only from
    // five, too), so that the figures of an axis or a row of cards read alike; the litres and the measurements
    // ICU writes are grouped the same way.
    void wholeAmounts_data() {
        // The litres column formats value×1000 ml, so it shows the value itself in litres. The
        // measure column formats the value in millilitres through formatVolume.
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("litres"); // the value in litres, compact
        QTest::addColumn<QString>("measure");
        // Three digits are never grouped.
        QTest::newRow("en, three digits") << "en" << 999.0 << "999"
                                          << "999 L"
                                          << "999 mL";
        QTest::newRow("en, four digits") << "en" << 2850.0 << "2,850"
                                         << "2,850 L"
                                         << "2,850 mL";
        QTest::newRow("de, four digits") << "de" << 1050.0 << "1.050"
                                         << "1.050 L" << u"1.050\u00A0ml"_s;
        QTest::newRow("fr, four digits") << "fr" << 9999.0 << u"9\u202F999"_s << u"9\u202F999 L"_s
                                         << u"9\u202F999 ml"_s;
        // 2600.4 shows as the whole 2.600, while its litre form keeps the tenth: 2.600,4 L.
        QTest::newRow("es, four digits") << "es" << 2600.4 << "2.600"
                                         << "2.600,4 L"
                                         << "2.600 ml";
        QTest::newRow("tr, four digits") << "tr" << 1050.0 << "1.050"
                                         << "1.050 L"
                                         << "1.050 ml";
        QTest::newRow("ja, four digits") << "ja" << 1050.0 << "1,050"
                                         << "1,050 L"
                                         << "1,050 ml";
        // 9999.5 rounds up to the five-digit 10,000 as a whole figure. Its litre form keeps
        // 9,999.5.
        QTest::newRow("en, rounds to five") << "en" << 9999.5 << "10,000"
                                            << "9,999.5 L"
                                            << "10,000 mL";
        QTest::newRow("es, five digits") << "es" << 12500.0 << "12.500"
                                         << "12.500 L"
                                         << "12.500 ml";
        // NaN gives zero everywhere, and the compact form drops to millilitres.
        QTest::newRow("not a number") << "de" << std::nan("") << "0"
                                      << "0 ml" << u"0\u00A0ml"_s;
    }
    void wholeAmounts() {
        QFETCH(QString, language);
        QFETCH(double, value);
        QFETCH(QString, text);
        QFETCH(QString, litres);
        QFETCH(QString, measure);
        // Unlike parseDecimal, these forms take their language from the cache, so it is switched
        // first.
        useLanguage(language);
        QCOMPARE(formatWholeNumber(value), text);
        // formatAmount is the whole figure followed by " ml".
        QCOMPARE(formatAmount(value, UnitSystem::ml), text + QLatin1String(" ml"));
        QCOMPARE(formatCompactVolume(value * 1000, UnitSystem::ml), litres);
        QCOMPARE(formatVolume(value, UnitSystem::ml), measure);
        // Ounces keep their tenth, as every window writes them.
        QCOMPARE(formatAmount(250, UnitSystem::oz), format(UnitSystem::oz, 250));
    }

    // NaN never compares equal to itself, so isnan is checked instead of QCOMPARE.
    void parseDecimalReadsNotANumber() {
        const auto value = Nerlo::parseDecimal(u"nan", QLocale(QLocale::English));
        QVERIFY(value && std::isnan(*value));
    }

    // Qt takes the C library's locale from the environment; a comma language there must change nothing.
    void processLocaleChangesNothing() {
        // setlocale returns null when the locale is not installed. The test then fails with that
        // message instead of passing without a comma locale in effect.
        QVERIFY2(std::setlocale(LC_ALL, "de_DE.UTF-8"), "no de_DE locale under $LOCPATH");
        // Qt's default locale is made German too, so neither the C library nor Qt's default can
        // leak into the formatters.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        useLanguage(QStringLiteral("en"));
        QCOMPARE(formatCompactVolume(1500, UnitSystem::ml), QStringLiteral("1.5 L"));
        // 12.345 L to one tenth gives 12.3. This is not a tie, because .045 lies below .05.
        QCOMPARE(formatCompactVolume(12345, UnitSystem::ml), QStringLiteral("12.3 L"));
        QCOMPARE(formatCompactVolume(2.5, UnitSystem::ml), QStringLiteral("3 ml"));
        QCOMPARE(formatVolume(1234, UnitSystem::ml), QStringLiteral("1,234 mL"));
        QCOMPARE(formatPercent(0.5), QStringLiteral("50%"));
        // The double nearest 8.45 lies just below it, so printf gives 8.4. It keeps the point even
        // under the C library's German locale.
        QCOMPARE(formatDecimal(1, 8.45), QStringLiteral("8.4"));
        // The German QLocale is passed explicitly. "1.5" still reads as 1.5 because one digit
        // cannot be a group.
        QCOMPARE(Nerlo::parseDecimal(u"1.5", QLocale(QLocale::German)), std::optional<double>(1.5));
        QCOMPARE(formatMonthTitle(sample), QStringLiteral("March 2027"));
        // Restores the C locale and Qt's default so no later code inherits German.
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(QLocale::c());
    }
};

// The .moc include that follows is needed because FormattingTest, a Q_OBJECT class, is declared in
// this source file.
NERLO_TEST_MAIN(FormattingTest)
#include "tst_formatting.moc"

#include "GuiTestMain.h"
#include "app/interface/formatting/PhraseBreaks.h"
#include "app/interface/widgets/NumericStepper.h"
#include "app/interface/widgets/StepperNote.h"
#include "app/interface/widgets/Theme.h"
#include "app/interface/widgets/TokenLabel.h"
#include "platform/core/LocalizedBundle.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QLineEdit>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>

using namespace Nerlo;

namespace {

constexpr QChar phraseMark(0x200B);

// The offsets in the unmarked text where a line may end: at each mark and around each space.
QList<qsizetype> phraseEnds(const QString& marked) {
    QList<qsizetype> ends;
    qsizetype plain = 0;
    for (const QChar c : marked) {
        if (c == phraseMark) {
            ends.append(plain);
            continue;
        }
        if (c.isSpace())
            ends.append(plain);
        ++plain;
        if (c.isSpace())
            ends.append(plain);
    }
    return ends;
}

struct Line {
    QString text;
    qreal width = 0;
};

// The lines `text` takes in `width`, laid out as the painting lays it out, without the marks.
QList<Line> laidOut(const QString& text, const QFont& font, qreal width, QTextOption::WrapMode mode) {
    QList<Line> lines;
    QTextLayout layout(keepPhrasesTogether(text), font);
    QTextOption option;
    option.setWrapMode(mode);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.append(
            {withoutPhraseMarks(layout.text().mid(line.textStart(), line.textLength())), line.naturalTextWidth()});
    }
    layout.endLayout();
    return lines;
}

// Every glyph that draws something, with its face, in order, when `text` is laid out on one line.
QStringList drawnGlyphs(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<std::pair<qreal, QString>> drawn;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont face = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            if (!face.pathForGlyph(glyphs.at(i)).isEmpty())
                drawn.append({positions.at(i).x(), u"%1 %2"_qs.arg(face.familyName()).arg(glyphs.at(i))});
        }
    }
    std::stable_sort(drawn.begin(), drawn.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList names;
    for (const auto& glyph : drawn)
        names.append(glyph.second);
    return names;
}

// Empty when every line of `marked`, laid out in `width` both ways the interface wraps, ends between phrases and
// fits; else the lines as they came out.
QString brokenInsidePhrase(const QString& marked, const QFont& font, qreal width) {
    const QList<qsizetype> ends = phraseEnds(marked);
    for (const auto mode : {QTextOption::WordWrap, QTextOption::WrapAtWordBoundaryOrAnywhere}) {
        const QList<Line> lines = laidOut(marked, font, width, mode);
        QStringList shown;
        qsizetype end = 0;
        bool sound = lines.size() > 1;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            shown.append(lines.at(i).text);
            end += lines.at(i).text.size();
            sound = sound && (i + 1 == lines.size() || ends.contains(end)) && lines.at(i).width <= width + 0.5;
        }
        if (!sound || shown.join(QString()) != withoutPhraseMarks(marked))
            return shown.join(u" / ");
    }
    return {};
}

bool carriesMarks(const QString& text) {
    return text.contains(phraseMark) || text.contains(QChar(0x2060));
}

qreal lineWidth(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line.naturalTextWidth();
}

} // namespace

class PhraseBreaksTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { LocalizedBundle::shared().setLanguageOverride(QStringLiteral("ja")); }
    void cleanup() { LocalizedBundle::shared().setLanguageOverride(QString()); }

    // Only the joiners go in, never inside a character, and only where a text carries marks.
    void joinsWithinPhrases_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("joined");
        QTest::newRow("no marks, Latin") << u"Drink water now"_qs << u"Drink water now"_qs;
        QTest::newRow("no marks, Japanese") << u"お知らせします"_qs << u"お知らせします"_qs;
        QTest::newRow("two phrases") << u"今日の\u200B水"_qs << u"今\u2060日\u2060の\u200B水"_qs;
        QTest::newRow("a space keeps its break")
            << u"Nerlo を\u200B開く"_qs << u"N\u2060e\u2060r\u2060l\u2060o を\u200B開\u2060く"_qs;
        QTest::newRow("a pair of surrogates stays whole")
            << u"\U0001F964の\u200B水"_qs << u"\U0001F964\u2060の\u200B水"_qs;
        QTest::newRow("a combining mark stays with its letter")
            << u"か\u3099き\u200B水"_qs << u"か\u3099\u2060き\u200B水"_qs;
        QTest::newRow("a line feed keeps its break") << u"水\n水\u200B水"_qs << u"水\n水\u200B水"_qs;
    }

    void joinsWithinPhrases() {
        QFETCH(QString, text);
        QFETCH(QString, joined);
        QCOMPARE(keepPhrasesTogether(text), joined);
        QCOMPARE(withoutPhraseMarks(joined), QString(text).remove(phraseMark));
    }

    // Narrow enough that each text needs several lines: the lines end between phrases only, as QLabel and
    // drawText break (at words) and as the cards break (at words, else anywhere).
    void breaksBetweenPhrases_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QFont>("font");
        QTest::addColumn<qreal>("width");
        const QFont body = NerloFont::body.font();
        const QFont caption = NerloFont::caption.font();
        for (const qreal width : {130.0, 180.0, 260.0})
            QTest::addRow("welcome, %g px", width) << "onboarding.welcome.tagline" << body << width;
        QTest::newRow("year card title") << "statistics.year.goal_days" << caption << 50.0;
        QTest::newRow("week card caption") << "statistics.week.goal_hit_caption" << caption << 40.0;
        QTest::newRow("weight helper") << "onboarding.profile.weight_helper" << caption << 150.0;
        QTest::newRow("permission step") << "onboarding.permissions.subtitle" << caption << 130.0;
        QTest::newRow("pause during calls") << "settings.reminders.pause_calls_caption" << caption << 120.0;
        QTest::newRow("week without data") << "empty.week.not_enough_data" << body << 140.0;
        QTest::newRow("widget waiting") << "widget.empty.title" << caption << 110.0;
        QTest::newRow("Latin words among the phrases") << "settings.drinks.quick_add_caption" << caption << 150.0;
        QTest::newRow("popover's banner") << "permission.notification.title" << caption << 150.0;
        QTest::newRow("review placeholder") << "review_prompt.comment.placeholder" << body << 150.0;
        QTest::newRow("damaged store") << "store.open_failed.damaged" << body << 220.0;
        QTest::newRow("store used by someone else") << "store.open_failed.runtime_folder_foreign" << body << 220.0;
        QTest::newRow("updater failed") << "updater.failed.body" << body << 220.0;
        QTest::newRow("updater bad signature") << "updater.badSignature" << body << 220.0;
    }

    void breaksBetweenPhrases() {
        QFETCH(QString, key);
        QFETCH(QFont, font);
        QFETCH(qreal, width);
        const QString text = localizedString(key);
        QVERIFY2(text.contains(phraseMark), qPrintable(key + u" carries no phrase marks"_qs));
        const QList<qsizetype> ends = phraseEnds(text);
        const QString plain = withoutPhraseMarks(text);
        for (const auto mode : {QTextOption::WordWrap, QTextOption::WrapAtWordBoundaryOrAnywhere}) {
            const QList<Line> lines = laidOut(text, font, width, mode);
            QVERIFY2(lines.size() > 1, qPrintable(key + u" fits one line; the row tests nothing"_qs));
            QStringList shown;
            qsizetype end = 0;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                shown.append(lines.at(i).text);
                end += lines.at(i).text.size();
                if (i + 1 < lines.size())
                    QVERIFY2(ends.contains(end), qPrintable(u"Broken inside a phrase: "_qs + shown.join(u" / ")));
                QVERIFY2(lines.at(i).width <= width + 0.5,
                         qPrintable(u"Wider than %1 px: "_qs.arg(width) + lines.at(i).text));
            }
            QCOMPARE(shown.join(QString()), plain);
        }
    }

    // A figure keeps one line in every language's grouping, with a unit joined by a no-break space, at the start of
    // a text or a line too, where Qt's breaker would end a line after its first digit ("3." / "270 ml"): laid out
    // narrower than the figure, as a label breaks at words, it runs on whole rather than breaking.
    void keepsFiguresWhole_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("figure");
        QTest::newRow("de, an average and its unit") << u"3.270\u00A0ml"_qs << u"3.270\u00A0ml"_qs;
        QTest::newRow("en, an average and its unit") << u"3,270\u00A0ml"_qs << u"3,270\u00A0ml"_qs;
        QTest::newRow("de, litres with a fraction") << u"1.039,2 L"_qs << u"1.039,2"_qs;
        QTest::newRow("es, a percent and its sign") << u"1.250\u00A0% del objetivo"_qs << u"1.250\u00A0%"_qs;
        QTest::newRow("tr, a count") << u"1.234 kez kaydedildi"_qs << u"1.234"_qs;
        QTest::newRow("fr, grouped with a narrow space") << u"3\u202F270 ml"_qs << u"3\u202F270"_qs;
        QTest::newRow("after a line feed") << u"Gesamt\n3.270 ml"_qs << u"3.270"_qs;
        QTest::newRow("a user's drink") << u"0,5 L Flasche"_qs << u"0,5"_qs;
    }

    void keepsFiguresWhole() {
        QFETCH(QString, text);
        QFETCH(QString, figure);
        const QFont font = NerloFont::micro.font();
        QStringList shown;
        for (const Line& line : laidOut(text, font, lineWidth(figure, font) - 1, QTextOption::WordWrap))
            shown.append(line.text);
        QVERIFY2(std::any_of(shown.cbegin(), shown.cend(), [&](const QString& line) { return line.contains(figure); }),
                 qPrintable(u"Broken inside %1: "_qs.arg(figure) + shown.join(u" / ")));
    }

    // A user's drink name has no marks of its own: in Japanese, its phrases are found for it.
    void marksAUsersPhrases_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("marked");
        const QString ginger = u"ジンジャーとレモンとはちみつのホットドリンク"_qs;
        QTest::newRow("phrases") << "ja" << ginger
                                 << u"ジンジャーと\u200Bレモンと\u200Bはちみつの\u200Bホットドリンク"_qs;
        QTest::newRow("one phrase") << "ja" << u"カフェラテ"_qs << u"カフェラテ"_qs;
        QTest::newRow("a space breaks already") << "ja" << u"緑茶 (ほうじ茶)"_qs << u"緑茶 (ほうじ茶)"_qs;
        QTest::newRow("marked by its writer") << "ja" << u"朝の\u200B一杯"_qs << u"朝の\u200B一杯"_qs;
        QTest::newRow("other languages") << "de" << ginger << ginger;
        QTest::newRow("empty") << "ja" << QString() << QString();
    }

    void marksAUsersPhrases() {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(QString, marked);
        QCOMPARE(markPhrases(text, language), marked);
    }

    // The name of 28 characters that the delete question and the statistics lists cut: between its phrases,
    // in the widths those take, as a name alone and substituted into the question.
    void usersTextBreaksBetweenPhrases() {
        const QString name = u"ジンジャーとレモンとはちみつのホットドリンク特製ブレンド"_qs;
        QCOMPARE(name.size(), 28);
        const QString marked = markPhrases(name, QStringLiteral("ja"));
        QVERIFY2(marked.contains(phraseMark), qPrintable(marked));
        for (const qreal width : {120.0, 200.0})
            QVERIFY2(brokenInsidePhrase(marked, NerloFont::body.font(), width).isEmpty(),
                     qPrintable(brokenInsidePhrase(marked, NerloFont::body.font(), width)));
        const QString question =
            localizedString(QStringLiteral("settings.drinks.delete_message %@")).replace(u"%@"_qs, marked);
        QVERIFY2(brokenInsidePhrase(question, NerloFont::body.font(), 314).isEmpty(),
                 qPrintable(brokenInsidePhrase(question, NerloFont::body.font(), 314)));
    }

    // What a screen reader reads carries neither marks nor joiners: a label's name, a name or description set
    // from a marked text, a stepper's note and the stepper's description of it.
    void readersGetNoMarks() {
        const QString marked = localizedString(QStringLiteral("store.open_failed.damaged"));
        QVERIFY(marked.contains(phraseMark));
        TokenLabel label(NerloFont::body, ColorToken::TextSecondary);
        label.setWordWrap(true);
        label.setText(marked);
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&label);
        QVERIFY(read);
        QCOMPARE(read->text(QAccessible::Name), withoutPhraseMarks(marked));
        label.setAccessibleName(keepPhrasesTogether(marked));
        label.setAccessibleDescription(marked);
        QCOMPARE(read->text(QAccessible::Name), withoutPhraseMarks(marked));
        QCOMPARE(read->text(QAccessible::Description), withoutPhraseMarks(marked));

        QWidget window;
        auto* stepper = new NumericStepper(&window);
        stepper->setRange(0, 100);
        stepper->setValue(50);
        auto* note = new StepperNote(stepper, &window);
        window.show();
        stepper->field()->setFocus();
        stepper->field()->selectAll();
        QTest::keyClicks(stepper->field(), QStringLiteral("500"));
        QTest::keyClick(stepper->field(), Qt::Key_Return);
        QVERIFY2(carriesMarks(stepper->note()), qPrintable(stepper->note()));
        const QString noteRead = QAccessible::queryAccessibleInterface(note)->text(QAccessible::Name);
        const QString described = QAccessible::queryAccessibleInterface(stepper)->text(QAccessible::Description);
        QVERIFY(!noteRead.isEmpty());
        QCOMPARE(noteRead, withoutPhraseMarks(stepper->note()));
        QCOMPARE(described, withoutPhraseMarks(stepper->note()));
    }

    // The joiners and marks draw nothing: the same glyphs in the same order as the text without them, in each
    // of the interface's fonts, so no box stands for a character a face lacks. A joiner comes from the Latin
    // face and splits the Japanese run, so kana inside a phrase lose their kerning and stand as solidly set
    // Japanese does: a few pixels over a sentence, never more.
    void marksDrawNothing_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("welcome") << "onboarding.welcome.tagline";
        QTest::newRow("Latin words among the phrases") << "settings.drinks.quick_add_caption";
        QTest::newRow("numbers and units") << "onboarding.profile.weight_invalid";
    }

    void marksDrawNothing() {
        QFETCH(QString, key);
        const QString text = localizedString(key);
        for (const QFont& font : {NerloFont::body.font(), NerloFont::caption.font(), NerloFont::micro.font()}) {
            const QString joined = keepPhrasesTogether(text);
            const QString plain = withoutPhraseMarks(text);
            QCOMPARE(drawnGlyphs(joined, font), drawnGlyphs(plain, font));
            QVERIFY2(lineWidth(joined, font) <= lineWidth(plain, font) * 1.02,
                     qPrintable(u"%1 px against %2 px"_qs.arg(lineWidth(joined, font)).arg(lineWidth(plain, font))));
        }
    }

    // A wrapped label asks for the lines its painting takes, broken at phrases, not the fewer lines of a text
    // broken anywhere: the last line is never cut off.
    void labelAsksForEveryLine() {
        const QString text = localizedString(QStringLiteral("onboarding.welcome.tagline"));
        TokenLabel label(NerloFont::body, ColorToken::TextSecondary);
        label.setWordWrap(true);
        label.setText(text);
        for (const int width : {110, 130, 160, 200, 240}) {
            const QList<Line> lines = laidOut(text, label.font(), width, QTextOption::WordWrap);
            const QFontMetrics metrics(label.font());
            QVERIFY2(label.heightForWidth(width) >= int(lines.size()) * metrics.lineSpacing() - metrics.leading(),
                     qPrintable(u"%1 px: %2 lines"_qs.arg(width).arg(lines.size())));
        }
        QCOMPARE(withoutPhraseMarks(label.text()), withoutPhraseMarks(text));
    }
};

NERLO_TEST_GUI_MAIN(PhraseBreaksTest)
#include "tst_phrasebreaks.moc"

#include "TestMain.h"
#include "platform/core/PhraseBreaks.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QXmlStreamReader>
#include <algorithm>

namespace {

struct Message {
    QString table;
    QString key;
    // The text, or a counted text's plural forms one to a line.
    QString text;
    QStringList forms;
    bool numerus = false;
};

// Every translated text of one language, from every part's table.
QList<Message> messages(const QString& language) {
    static QHash<QString, QList<Message>> cache;
    if (cache.contains(language))
        return cache.value(language);
    QList<Message> found;
    const QDir folder(QStringLiteral(NERLO_TRANSLATIONS_DIR));
    const QStringList tables = folder.entryList({QStringLiteral("*_%1.ts").arg(language)}, QDir::Files, QDir::Name);
    for (const QString& table : tables) {
        QFile file(folder.filePath(table));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("Cannot read %s", qPrintable(file.fileName()));
        QXmlStreamReader xml(&file);
        Message message;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && xml.name() == u"translation" && message.numerus) {
                message.text = message.forms.join(u'\n');
                found.append(message);
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"message") {
                message = {table, {}, {}, {}, xml.attributes().value(QStringLiteral("numerus")) == u"yes"};
            } else if (xml.name() == u"source") {
                message.key = xml.readElementText();
            } else if (xml.name() == u"numerusform") {
                message.forms.append(xml.readElementText());
            } else if (xml.name() == u"translation" && !message.numerus) {
                message.text = xml.readElementText();
                found.append(message);
            }
        }
        if (xml.hasError())
            qFatal("%s: %s", qPrintable(table), qPrintable(xml.errorString()));
    }
    cache.insert(language, found);
    return found;
}

// The texts of one language in the desktop's entries and Nerlo's metainfo, which the desktop shows in its
// application list and software centre beside Nerlo's own windows: "Comment[de]=…" is German, an entry's key
// without a language English.
QList<Message> desktopEntryMessages(const QString& language) {
    QList<Message> found;
    const QDir folder(QStringLiteral(NERLO_DESKTOP_DIR));
    const bool english = language == QLatin1String("en");
    const QRegularExpression entry(QStringLiteral(R"(^(Name|GenericName|Comment|Keywords)(\[([^\]]+)\])?=(.*)$)"));
    for (const QString& name : folder.entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            qFatal("Cannot read %s", qPrintable(file.fileName()));
        while (!file.atEnd()) {
            const QRegularExpressionMatch line = entry.match(QString::fromUtf8(file.readLine()).trimmed());
            if (line.hasMatch() && (line.captured(3).isEmpty() ? english : line.captured(3) == language))
                found.append({name, line.captured(1), line.captured(4)});
        }
    }
    for (const QString& name : folder.entryList({QStringLiteral("*.metainfo.xml")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("Cannot read %s", qPrintable(file.fileName()));
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QStringView lang = xml.attributes().value(QStringLiteral("xml:lang"));
            const QString element = xml.name().toString();
            if ((element == u"name" || element == u"summary" || element == u"p") &&
                (lang.isEmpty() ? english : lang == language))
                found.append({name, element, xml.readElementText().simplified()});
        }
        if (xml.hasError())
            qFatal("%s: %s", qPrintable(name), qPrintable(xml.errorString()));
    }
    return found;
}

} // namespace

// One voice per language: the form of address the language's texts use, one name for each thing, one
// apostrophe, in the string tables and in the desktop's entries alike. Each row names what a language's texts
// must not contain; a failure lists every text that does.
class WordingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyLanguageHasItsTables() {
        const qsizetype english = messages(QStringLiteral("en")).size();
        QVERIFY(english > 100);
        for (const char* language : {"de", "es", "fr", "ja", "tr"})
            QCOMPARE(messages(QString::fromLatin1(language)).size(), english);
    }

    void refused_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("refused");

        // Nerlo says "du". The capitalised forms are refused even at a sentence's start, where "Sie" could
        // mean "they": a reader takes it for the formal address there too, so such sentences are worded
        // differently.
        QTest::newRow("de: Sie, Ihr, Ihnen") << "de"
                                             << R"(\b(Sie|Ihnen|Ihr|Ihre|Ihrem|Ihren|Ihrer|Ihres)\b)";
        // "Benachrichtigung" is what the desktop's own settings call a notification.
        QTest::newRow("de: Mitteilung") << "de"
                                        << "Mitteilung";
        QTest::newRow("de: Sichern beside Speichern") << "de"
                                                      << R"(\bSichern\b)";
        QTest::newRow("de: Softwareaktualisierung beside Softwareupdate") << "de"
                                                                          << "Softwareaktualisierung";
        QTest::newRow("de: caffeine Grenze beside Tageslimit") << "de"
                                                               << "Grenze";
        // "erfassen" stays for tracking caffeine and for recorded days; a drink is "eingetragen".
        QTest::newRow("de: Getränke erfassen beside eintragen")
            << "de"
            << R"(\berfass\w*\b.*Getränk|Getränk\w*.*\berfass|Erfasse)";
        // "Schnelltasten" reads as keyboard shortcuts.
        QTest::newRow("de: Schnelltasten for buttons") << "de"
                                                       << "Schnelltaste";

        // Nerlo says "vous".
        QTest::newRow("fr: tu") << "fr"
                                << R"(\b(tu|toi|ton|ta|tes|te)\b|\bt’)";
        // The custom amount is "libre" in French and Spanish: short enough for today's rows and the drink menu.
        QTest::newRow("fr: quantité personnalisée beside libre") << "fr"
                                                                 << R"((?i)quantités? personnalisées?)";
        QTest::newRow("fr: logiciel beside logicielle") << "fr"
                                                        << R"(\bdu logiciel\b)";
        // A drink is "noté"; "enregistrer" is to save, and "jours enregistrés" the days with records.
        QTest::newRow("fr: enregistrer a drink beside noter")
            << "fr"
            << R"(boissons (déjà )?enregistrées|enregistrée %|Enregistrez vos|Enregistrer (dans|une boisson)|les enregistrer)";
        QTest::newRow("fr: typewriter apostrophe") << "fr"
                                                   << "'";

        // Nerlo says "tú".
        QTest::newRow("es: usted") << "es"
                                   << R"(\b(usted|ustedes|Introduzca|Escriba|Elija|Abra|Vuelva|Inténtelo|Compruebe|)"
                                      R"(Seleccione|Pulse|Haga|Permítalo|Libere|Revise|Añada|Elimine|Indique)\b)";
        QTest::newRow("es: cantidad personalizada beside libre") << "es"
                                                                 << R"((?i)cantidad(es)? personalizadas?)";
        QTest::newRow("es: meta beside objetivo") << "es"
                                                  << R"((?i)\bmeta\b)";
        QTest::newRow("es: añadido rápido beside añadir rápido") << "es"
                                                                 << R"((?i)añadido rápido)";
        QTest::newRow("es: registro beside entrada") << "es"
                                                     << R"(\bregistros?\b)";
        QTest::newRow("es: apariencia beside aspecto") << "es"
                                                       << "Apariencia";

        // Nerlo says "siz"; command labels keep the bare stem, as desktop programs do.
        QTest::newRow("tr: sen") << "tr"
                                 << R"((?i)\b(sen|seni|sana|senin|sende|senden|seninle)\b)";
        QTest::newRow("tr: Vazgeç beside İptal") << "tr"
                                                 << "Vazgeç";
        QTest::newRow("tr: Etkinlik beside Aktivite") << "tr"
                                                      << R"((?i)\betkinli)";
        QTest::newRow("tr: hatırlatmalar beside hatırlatıcılar") << "tr"
                                                                 << R"((?i)hatırlatmalar|hatırlatma yok)";
        QTest::newRow("tr: typewriter apostrophe") << "tr"
                                                   << "'";
        // "İngiliz" alone reads as "English"; the measure is "Emperyal".
        QTest::newRow("tr: İngiliz for Imperial") << "tr"
                                                  << "İngiliz";
        QTest::newRow("tr: Hızlı ekle beside Hızlı ekleme") << "tr"
                                                            << R"(Hızlı ekle\b)";
        QTest::newRow("es: Conseguido beside Objetivo alcanzado") << "es"
                                                                  << "(?i)conseguido";
        // The status agrees with "Notifications", the badge with "Notification".
        QTest::newRow("fr: Autorisé beside Notifications") << "fr"
                                                           << R"((?i)\bautorisé\b)";
        QTest::newRow("fr: Recommandé beside Notification") << "fr"
                                                            << R"(\bRecommandé\b)";
        QTest::newRow("fr: Ouvrir à l’ouverture") << "fr"
                                                  << "Ouvrir à l’ouverture";
        QTest::newRow("fr: Taux d’objectif") << "fr"
                                             << "Taux d’objectif";
        // Japanese sets its own full-width punctuation, and no spaced dash between two statements.
        QTest::newRow("ja: half-width question mark") << "ja"
                                                      << R"(\?)";
        QTest::newRow("ja: spaced dash") << "ja"
                                         << R"(\s[–—-]\s)";

        QTest::newRow("en: typewriter apostrophe") << "en"
                                                   << "'";
    }

    // Texts that name one thing read the same wherever they stand.
    void sameWording_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("keys");
        const QStringList languages{"en", "de", "es", "fr", "ja", "tr"};
        for (const QString& language : languages) {
            QTest::addRow("%s: goal reached", qPrintable(language))
                << language << QStringList{"stats.label.goal_hit", "statistics.day.goal_hit", "widget.today.goal_hit"};
            QTest::addRow("%s: quick add", qPrintable(language))
                << language << QStringList{"popover.quickadd.label", "settings.drinks.quick_add_heading"};
            // Japanese names the button by its action ("量を指定") and the entry by what it holds.
            if (language != QLatin1String("ja"))
                QTest::addRow("%s: custom amount", qPrintable(language))
                    << language << QStringList{"popover.quickadd.custom", "timeline.entry.custom_name"};
        }
    }

    void sameWording() {
        QFETCH(QString, language);
        QFETCH(QStringList, keys);
        const QList<Message> all = messages(language);
        QStringList found;
        QStringList wordings;
        for (const QString& key : keys) {
            const auto message = std::find_if(all.cbegin(), all.cend(), [&](const Message& m) { return m.key == key; });
            QVERIFY2(message != all.cend(), qPrintable(key));
            found.append(QStringLiteral("%1: %2").arg(key, message->text));
            if (!wordings.contains(message->text))
                wordings.append(message->text);
        }
        QVERIFY2(wordings.size() == 1, qPrintable(found.join(u'\n')));
    }

    // A longer Japanese text that Nerlo lays out wrapped marks where its lines may break, as Japanese runs its
    // words together: without marks a line breaks inside a word. Left out are the texts other programs lay out
    // (notifications, the desktop's shortcut list), the texts only read (accessible names, descriptions,
    // tooltips), and the ones that stand on one line.
    void japaneseMarksItsPhrases() {
        const QRegularExpression readOnly(QStringLiteral(R"(a11y|accessibility|\.help\b|_hint\b|description$)"));
        const QStringList oneLine{
            "updater.title",                        // the window's title
            "updater.downloaded",                   // a path, there to be selected and copied
            "stats.streak.day_one_hint",            // the hero's single status line, shrunk to fit
            "settings.profile.loading",             // a single line under a spinner
            "settings.units.metric_caption",        // a segment's caption
            "settings.about.updates_row",           // a row's title
            "settings.about.check_updates.install", // a button
            "settings.about.copyright",             // a single line in the about page's footer
        };
        const QRegularExpression placeholder(QStringLiteral(R"(%(\d\$)?(@|lld|ld|d|\d))"));
        const QRegularExpression japanese(QStringLiteral(R"([\x{3040}-\x{30FF}\x{4E00}-\x{9FFF}])"));
        QStringList offenders;
        for (const Message& message : messages(QStringLiteral("ja"))) {
            if (message.table.startsWith(u"reminders_") || message.table.startsWith(u"hotkeys_") ||
                message.key.contains(readOnly) || oneLine.contains(message.key))
                continue;
            const QString plain = QString(message.text).remove(placeholder);
            if (plain.count(japanese) >= 12 && !message.text.contains(QChar(0x200B)))
                offenders.append(QStringLiteral("%1 %2: %3").arg(message.table, message.key, message.text));
        }
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(u'\n')));
    }

    // A Japanese number never ends a line that its counter starts ("記録した 1" over "日中"), wherever the text is
    // laid out: in a card, a label, a chip or another program's notification. "3 / 7 日" and "1〜3件" keep their
    // two numbers together too. The texts are filled as the code fills them and laid out as Nerlo lays them out
    // (phrase marks kept together); only what assistive technology alone reads is left out.
    void japaneseKeepsANumberWithItsCounter() {
        const QRegularExpression readOnly(QStringLiteral(R"(a11y|accessibility|\.position\b)"));
        const QRegularExpression placeholder(QStringLiteral(R"(%(\d\$)?(lld|ld|d|@)|%\d)"));
        const QRegularExpression count(QStringLiteral(
            R"(\d+([ \x{00A0}]*[/〜～][ \x{00A0}]*\d+)?[ \x{00A0}]*(時間|週間|日間|日|件|回|分|杯|歳|つ))"));
        const QChar joiner(0x2060);
        QStringList offenders;
        for (const Message& message : messages(QStringLiteral("ja"))) {
            if (message.key.contains(readOnly))
                continue;
            const QString filled = QString(message.text).replace(placeholder, QStringLiteral("12"));
            const QString laid = Nerlo::keepPhrasesTogether(filled);
            // The words without joiners, and where each of their characters stands in the laid-out text.
            const QString words = QString(filled).remove(joiner);
            QList<qsizetype> at;
            for (qsizetype i = 0; i < laid.size(); ++i) {
                if (laid.at(i) != joiner)
                    at.append(i);
            }
            QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, laid);
            for (auto match = count.globalMatch(words); match.hasNext();) {
                const QRegularExpressionMatch found = match.next();
                for (qsizetype i = found.capturedStart() + 1; i < found.capturedEnd(); ++i) {
                    breaks.setPosition(at.at(i));
                    if (!breaks.isAtBoundary())
                        continue;
                    offenders.append(QStringLiteral("%1 %2: %3 | %4")
                                         .arg(message.table, message.key, words.left(i), words.mid(i))
                                         .replace(u'\n', u' '));
                    break;
                }
            }
        }
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(u'\n')));
    }

    // A text that takes a count keeps every plural form of its language, and the table picks the one the count
    // takes: two in English, German, Spanish and French (where 0 takes the singular too), one in Japanese and in
    // Turkish, whose nouns stay as they are after a number. A count is an integer placeholder in the key, which
    // names what the code passes, or in the text.
    void countsKeepEveryPluralForm_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("forms");
        QTest::newRow("en") << "en" << 2;
        QTest::newRow("de") << "de" << 2;
        QTest::newRow("es") << "es" << 2;
        QTest::newRow("fr") << "fr" << 2;
        QTest::newRow("ja") << "ja" << 1;
        QTest::newRow("tr") << "tr" << 1;
    }
    void countsKeepEveryPluralForm() {
        QFETCH(QString, language);
        QFETCH(int, forms);
        const QRegularExpression count(QStringLiteral(R"(%(\d+\$)?(lld|ld|d)(?![A-Za-z])|%n\b)"));
        QStringList offenders;
        for (const Message& message : messages(language)) {
            if (!message.key.contains(count) && !message.text.contains(count))
                continue;
            if (!message.numerus)
                offenders.append(
                    QStringLiteral("%1 %2, in one form only: %3").arg(message.table, message.key, message.text));
            else if (message.forms.size() != forms || message.forms.contains(QString()))
                offenders.append(QStringLiteral("%1 %2, in %3 forms: %4")
                                     .arg(message.table, message.key)
                                     .arg(message.forms.size())
                                     .arg(message.forms.join(QStringLiteral(" | "))));
        }
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(u'\n')));
    }

    void refused() {
        QFETCH(QString, language);
        QFETCH(QString, refused);
        const QRegularExpression pattern(refused, QRegularExpression::UseUnicodePropertiesOption);
        QVERIFY2(pattern.isValid(), qPrintable(pattern.errorString()));
        QStringList offenders;
        for (const Message& message : messages(language) + desktopEntryMessages(language)) {
            if (message.text.contains(pattern))
                offenders.append(QStringLiteral("%1 %2: %3").arg(message.table, message.key, message.text));
        }
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(u'\n')));
    }
};

NERLO_TEST_MAIN(WordingTest)
#include "tst_wording.moc"

/*
 * Tests JsonSettings, a QSettings kept in a JSON file. The tests check that values keep their type
 * through the file and that keys or texts starting with a byte-order mark survive. A file that
 * does not parse is moved aside whole before the first write, members it cannot type are written
 * back unchanged, files it creates or opens end up readable and writable by the user alone, and a
 * failed write is logged. Each test works in a temporary folder and checks the file either through
 * Testing::rereadFromDisk or by its raw bytes with readFile.
 */
#include "LogCapture.h"
#include "SettingsTesting.h"
#include "TestMain.h"
#include "platform/core/JsonSettings.h"
#include "platform/core/Logging.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <cmath>

using namespace Nerlo;

class JsonSettingsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a value with the type id it must have after a write and a fresh read from
    // disk.
    void valuesKeepTheirType_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("type");

        QTest::newRow("true") << QVariant(true) << int(QMetaType::Bool);
        QTest::newRow("false") << QVariant(false) << int(QMetaType::Bool);
        QTest::newRow("int") << QVariant(45) << int(QMetaType::Int);
        QTest::newRow("negative int") << QVariant(-3) << int(QMetaType::Int);
        // 1 << 40 does not fit in an int, so it must come back as LongLong, neither narrowed nor
        // turned into a double.
        QTest::newRow("large integer") << QVariant(qint64(1) << 40) << int(QMetaType::LongLong);
        // 2^53 + 1 is the first integer a double cannot hold exactly, so a round trip through a
        // JSON double would turn it into 2^53.
        QTest::newRow("2^53 + 1") << QVariant((qint64(1) << 53) + 1) << int(QMetaType::LongLong);
        QTest::newRow("qint64 max") << QVariant(std::numeric_limits<qint64>::max()) << int(QMetaType::LongLong);
        QTest::newRow("qint64 min") << QVariant(std::numeric_limits<qint64>::min()) << int(QMetaType::LongLong);
        // 2.0 must stay a Double and not come back as the integer 2.
        QTest::newRow("whole double") << QVariant(2.0) << int(QMetaType::Double);
        QTest::newRow("fractional double") << QVariant(0.033814) << int(QMetaType::Double);
        // A QDateTime must come back as a date, while the next row's text in the same ISO form
        // must stay a QString, so the file has to keep the two apart.
        QTest::newRow("date") << QVariant(QDateTime(QDate(2025, 3, 8), QTime(4, 0, 1), Qt::UTC))
                              << int(QMetaType::QDateTime);
        QTest::newRow("string") << QVariant(QStringLiteral("2025-03-08")) << int(QMetaType::QString);
        QTest::newRow("string that looks like a date")
            << QVariant(QStringLiteral("2025-03-08T04:00:01Z")) << int(QMetaType::QString);
        QTest::newRow("empty string") << QVariant(QString()) << int(QMetaType::QString);
        QTest::newRow("string list") << QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b")})
                                     << int(QMetaType::QStringList);
    }

    void valuesKeepTheirType() {
        QFETCH(QVariant, value);
        QFETCH(int, type);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("defaults.json"));
        {
            // The settings object is destroyed at the end of this block, before the file is read
            // again.
            auto settings = JsonSettings::openFile(path);
            settings->setValue(QStringLiteral("settings.key"), value);
            settings->sync();
            QCOMPARE(settings->status(), QSettings::NoError);
        }
        auto reread = Testing::rereadFromDisk(path);
        const QVariant back = reread->value(QStringLiteral("settings.key"));
        // The type is checked on its own because QVariant equality compares numbers across types,
        // so 2 and 2.0 alone would pass.
        QCOMPARE(back.typeId(), type);
        QCOMPARE(back, value);
    }

    // A byte-order mark that starts a key or a text is part of it, and survives the file.
    void aLeadingByteOrderMarkSurvives_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        const QString mark(QChar(0xfeff));
        QTest::newRow("key") << mark + QStringLiteral("settings.key") << QVariant(7);
        QTest::newRow("text") << QStringLiteral("settings.key") << QVariant(mark + QStringLiteral("text"));
        QTest::newRow("text of a list") << QStringLiteral("settings.key") << QVariant(QStringList{mark, mark + u'a'});
        QTest::newRow("key and text") << mark + QStringLiteral("settings.key") << QVariant(mark);
    }
    void aLeadingByteOrderMarkSurvives() {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("defaults.json"));
        // Round 0 writes the marked key; round 1 opens the file as written and sets only another
        // key, so the marked entry must survive being read and written again.
        for (int round = 0; round < 2; ++round) {
            auto settings = JsonSettings::openFile(path);
            if (round == 0)
                settings->setValue(key, value);
            // A later write of another key rewrites the file from what was read.
            settings->setValue(QStringLiteral("settings.round"), round);
            settings->sync();
            QCOMPARE(settings->status(), QSettings::NoError);
        }
        auto reread = Testing::rereadFromDisk(path);
        QStringList keys = reread->allKeys();
        keys.sort();
        // Both lists are sorted, so the comparison does not depend on the order allKeys returns.
        QStringList expected{key, QStringLiteral("settings.round")};
        expected.sort();
        QCOMPARE(keys, expected);
        QCOMPARE(reread->value(key), value);
    }

    // JSON has no literal for NaN or infinity, yet both must come back from the file.
    void nonFiniteDoublesSurvive() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("defaults.json"));
        {
            // No sync is called: destroying the object at the end of the block must write the
            // values.
            auto settings = JsonSettings::openFile(path);
            settings->setValue(QStringLiteral("nan"), std::nan(""));
            settings->setValue(QStringLiteral("inf"), -HUGE_VAL);
        }
        auto reread = Testing::rereadFromDisk(path);
        // NaN never compares equal to itself, so it is checked with isnan instead of QCOMPARE.
        QVERIFY(std::isnan(reread->value(QStringLiteral("nan")).toDouble()));
        QCOMPARE(reread->value(QStringLiteral("inf")).toDouble(), -HUGE_VAL);
    }

    void userDefaultsLiveInTheConfigFolder() {
        auto defaults = JsonSettings::openUserDefaults();
        defaults->setValue(QStringLiteral("settings.probe"), true);
        defaults->sync();
        // The file lies directly under XDG_CONFIG_HOME, so the test environment must point that at
        // a folder the test may write.
        QCOMPARE(defaults->fileName(),
                 qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/studio.quendrel/Nerlo.json"));
        QVERIFY(QFile::exists(defaults->fileName()));
    }

    // A file that does not parse is the user's settings all the same: the first write must not replace it.
    void unreadableFileIsMovedAsideWhole_data() {
        QTest::addColumn<QByteArray>("content");
        // An object with a trailing comma, text that is not JSON, and valid JSON whose top level
        // is an array are all treated as unreadable.
        QTest::newRow("stray comma") << QByteArray("{\"settings.hasCompletedOnboarding\": true,}\n");
        QTest::newRow("not JSON") << QByteArray("settings.a = 1");
        QTest::newRow("an array") << QByteArray("[1, 2]");
    }

    void unreadableFileIsMovedAsideWhole() {
        QFETCH(QByteArray, content);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("defaults.json"));
        writeFile(path, content);
        Testing::LogCapture log;
        {
            auto settings = JsonSettings::openFile(path);
            // Nothing from the unreadable file is loaded.
            QVERIFY(!settings->contains(QStringLiteral("settings.hasCompletedOnboarding")));
            settings->setValue(QStringLiteral("settings.themePreference"), QStringLiteral("dark"));
            // Two syncs: the first must move the file aside, and the second must not move aside
            // what the first wrote, so exactly one copy is expected.
            settings->sync();
            settings->setValue(QStringLiteral("settings.launchAtLogin"), true);
            settings->sync();
            QCOMPARE(settings->status(), QSettings::NoError);
        }
        // The copy's name is the file name followed by .unreadable- and some suffix, which the
        // wildcard accepts whatever it is.
        const QStringList aside = QDir(folder.path()).entryList({QStringLiteral("defaults.json.unreadable-*")});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(readFile(folder.filePath(aside.first())), content);
        const QStringList lines = log.matching(QStringLiteral("cannot be read"));
        QCOMPARE(lines.size(), 1);
        // The log line names the copy, so the user can find it.
        QVERIFY2(lines.first().contains(aside.first()), qPrintable(lines.first()));

        auto reread = Testing::rereadFromDisk(path);
        // Only the two keys written after opening remain, and allKeys is expected to list them in
        // this order.
        QCOMPARE(reread->allKeys(),
                 (QStringList{QStringLiteral("settings.launchAtLogin"), QStringLiteral("settings.themePreference")}));
    }

    void valuesItCannotTypeSurviveRewrites() {
        // Each member must reappear as its exact original text after two rewrites; k1 is asserted
        // below to load as an UnreadableValue instead of a QString, and the last date falls in
        // year 0 in UTC.
        const QByteArray kept[] = {R"({"colour": 1.50})",
                                   R"({"date": "yesterday"})",
                                   R"({"double": "many"})",
                                   R"([1, "two"])",
                                   "null",
                                   R"({"date": "0001-01-01T00:30:00+01:00"})"};
        // The existing comment covers the first three bytes; the members are then appended after
        // "ok".
        QByteArray content = "\xEF\xBB\xBF{ \"ok\": 1"; // with a byte-order mark, as some editors save
        for (qsizetype i = 0; i < qsizetype(std::size(kept)); ++i)
            content += ", \"k" + QByteArray::number(i) + "\":" + kept[i];
        content += "}";
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("defaults.json"));
        writeFile(path, content);
        // Two rounds, so a file already rewritten once is read and rewritten again.
        for (int round = 0; round < 2; ++round) {
            auto settings = JsonSettings::openFile(path);
            QCOMPARE(settings->value(QStringLiteral("ok")), QVariant(1));
            QCOMPARE(settings->value(QStringLiteral("k1")).typeId(), qMetaTypeId<JsonSettings::UnreadableValue>());
            settings->setValue(QStringLiteral("round"), round);
            settings->sync();
            QCOMPARE(settings->status(), QSettings::NoError);
        }
        const QByteArray written = readFile(path);
        for (qsizetype i = 0; i < qsizetype(std::size(kept)); ++i) {
            const QByteArray member = "\"k" + QByteArray::number(i) + "\": " + kept[i];
            QVERIFY2(written.contains(member), written.constData());
        }
        // The result still parses as an object, and because the input parsed, nothing was moved
        // aside.
        QVERIFY(QJsonDocument::fromJson(written).isObject());
        QVERIFY(QDir(folder.path()).entryList({QStringLiteral("*.unreadable-*")}).isEmpty());
    }

    // The file holds usage dates and reminder state: one this format creates is the user's alone, and a
    // rewrite keeps it so.
    void aNewFileIsTheUsersAlone() {
        QTemporaryDir folder;
        // The nested folder does not exist yet, so the first write must create it.
        const QString path = folder.filePath(QStringLiteral("nested/defaults.json"));
        // Read and write bits for the owner and user only, with no group or other bits.
        const auto userOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
        auto settings = JsonSettings::openFile(path);
        for (int round = 0; round < 2; ++round) {
            settings->setValue(QStringLiteral("reminderState.dailyReminderCount"), round);
            // writeThrough returns whether the write reached the file; the permissions are checked
            // after each round, so a rewrite must not widen them either.
            QVERIFY(JsonSettings::writeThrough(*settings, Logger::persistence()));
            QCOMPARE(QFile::permissions(path), userOnly);
        }
    }

    // An earlier build wrote the file readable by others: opening it makes it the user's alone, and so does
    // a rewrite of one that was opened others' way again meanwhile.
    void aFileOpenToOthersBecomesTheUsersAlone() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("defaults.json"));
        const auto userOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
        const auto openToOthers = userOnly | QFile::ReadGroup | QFile::ReadOther;
        writeFile(path, "{\"settings.launchAtLogin\": true}\n");
        QVERIFY(QFile::setPermissions(path, openToOthers));
        Testing::LogCapture log;
        auto settings = JsonSettings::openFile(path);
        // Opening alone, before any write, narrows the permissions and logs it once.
        QCOMPARE(QFile::permissions(path), userOnly);
        QCOMPARE(log.matching(QStringLiteral("the user's alone")).size(), 1);

        // Widening the permissions again while the object is open checks that a rewrite narrows
        // them too and keeps the key that was read at open.
        QVERIFY(QFile::setPermissions(path, openToOthers));
        settings->setValue(QStringLiteral("reminderState.dailyReminderCount"), 1);
        QVERIFY(JsonSettings::writeThrough(*settings, Logger::persistence()));
        QCOMPARE(QFile::permissions(path), userOnly);
        QCOMPARE(Testing::rereadFromDisk(path)->value(QStringLiteral("settings.launchAtLogin")), QVariant(true));
    }

    void aWriteThatFailsIsLogged() {
        QTemporaryDir folder;
        // A file where the settings' folder should be: nothing can be written below it, not even by root.
        writeFile(folder.filePath(QStringLiteral("blocked")), "x");
        auto settings = JsonSettings::openFile(folder.filePath(QStringLiteral("blocked/defaults.json")));
        settings->setValue(QStringLiteral("settings.launchAtLogin"), true);
        Testing::LogCapture log;
        // The failure is returned and logged once, and the value set stays in memory.
        QVERIFY(!JsonSettings::writeThrough(*settings, Logger::persistence()));
        QCOMPARE(log.matching(QStringLiteral("could not be written")).size(), 1);
        QCOMPARE(settings->value(QStringLiteral("settings.launchAtLogin")), QVariant(true));
    }

private:
    static void writeFile(const QString& path, const QByteArray& content) {
        QFile file(path);
        // A QVERIFY failure here returns only from this helper, not from the calling test.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    static QByteArray readFile(const QString& path) {
        QFile file(path);
        // A file that cannot be opened reads as empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

NERLO_TEST_MAIN(JsonSettingsTest)
#include "tst_jsonsettings.moc"

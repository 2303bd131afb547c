/*
 * Checks JsonSettings, a QSettings stored as a JSON file. Values are written through one instance
 * and read back through a fresh instance opened on the same path, so every check goes through the
 * file. The tests cover keeping types, non-finite doubles, where the user defaults live, and files
 * or single values that cannot be read.
 */
#include "TestMain.h"
#include "platform/JsonSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

using namespace Nerlo;

class JsonSettingsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void valuesKeepTheirType_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("type");

        QTest::newRow("true") << QVariant(true) << int(QMetaType::Bool);
        QTest::newRow("false") << QVariant(false) << int(QMetaType::Bool);
        QTest::newRow("int") << QVariant(45) << int(QMetaType::Int);
        QTest::newRow("negative int") << QVariant(-3) << int(QMetaType::Int);
        // 2^40 does not fit an int, so it must come back as a 64-bit integer, not as a double or a
        // truncated int.
        QTest::newRow("large integer") << QVariant(qint64(1) << 40) << int(QMetaType::LongLong);
        // 2.0 is whole but must stay a double, not come back as the int 2.
        QTest::newRow("whole double") << QVariant(2.0) << int(QMetaType::Double);
        QTest::newRow("fractional double") << QVariant(0.033814) << int(QMetaType::Double);
        QTest::newRow("date") << QVariant(QDateTime(QDate(2025, 3, 8), QTime(4, 0, 1), Qt::UTC))
                              << int(QMetaType::QDateTime);
        QTest::newRow("string") << QVariant(QStringLiteral("2025-03-08")) << int(QMetaType::QString);
        // Text in date form must not be read back as a date; only a value stored as a QDateTime
        // comes back as one.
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
            auto settings = JsonSettings::openFile(path);
            settings->setValue(QStringLiteral("settings.key"), value);
            settings->sync();
            QCOMPARE(settings->status(), QSettings::NoError);
        }
        auto reread = JsonSettings::openFile(path);
        const QVariant back = reread->value(QStringLiteral("settings.key"));
        // QVariant equality can hold across numeric types, so the type id is compared on its own
        // first.
        QCOMPARE(back.typeId(), type);
        QCOMPARE(back, value);
    }

    void nonFiniteDoublesSurvive() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("defaults.json"));
        {
            // Nothing calls sync here, so destroying the instance at the end of the scope has to
            // write NaN and negative infinity, which plain JSON numbers cannot hold.
            auto settings = JsonSettings::openFile(path);
            settings->setValue(QStringLiteral("nan"), std::nan(""));
            settings->setValue(QStringLiteral("inf"), -HUGE_VAL);
        }
        auto reread = JsonSettings::openFile(path);
        QVERIFY(std::isnan(reread->value(QStringLiteral("nan")).toDouble()));
        // Negative infinity can be compared exactly; NaN never equals itself, hence isnan above.
        QCOMPARE(reread->value(QStringLiteral("inf")).toDouble(), -HUGE_VAL);
    }

    void userDefaultsLiveInTheConfigFolder() {
        auto defaults = JsonSettings::openUserDefaults();
        defaults->setValue(QStringLiteral("settings.probe"), true);
        defaults->sync();
        // The file sits under the folder that XDG_CONFIG_HOME names, in an organisation folder,
        // with the application's name as the file name.
        QCOMPARE(defaults->fileName(),
                 qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/studio.quendrel/Nerlo.json"));
        QVERIFY(QFile::exists(defaults->fileName()));
    }

    void unreadableFilesAndValuesReadAsAbsent_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("formatError");
        // Only a file that is not a JSON object as a whole sets FormatError.
        QTest::newRow("not JSON") << QByteArray("settings.a = 1") << true;
        QTest::newRow("an array") << QByteArray("[1, 2]") << true;
        // These rows pair one value the reader cannot decode with a good one, so only key k is
        // lost and the file keeps no error status.
        QTest::newRow("unknown tag") << QByteArray(R"({"k": {"colour": 1}, "ok": 1})") << false;
        QTest::newRow("bad date") << QByteArray(R"({"k": {"date": "yesterday"}, "ok": 1})") << false;
        QTest::newRow("double tag with text") << QByteArray(R"({"k": {"double": "many"}, "ok": 1})") << false;
    }

    void unreadableFilesAndValuesReadAsAbsent() {
        QFETCH(QByteArray, content);
        QFETCH(bool, formatError);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("defaults.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        auto settings = JsonSettings::openFile(path);
        // Key k must be absent in every row, whether the whole file failed or only that value.
        QVERIFY(!settings->contains(QStringLiteral("k")));
        QCOMPARE(settings->status() == QSettings::FormatError, formatError);
        // When the file itself parsed, its other values must still read normally.
        if (!formatError)
            QCOMPARE(settings->value(QStringLiteral("ok")), QVariant(1));
    }
};

NERLO_TEST_MAIN(JsonSettingsTest)
#include "tst_jsonsettings.moc"

/*
 * Tests WidgetSnapshot, the JSON file the app writes into the shared container for the widget,
 * together with the container look-up itself. It checks how the app group identifier is chosen,
 * that the container is private and resolves the same from a separate process, how a snapshot
 * encodes, which files load() accepts, and which differences hasSameContent() ignores.
 * initTestCase sets the app group before any look-up, and the later tests rely on it because the
 * identifier is read only once. cleanup deletes just the snapshot file.
 */
#include "LogCapture.h"
#include "TestMain.h"
#include "app/services/shared/PendingDrinkLog.h"
#include "app/services/shared/SharedContainer.h"
#include "app/services/shared/WidgetSnapshot.h"
#include "platform/core/AtomicFile.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <limits>
#include <sys/stat.h>

using namespace Nerlo;

namespace {

// Fixed ids whose upper-case spellings appear in the encoded output checked below.
const QUuid presetId = QUuid::fromString(QStringLiteral("6f9619ff-8b86-d011-b42d-00cf4fc964ff"));
const QUuid storedId = QUuid::fromString(QStringLiteral("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"));

QDateTime utc(int day, int hour, int minute = 0, int second = 0) {
    return QDateTime(QDate(2025, 3, day), QTime(hour, minute, second), Qt::UTC);
}

// Fills every optional field, so decode rows can remove them one by one. The second ratio is 1250
// / 2000 = 0.625.
WidgetSnapshot sample() {
    WidgetSnapshot snapshot;
    snapshot.todayTotalMl = 1250;
    snapshot.goalMl = 2000;
    snapshot.totalDisplay = QStringLiteral("1250 ml");
    snapshot.goalDisplay = QStringLiteral("2000 ml");
    snapshot.last7DaysRatios = {0.5, 0.625};
    snapshot.validUntil = utc(10, 3);
    snapshot.updatedAt = utc(9, 14, 30, 15);
    snapshot.unitSystemRaw = QStringLiteral("ml");
    snapshot.dayStartHour = 4;
    snapshot.week = QList<WidgetDay>{
        {utc(8, 10), 0.5, false, false},
        {utc(9, 10), 0.625, false, true},
    };
    snapshot.streakDays = 2;
    snapshot.pinnedPresets = QList<WidgetPreset>{
        {presetId, QStringLiteral("Coffee"), QStringLiteral("cup.and.saucer"), 200, 0.9, 38},
    };
    snapshot.storedPendingIds = QList<QUuid>{storedId};
    return snapshot;
}

QString snapshotPath() {
    return *sharedContainerPath() + QStringLiteral("/widget-snapshot.json");
}

// Writes bytes as given, bypassing encode, so malformed files can be placed.
void writeSnapshotFile(const QByteArray& data) {
    AtomicFile::write(snapshotPath(), data);
}

} // namespace

class WidgetSnapshotTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // As each executable's start does, before anything looks for the container.
    void initTestCase() { setBundleAppGroup(QStringLiteral("TEAM.studio.quendrel.Nerlo")); }
    // Removes a file, link or FIFO at the snapshot path; the folder row removes its own directory.
    void cleanup() { QFile::remove(snapshotPath()); }

    void appGroupFallsBackForUnusableValues_data() {
        QTest::addColumn<std::optional<QString>>("value");
        QTest::addColumn<QString>("identifier");
        const QString builtIn = builtInAppGroupIdentifier;
        // The container is the data home joined with the identifier, so empty text, "." or ".."
        // would name the data home or its parent, and a slash would leave it; each of these falls
        // back to the built-in identifier.
        QTest::newRow("configured") << std::optional(QStringLiteral("TEAM.group")) << QStringLiteral("TEAM.group");
        QTest::newRow("absent") << std::optional<QString>() << builtIn;
        QTest::newRow("empty") << std::optional(QString()) << builtIn;
        QTest::newRow("dot") << std::optional(QStringLiteral(".")) << builtIn;
        QTest::newRow("dot dot") << std::optional(QStringLiteral("..")) << builtIn;
        QTest::newRow("slash") << std::optional(QStringLiteral("../elsewhere")) << builtIn;
    }
    void appGroupFallsBackForUnusableValues() {
        QFETCH(std::optional<QString>, value);
        QFETCH(QString, identifier);
        // A pure mapping; it neither reads nor sets the stored identifier.
        QCOMPARE(appGroupIdentifierFrom(value), identifier);
    }

    // The identifier is read once; the container is a private folder under the data home, and a process
    // that links only the shared library finds the same one.
    void bothProcessesResolveOneContainer() {
        QCOMPARE(appGroupIdentifier(), QStringLiteral("TEAM.studio.quendrel.Nerlo"));
        setBundleAppGroup(QStringLiteral("OTHER.group"));
        // A later setBundleAppGroup has no effect once the identifier has been read.
        QCOMPARE(appGroupIdentifier(), QStringLiteral("TEAM.studio.quendrel.Nerlo"));

        const auto container = sharedContainerPath();
        QVERIFY(container);
        // The container is the identifier as a folder directly under XDG_DATA_HOME.
        QCOMPARE(*container, QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + "/TEAM.studio.quendrel.Nerlo");
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(*container).constData(), &status), 0);
        // Masked with 0777 so only the permission bits are compared.
        QCOMPARE(status.st_mode & 0777, mode_t(0700));
        // Left open to others by an earlier build: the next look-up makes it the user's alone again.
        QCOMPARE(::chmod(QFile::encodeName(*container).constData(), 0755), 0);
        QCOMPARE(sharedContainerPath(), container);
        QCOMPARE(::stat(QFile::encodeName(*container).constData(), &status), 0);
        // The second look-up returns the same path and tightens the mode back to 0700.
        QCOMPARE(status.st_mode & 0777, mode_t(0700));

        // The probe executable sits beside this one and inherits this process's environment, so it
        // sees the same XDG_DATA_HOME.
        QProcess probe;
        probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/shared_container_probe"),
                    {QStringLiteral("TEAM.studio.quendrel.Nerlo")});
        QVERIFY(probe.waitForFinished(Testing::patience));
        // The probe exits with 0 only when it resolved a container, and prints the container's
        // path.
        QCOMPARE(probe.exitCode(), 0);
        QCOMPARE(QString::fromLocal8Bit(probe.readAllStandardOutput()).trimmed(), *container);
    }

    void encodesCompactWithWholeSecondsAndUpperCaseIds() {
        WidgetSnapshot snapshot = sample();
        // 700 ms past the whole second, dropped on encoding.
        snapshot.updatedAt = utc(9, 10).addMSecs(700);
        snapshot.week = std::nullopt;
        snapshot.streakDays = std::nullopt;
        const QByteArray data = snapshot.encode();
        // Compact output has no newlines, and absent optionals are left out rather than written as
        // null.
        QVERIFY(!data.contains('\n'));
        QVERIFY(!data.contains("null"));
        QVERIFY(!data.contains("week"));
        QVERIFY(data.contains("\"updatedAt\":\"2025-03-09T10:00:00Z\""));
        // Ids are written in upper case.
        QVERIFY(data.contains("6F9619FF-8B86-D011-B42D-00CF4FC964FF"));
        QVERIFY(data.contains("\"storedPendingIds\":[\"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D\"]"));
        const WidgetSnapshot back = WidgetSnapshot::decode(data);
        QCOMPARE(back.updatedAt, utc(9, 10));
        snapshot.updatedAt = utc(9, 10);
        // Once the expected time is truncated to whole seconds, the decoded snapshot equals the
        // original in every field.
        QVERIFY(back == snapshot);
    }

    void encoderRefusesNumbersJsonCannotHold_data() {
        QTest::addColumn<int>("field");
        // The column selects which number becomes non-finite; each row covers a different place a
        // double is stored.
        QTest::newRow("total NaN") << 0;
        QTest::newRow("ratio infinite") << 1;
        QTest::newRow("week ratio NaN") << 2;
        QTest::newRow("preset caffeine infinite") << 3;
    }
    void encoderRefusesNumbersJsonCannotHold() {
        QFETCH(int, field);
        WidgetSnapshot snapshot = sample();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        switch (field) {
        case 0:
            snapshot.todayTotalMl = nan;
            break;
        case 1:
            snapshot.last7DaysRatios[0] = inf;
            break;
        case 2:
            (*snapshot.week)[0].ratio = nan;
            break;
        default:
            (*snapshot.pinnedPresets)[0].caffeineMgPer100Ml = inf;
            break;
        }
        // Encoding refuses the value with a Failure, whichever field holds it.
        QVERIFY_THROWS_EXCEPTION(Failure, snapshot.encode());
    }

    void loaderAcceptsOnlyWholeFiles_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("loads");
        const QJsonObject good = sample().toJson();
        const auto without = [&](const char* key) {
            QJsonObject object = good;
            object.remove(QLatin1String(key));
            return QJsonDocument(object).toJson(QJsonDocument::Compact);
        };
        const auto with = [&](const char* key, const QJsonValue& value) {
            QJsonObject object = good;
            object.insert(QLatin1String(key), value);
            return QJsonDocument(object).toJson(QJsonDocument::Compact);
        };
        // Every optional key removed, and below, every optional key set to null; both must load.
        QJsonObject noOptionals = good;
        for (const char* key :
             {"unitSystemRaw", "dayStartHour", "week", "streakDays", "pinnedPresets", "storedPendingIds"})
            noOptionals.remove(QLatin1String(key));
        QJsonObject nullOptionals = good;
        for (const char* key :
             {"unitSystemRaw", "dayStartHour", "week", "streakDays", "pinnedPresets", "storedPendingIds"})
            nullOptionals.insert(QLatin1String(key), QJsonValue::Null);
        QTest::newRow("complete") << sample().encode() << true;
        QTest::newRow("optional keys missing") << QJsonDocument(noOptionals).toJson() << true;
        QTest::newRow("optional keys null") << QJsonDocument(nullOptionals).toJson() << true;
        // Unknown keys are ignored.
        QTest::newRow("unknown key") << with("colour", QStringLiteral("blue")) << true;
        // Each required key is refused when it is missing, null or an object: 21 rows.
        for (const char* key :
             {"todayTotalMl", "goalMl", "totalDisplay", "goalDisplay", "last7DaysRatios", "validUntil", "updatedAt"}) {
            QTest::addRow("%s missing", key) << without(key) << false;
            QTest::addRow("%s null", key) << with(key, QJsonValue::Null) << false;
            QTest::addRow("%s an object", key) << with(key, QJsonObject()) << false;
        }
        QTest::newRow("total a string") << with("todayTotalMl", QStringLiteral("1250")) << false;
        // A date given as a number is refused; only text dates are accepted.
        QTest::newRow("date a number") << with("updatedAt", 1741521015) << false;
        // A fractional second is refused even though the encoder only ever writes whole seconds.
        QTest::newRow("date with a fraction") << with("updatedAt", QStringLiteral("2025-03-09T14:30:15.700Z")) << false;
        // Counts must be whole numbers: 4.5 and 2.5 are refused.
        QTest::newRow("fractional day-start hour") << with("dayStartHour", 4.5) << false;
        QTest::newRow("fractional streak") << with("streakDays", 2.5) << false;
        QTest::newRow("ratio a string") << with("last7DaysRatios", QJsonArray{QStringLiteral("0.5")}) << false;
        QTest::newRow("week day not an object") << with("week", QJsonArray{1}) << false;
        QJsonObject day = (*sample().week)[0].toJson();
        day.remove(QLatin1String("goalHit"));
        QTest::newRow("week day without goalHit") << with("week", QJsonArray{day}) << false;
        QJsonObject preset = (*sample().pinnedPresets)[0].toJson();
        // The same UUID without dashes, 32 characters, is refused.
        preset.insert(QLatin1String("id"), QStringLiteral("6F9619FF8B86D011B42D00CF4FC964FF"));
        QTest::newRow("preset id of 32 characters") << with("pinnedPresets", QJsonArray{preset}) << false;
        // Amounts the widget computes with: a day's worth at most, a goal of none or at least a millilitre,
        // pinned drinks as parked ones are bounded.
        QTest::newRow("total at the bound") << with("todayTotalMl", WidgetSnapshot::maxAmountMl) << true;
        QTest::newRow("total past every int percent") << with("todayTotalMl", 1e300) << false;
        QTest::newRow("negative total") << with("todayTotalMl", -1) << false;
        // A goal of 0 means no goal, but any positive goal must be at least 1 ml and at most the
        // bound; 1e-300 and 2e6 are refused.
        QTest::newRow("no goal") << with("goalMl", 0) << true;
        QTest::newRow("goal below a millilitre") << with("goalMl", 1e-300) << false;
        QTest::newRow("goal past the bound") << with("goalMl", 2e6) << false;
        QTest::newRow("huge ratio") << with("last7DaysRatios", QJsonArray{0.5, 1e300}) << false;
        QTest::newRow("negative ratio") << with("last7DaysRatios", QJsonArray{-0.5}) << false;
        QJsonObject hugeDay = (*sample().week)[0].toJson();
        hugeDay.insert(QLatin1String("ratio"), 1e300);
        QTest::newRow("huge ratio of a week day") << with("week", QJsonArray{hugeDay}) << false;
        const auto withPreset = [&](const char* key, double value) {
            QJsonObject preset = (*sample().pinnedPresets)[0].toJson();
            preset.insert(QLatin1String(key), value);
            return with("pinnedPresets", QJsonArray{preset});
        };
        // Pinned volumes share the bound of parked drinks: maxAmountMl loads, one more does not,
        // and 0 is refused.
        QTest::newRow("pinned volume at a parked drink's bound")
            << withPreset("volumeMl", PendingDrinkLog::maxAmountMl) << true;
        QTest::newRow("pinned volume past it") << withPreset("volumeMl", PendingDrinkLog::maxAmountMl + 1) << false;
        QTest::newRow("pinned volume 0") << withPreset("volumeMl", 0) << false;
        QTest::newRow("pinned coefficient past the bound") << withPreset("hydrationCoefficient", 3) << false;
        QTest::newRow("pinned caffeine past the bound") << withPreset("caffeineMgPer100Ml", 1e9) << false;
        // The counts beside them: an hour of the day, a streak of a lifetime, a week, the drinks there can be.
        QTest::newRow("day-start hour 0") << with("dayStartHour", 0) << true;
        QTest::newRow("day-start hour 23") << with("dayStartHour", 23) << true;
        QTest::newRow("day-start hour 24") << with("dayStartHour", 24) << false;
        QTest::newRow("negative day-start hour") << with("dayStartHour", -1) << false;
        QTest::newRow("day-start hour the least int")
            << with("dayStartHour", qint64(std::numeric_limits<int>::min())) << false;
        QTest::newRow("streak at the bound") << with("streakDays", WidgetSnapshot::maxStreakDays) << true;
        QTest::newRow("streak past the bound") << with("streakDays", WidgetSnapshot::maxStreakDays + 1) << false;
        QTest::newRow("streak the largest int") << with("streakDays", qint64(std::numeric_limits<int>::max())) << false;
        QTest::newRow("negative streak") << with("streakDays", -1) << false;
        // At most seven ratios, and at most seven week days.
        QTest::newRow("eight ratios") << with("last7DaysRatios", QJsonArray{0, 0, 0, 0, 0, 0, 0, 0}) << false;
        QJsonArray eightDays;
        for (int i = 0; i < 8; ++i)
            eightDays.append((*sample().week)[0].toJson());
        QTest::newRow("a week of eight days") << with("week", eightDays) << false;
        QJsonArray pins;
        for (int i = 0; i < WidgetSnapshot::maxPinnedPresets; ++i)
            pins.append((*sample().pinnedPresets)[0].toJson());
        // The pins are identical copies, so duplicates are allowed up to maxPinnedPresets; one
        // more is refused.
        QTest::newRow("every drink pinned") << with("pinnedPresets", pins) << true;
        pins.append(pins.first());
        QTest::newRow("more pins than drinks") << with("pinnedPresets", pins) << false;
        // Stored ids are accepted in lower case, unlike the upper case the encoder writes.
        QTest::newRow("stored id in lower case")
            << with("storedPendingIds", QJsonArray{QStringLiteral("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d")}) << true;
        QTest::newRow("stored id not a UUID") << with("storedPendingIds", QJsonArray{QStringLiteral("drink")}) << false;
        QTest::newRow("stored id a number") << with("storedPendingIds", QJsonArray{1}) << false;
        QTest::newRow("stored ids an object") << with("storedPendingIds", QJsonObject()) << false;
        QJsonArray stored;
        for (int i = 0; i < WidgetSnapshot::maxStoredPendingIds; ++i)
            stored.append(QStringLiteral("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D"));
        // Identical ids up to maxStoredPendingIds load; one more is refused.
        QTest::newRow("stored ids at the bound") << with("storedPendingIds", stored) << true;
        stored.append(stored.first());
        QTest::newRow("stored ids past the bound") << with("storedPendingIds", stored) << false;
        QTest::newRow("malformed") << QByteArray("{\"todayTotalMl\": 12") << false;
        QTest::newRow("an array") << QByteArray("[]") << false;
    }
    void loaderAcceptsOnlyWholeFiles() {
        QFETCH(QByteArray, data);
        QFETCH(bool, loads);
        // The test input reaches load() only through the file on disk.
        writeSnapshotFile(data);
        Testing::LogCapture log;
        const auto snapshot = WidgetSnapshot::load();
        QCOMPARE(snapshot.has_value(), loads);
        // Each refused file logs exactly one decode failure; an accepted file logs none.
        QCOMPARE(log.matching(QStringLiteral("Failed to decode widget snapshot")).size(), loads ? 0 : 1);
    }

    void optionalKeysMissingAreAbsent() {
        QJsonObject object = sample().toJson();
        for (const char* key :
             {"unitSystemRaw", "dayStartHour", "week", "streakDays", "pinnedPresets", "storedPendingIds"})
            object.remove(QLatin1String(key));
        writeSnapshotFile(QJsonDocument(object).toJson());
        const auto snapshot = WidgetSnapshot::load();
        QVERIFY(snapshot);
        // Each missing optional key becomes an absent optional, not an empty value.
        QVERIFY(!snapshot->unitSystemRaw && !snapshot->dayStartHour && !snapshot->week && !snapshot->streakDays &&
                !snapshot->pinnedPresets && !snapshot->storedPendingIds);
    }

    // What cannot be read is no snapshot, quietly: the widget waits for the application.
    void unreadableFilesAreNoSnapshot_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("oversized") << "oversized";
        QTest::newRow("link to a good file") << "link";
        QTest::newRow("folder") << "folder";
        QTest::newRow("fifo") << "fifo";
    }
    void unreadableFilesAreNoSnapshot() {
        QFETCH(QString, kind);
        // The good file the link points to, outside the snapshot path.
        const QString elsewhere = *sharedContainerPath() + QStringLiteral("/elsewhere.json");
        if (kind == u"oversized") {
            QByteArray data = sample().encode();
            // Inserting before the final brace keeps the JSON valid while the padding alone is
            // maxFileSize bytes; the output has no trailing newline, so the last byte is that
            // brace.
            data.insert(data.size() - 1, ",\"padding\":\"" + QByteArray(WidgetSnapshot::maxFileSize, 'x') + "\"");
            writeSnapshotFile(data);
        } else if (kind == u"link") {
            AtomicFile::write(elsewhere, sample().encode());
            // A link is refused even when its target is a good snapshot.
            QVERIFY(QFile::link(elsewhere, snapshotPath()));
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkdir(snapshotPath()));
        } else if (kind == u"fifo") {
            // load() must return rather than block on the pipe.
            QCOMPARE(::mkfifo(QFile::encodeName(snapshotPath()).constData(), 0600), 0);
        }
        Testing::LogCapture log;
        QVERIFY(!WidgetSnapshot::load());
        // These cases log nothing that mentions the widget snapshot.
        QVERIFY(log.matching(QStringLiteral("widget snapshot")).isEmpty());
        QFile::remove(elsewhere);
        // Only the folder row leaves a directory; for the other rows this call fails harmlessly.
        QDir().rmdir(snapshotPath());
    }

    void sameContentIgnoresOnlyBuildTimeFields_data() {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("same");
        // The column selects one change to the sample; the bool says whether the result still
        // counts as the same content.
        QTest::newRow("updatedAt and ratios list") << 0 << true;
        QTest::newRow("week day later on the same day") << 1 << true;
        QTest::newRow("week day on another day") << 2 << false;
        QTest::newRow("one day's ratio") << 3 << false;
        QTest::newRow("one preset's caffeine") << 4 << false;
        QTest::newRow("week absent against empty") << 5 << false;
        QTest::newRow("validUntil") << 6 << false;
        QTest::newRow("total display") << 7 << false;
        QTest::newRow("streak") << 8 << false;
        QTest::newRow("a parked drink stored") << 9 << false;
    }
    void sameContentIgnoresOnlyBuildTimeFields() {
        QFETCH(int, change);
        QFETCH(bool, same);
        const WidgetSnapshot last = sample();
        WidgetSnapshot next = last;
        switch (change) {
        case 0:
            // updatedAt and the ratios list count as build-time fields, so changing them keeps the
            // content the same.
            next.updatedAt = next.updatedAt.addSecs(3600);
            next.last7DaysRatios = {0.1};
            break;
        case 1:
            (*next.week)[0].date = (*next.week)[0].date.addSecs(3600);
            break;
        case 2:
            (*next.week)[0].date = (*next.week)[0].date.addDays(1);
            break;
        case 3:
            (*next.week)[0].ratio = 0.75;
            break;
        case 4:
            (*next.pinnedPresets)[0].caffeineMgPer100Ml = 40;
            break;
        case 5: {
            // An absent week and an empty week differ in both directions; the case returns early,
            // skipping the shared checks.
            WidgetSnapshot absent = last;
            absent.week = std::nullopt;
            WidgetSnapshot empty = last;
            empty.week = QList<WidgetDay>{};
            QCOMPARE(empty.hasSameContent(absent), false);
            QCOMPARE(absent.hasSameContent(empty), false);
            return;
        }
        case 6:
            next.validUntil = next.validUntil.addDays(1);
            break;
        case 7:
            next.totalDisplay = QStringLiteral("1251 ml");
            break;
        case 8:
            next.streakDays = 3;
            break;
        default:
            // Adding any stored id changes the content.
            next.storedPendingIds->append(presetId);
            break;
        }
        QCOMPARE(next.hasSameContent(last), same);
        // No snapshot is ever the same content as none.
        QVERIFY(!next.hasSameContent(std::nullopt));
    }
};

NERLO_TEST_MAIN(WidgetSnapshotTest)
#include "tst_widgetsnapshot.moc"

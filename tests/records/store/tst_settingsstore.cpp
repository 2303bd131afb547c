/*
 * Tests SettingsStore and its ReminderStateStore over a JSON-backed QSettings in a temporary
 * folder. A table of accessors, keyed by stored key name, lets data-driven cases check each key in
 * turn: its default, its change signals, the JSON left in the file, the value a fresh store
 * rereads, and the fallback for a wrongly typed value. Further cases cover how stored and
 * hand-edited values are read and how clearing removes a key. They also check that batches, nested
 * or not, hold back file writes until the outermost ends and then write once, and where the shared
 * store keeps its file.
 */
#include "FileReplacements.h"
#include "SettingsTesting.h"
#include "TestMain.h"
#include "app/records/store/SettingsStore.h"
#include "platform/core/JsonSettings.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>

using namespace Nerlo;

namespace {

// Each key's accessor pair, reached by the key so one table can drive every key. Values travel as
// QVariant: enumerations as their stored text, an absent optional as an invalid QVariant.
struct Accessor {
    std::function<QVariant(SettingsStore&)> get;
    std::function<void(SettingsStore&, const QVariant&)> set;
};

// An absent optional becomes an invalid QVariant, so data rows express "none" as a
// default-constructed QVariant.
template <typename T> QVariant fromOptional(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}

// Works in the opposite direction for setters: an invalid QVariant clears the value, and anything
// else goes through toDateTime.
std::optional<QDateTime> optionalDate(const QVariant& value) {
    return value.isValid() ? std::optional(value.toDateTime()) : std::nullopt;
}

std::optional<QString> optionalString(const QVariant& value) {
    return value.isValid() ? std::optional(value.toString()) : std::nullopt;
}

// Each macro builds one table entry, and #name turns the getter name into the key suffix, so a key
// and its getter cannot drift apart. BOOL_ACCESSOR fixes the prefix to "settings.".
#define BOOL_ACCESSOR(name, setter)                                                                                    \
    {                                                                                                                  \
        QStringLiteral("settings." #name), {                                                                           \
            [](SettingsStore& s) { return QVariant(s.name()); },                                                       \
                [](SettingsStore& s, const QVariant& v) { s.setter(v.toBool()); }                                      \
        }                                                                                                              \
    }
// Takes the prefix and the object expression, so one macro serves SettingsStore getters (store is
// s) and ReminderStateStore getters (store is s.reminderState()).
#define INT_ACCESSOR(prefix, store, name, setter)                                                                      \
    {                                                                                                                  \
        QStringLiteral(prefix #name), {                                                                                \
            [](SettingsStore& s) { return QVariant(store.name()); },                                                   \
                [](SettingsStore& s, const QVariant& v) { store.setter(v.toInt()); }                                   \
        }                                                                                                              \
    }
// Reaches only reminderState keys. The setter's QVariant passes through convert, optionalDate or
// optionalString, so an invalid QVariant clears the key.
#define OPTIONAL_ACCESSOR(name, setter, convert)                                                                       \
    {                                                                                                                  \
        QStringLiteral("reminderState." #name), {                                                                      \
            [](SettingsStore& s) { return fromOptional(s.reminderState().name()); },                                   \
                [](SettingsStore& s, const QVariant& v) { s.reminderState().setter(convert(v)); }                      \
        }                                                                                                              \
    }

// Built once, on first call, as a function-local static. Entries no macro fits are written out;
// most are enumerations that travel as their stored text.
const QHash<QString, Accessor>& accessors() {
    static const QHash<QString, Accessor> table{
        BOOL_ACCESSOR(hasCompletedOnboarding, setHasCompletedOnboarding),
        {QStringLiteral("settings.themePreference"),
         {[](SettingsStore& s) { return QVariant(s.themePreference()); },
          [](SettingsStore& s, const QVariant& v) { s.setThemePreference(v.toString()); }}},
        {QStringLiteral("settings.menuBarTextMode"),
         {[](SettingsStore& s) { return QVariant(toStoredText(s.menuBarTextMode())); },
          [](SettingsStore& s, const QVariant& v) {
              // value() throws std::bad_optional_access when the text names no case, so this
              // setter must only be given valid texts; every data row passes one.
              s.setMenuBarTextMode(fromStoredText<MenuBarTextMode>(v.toString()).value());
          }}},
        {QStringLiteral("settings.appLanguage"),
         {[](SettingsStore& s) { return QVariant(s.appLanguage()); },
          [](SettingsStore& s, const QVariant& v) { s.setAppLanguage(v.toString()); }}},
        BOOL_ACCESSOR(launchAtLogin, setLaunchAtLogin),
        BOOL_ACCESSOR(caffeineTrackingEnabled, setCaffeineTrackingEnabled),
        INT_ACCESSOR("settings.", s, caffeineDailyLimitMg, setCaffeineDailyLimitMg),
        BOOL_ACCESSOR(pauseDuringCalls, setPauseDuringCalls),
        BOOL_ACCESSOR(pauseWhenFullscreen, setPauseWhenFullscreen),
        BOOL_ACCESSOR(permissionBannerDismissed, setPermissionBannerDismissed),
        {QStringLiteral("settings.reminderMode"),
         {[](SettingsStore& s) { return QVariant(toStoredText(s.reminderMode())); },
          [](SettingsStore& s, const QVariant& v) {
              s.setReminderMode(fromStoredText<ReminderMode>(v.toString()).value());
          }}},
        INT_ACCESSOR("settings.", s, reminderIntervalMinutes, setReminderIntervalMinutes),
        INT_ACCESSOR("settings.", s, quietHoursStart, setQuietHoursStart),
        INT_ACCESSOR("settings.", s, quietHoursEnd, setQuietHoursEnd),
        OPTIONAL_ACCESSOR(snoozedUntil, setSnoozedUntil, optionalDate),
        OPTIONAL_ACCESSOR(lastReminderAt, setLastReminderAt, optionalDate),
        INT_ACCESSOR("reminderState.", s.reminderState(), dailyReminderCount, setDailyReminderCount),
        OPTIONAL_ACCESSOR(dailyReminderCountDayKey, setDailyReminderCountDayKey, optionalString),
        OPTIONAL_ACCESSOR(mutedForDayKey, setMutedForDayKey, optionalString),
        INT_ACCESSOR("reminderState.", s.reminderState(), lastNotificationVariantIndex,
                     setLastNotificationVariantIndex),
        OPTIONAL_ACCESSOR(caffeineNoticeDayKey, setCaffeineNoticeDayKey, optionalString),
    };
    return table;
}

// sampleDate's ISO form is the text dateInFile expects in the file, and sampleDayKey names the
// same day.
const QDateTime sampleDate(QDate(2025, 3, 8), QTime(10, 30, 0), Qt::UTC);
const QString sampleDayKey = QStringLiteral("2025-03-08");

// A store over its own file, so each case starts from a fresh installation.
struct Fixture {
    // Declaration order matters. The folder must exist before path is taken from it, and the
    // settings must be open before the store binds to them. Destruction runs in reverse, so the
    // store goes first and the folder last.
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("defaults.json"));
    std::unique_ptr<QSettings> defaults = JsonSettings::openFile(path);
    SettingsStore store{*defaults};

    // Reads the file straight from disk, not through QSettings, so it shows only what has actually
    // been written; a missing or unreadable file yields an empty object.
    QJsonObject fileContent() const {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }
};

} // namespace

class SettingsStoreTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // For each key: the value a fresh store reads, a value to write, the JSON that write must
    // leave in the file, and a stored value of the wrong type that must read as the default.
    void everyKeyRoundTripsWithItsDefault_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("defaultValue");
        QTest::addColumn<QVariant>("newValue");
        QTest::addColumn<QJsonValue>("inFile");
        QTest::addColumn<QVariant>("wrongType");

        // An invalid QVariant, the accessor form of an absent optional.
        const QVariant none;
        const QJsonObject dateInFile{{QStringLiteral("date"), QStringLiteral("2025-03-08T10:30:00Z")}};
        const auto text = [](const char* t) { return QVariant(QString::fromLatin1(t)); };
        const auto add = [](const char* key, QVariant defaultValue, QVariant newValue, QJsonValue inFile,
                            QVariant wrongType) {
            QTest::newRow(key) << QString::fromLatin1(key) << defaultValue << newValue << inFile << wrongType;
        };
        // The wrong types vary by row: text where a bool or int belongs, numbers or bools where
        // text belongs, a date, and reals for ints.
        add("settings.hasCompletedOnboarding", false, true, true, text("true"));
        add("settings.themePreference", text("auto"), text("dark"), QStringLiteral("dark"), 1);
        add("settings.menuBarTextMode", text("off"), text("percent"), QStringLiteral("percent"), true);
        add("settings.appLanguage", text("system"), text("de"), QStringLiteral("de"), 7);
        add("settings.launchAtLogin", false, true, true, 1);
        add("settings.caffeineTrackingEnabled", true, false, false, text("false"));
        add("settings.caffeineDailyLimitMg", 400, 250, 250, text("250"));
        add("settings.pauseDuringCalls", true, false, false, 0);
        add("settings.pauseWhenFullscreen", false, true, true, text("yes"));
        add("settings.permissionBannerDismissed", false, true, true, sampleDate);
        add("settings.reminderMode", text("notification"), text("silent"), QStringLiteral("silent"), false);
        // 45.5 is a real with a fraction, which an int key must refuse.
        add("settings.reminderIntervalMinutes", 90, 45, 45, 45.5);
        add("settings.quietHoursStart", 1380, 1320, 1320, true);
        add("settings.quietHoursEnd", 480, 420, 420, text("420"));
        // Dates are stored as an object holding "date", so a bare ISO string of the same instant
        // counts as the wrong type.
        add("reminderState.snoozedUntil", none, sampleDate, dateInFile, text("2025-03-08T10:30:00Z"));
        add("reminderState.lastReminderAt", none, sampleDate, dateInFile, 1741429800);
        add("reminderState.dailyReminderCount", 0, 3, 3, text("3"));
        add("reminderState.dailyReminderCountDayKey", none, sampleDayKey, sampleDayKey, 20250308);
        add("reminderState.mutedForDayKey", none, sampleDayKey, sampleDayKey, sampleDate);
        add("reminderState.lastNotificationVariantIndex", 0, 6, 6, 2.0);
        add("reminderState.caffeineNoticeDayKey", none, sampleDayKey, sampleDayKey, true);
    }

    void everyKeyRoundTripsWithItsDefault() {
        QFETCH(QString, key);
        QFETCH(QVariant, defaultValue);
        QFETCH(QVariant, newValue);
        QFETCH(QJsonValue, inFile);
        QFETCH(QVariant, wrongType);
        // Fails on a key missing from the table instead of calling the empty std::function a
        // lookup would return.
        QVERIFY(accessors().contains(key));
        const Accessor& accessor = accessors()[key];
        Fixture f;

        // A fresh installation reads every default while the key is absent from the settings, so
        // defaults are computed, not written.
        QCOMPARE(accessor.get(f.store), defaultValue);
        QVERIFY(!f.defaults->contains(key));

        // Only the store that owns the key announces it: receivers see the old value before the write
        // and the new one after it.
        QVariant seenBefore, seenAfter;
        // Keys split between the two stores by prefix, which decides whose signals are watched and
        // whose must stay silent.
        const bool isReminderState = key.startsWith(QLatin1String("reminderState."));
        // Each handler reads through the accessor when the signal fires, capturing the value the
        // store shows at that moment.
        const auto watch = [&](auto* owner) {
            using Owner = std::remove_pointer_t<decltype(owner)>;
            connect(owner, &Owner::objectWillChange, this, [&] { seenBefore = accessor.get(f.store); });
            connect(owner, &Owner::changed, this, [&] { seenAfter = accessor.get(f.store); });
        };
        std::unique_ptr<QSignalSpy> bystander;
        if (isReminderState) {
            watch(&f.store.reminderState());
            // Spies on the other store's objectWillChange, which must stay silent for a key it
            // does not own.
            bystander = std::make_unique<QSignalSpy>(&f.store, &SettingsStore::objectWillChange);
        } else {
            watch(&f.store);
            bystander = std::make_unique<QSignalSpy>(&f.store.reminderState(), &ReminderStateStore::objectWillChange);
        }

        accessor.set(f.store, newValue);
        // seenBefore holds the default only if objectWillChange fires before the write, and
        // seenAfter holds newValue only if changed fires after it.
        QCOMPARE(seenBefore, defaultValue);
        QCOMPARE(seenAfter, newValue);
        QCOMPARE(bystander->count(), 0);
        QCOMPARE(accessor.get(f.store), newValue);
        // Written through at once, in the form other readers of the file expect, and read back as written by
        // the next run.
        QCOMPARE(f.fileContent().value(key), inFile);
        const std::unique_ptr<QSettings> reread = Testing::rereadFromDisk(f.path);
        // A second store over settings reread from disk stands for the next launch.
        SettingsStore nextRun(*reread);
        QCOMPARE(accessor.get(nextRun), newValue);

        // Writes a wrongly typed value behind the store's back. The getter must then read the
        // default rather than convert the value.
        f.defaults->setValue(key, wrongType);
        QCOMPARE(accessor.get(f.store), defaultValue);
    }

    void storedValuesReadByTheirRules_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("read");

        const auto text = [](const char* t) { return QVariant(QString::fromLatin1(t)); };
        const auto add = [](const char* name, const char* key, QVariant stored, QVariant read) {
            QTest::newRow(name) << QString::fromLatin1(key) << stored << read;
        };
        // For the interval and caffeine limit, a stored 0 means unset and reads as the default,
        // while quiet-hour bounds take 0 as a real value.
        add("interval 0 is unset", "settings.reminderIntervalMinutes", 0, 90);
        add("caffeine limit 0 is unset", "settings.caffeineDailyLimitMg", 0, 400);
        add("quiet start 0 is midnight", "settings.quietHoursStart", 0, 0);
        add("quiet end 0 is midnight", "settings.quietHoursEnd", 0, 0);
        // 2^40 fits in qint64 but not in int, so it must read as the default 1380 rather than a
        // truncated number.
        add("integer beyond int", "settings.quietHoursStart", QVariant(qint64(1) << 40), 1380);
        // Enumeration texts must match exactly, with no trimming or case folding; anything else
        // reads as the default case. Theme and language are free text and read back as stored.
        add("menu-bar text with trailing space", "settings.menuBarTextMode", text("percent "), text("off"));
        add("menu-bar text in other case", "settings.menuBarTextMode", text("Amount"), text("off"));
        add("menu-bar text amount", "settings.menuBarTextMode", text("amount"), text("amount"));
        add("reminder mode in other case", "settings.reminderMode", text("Silent"), text("notification"));
        add("reminder mode empty", "settings.reminderMode", text(""), text("notification"));
        add("reminder mode unknown", "settings.reminderMode", text("quiet"), text("notification"));
        add("theme text kept as stored", "settings.themePreference", text("sepia"), text("sepia"));
        add("language kept as stored", "settings.appLanguage", text("ja"), text("ja"));
    }

    void storedValuesReadByTheirRules() {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, read);
        Fixture f;
        f.defaults->setValue(key, stored);
        QCOMPARE(accessors()[key].get(f.store), read);
    }

    // Numbers as an edited file may hold them: out of the range of what they are read as, they read as
    // the default; a day key that names no day reads as none.
    void editedFileValuesReadByTheirRules_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QVariant>("read");
        const auto add = [](const char* name, const char* key, const char* json, QVariant read) {
            QTest::newRow(name) << QString::fromLatin1(key) << QByteArray(json) << read;
        };
        // Numbers past qint64, at exactly 2^63, and outside the int range in either direction must
        // all read as the default.
        add("interval beyond qint64", "settings.reminderIntervalMinutes", "1e30", 90);
        add("interval at 2^63", "settings.reminderIntervalMinutes", "9223372036854775808", 90);
        add("interval beyond int", "settings.reminderIntervalMinutes", "4294967386", 90);
        add("interval below int", "settings.reminderIntervalMinutes", "-4294967206", 90);
        // A real with no fraction counts as a whole number and is read, while 45.5 is refused.
        add("interval written as a whole real", "settings.reminderIntervalMinutes", "45.0", 45);
        add("interval with a fraction", "settings.reminderIntervalMinutes", "45.5", 90);
        add("quiet start beyond qint64", "settings.quietHoursStart", "-1e300", 1380);
        // A day key must parse as a day; text that does not reads as none rather than as the raw
        // string.
        add("muted day with a word inside", "reminderState.mutedForDayKey", "\"202true5-03-07\"", QVariant());
        add("muted day", "reminderState.mutedForDayKey", "\"2025-03-07\"", QVariant(QStringLiteral("2025-03-07")));
    }

    void editedFileValuesReadByTheirRules() {
        QFETCH(QString, key);
        QFETCH(QByteArray, json);
        QFETCH(QVariant, read);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("defaults.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The JSON is written by hand so the file can hold numbers and texts that the store itself
        // would never write.
        file.write("{\"" + key.toUtf8() + "\": " + json + "}");
        file.close();
        auto defaults = JsonSettings::openFile(path);
        SettingsStore store(*defaults);
        QCOMPARE(accessors()[key].get(store), read);
    }

    void clearingRemovesTheKey_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("clearValue");
        QTest::addColumn<QVariant>("readAfter");

        const QVariant none;
        // appLanguage clears by being set to its default "system"; the optional keys clear by
        // being set to none.
        const QVariant system(QStringLiteral("system"));
        const auto add = [](const char* key, QVariant value, QVariant clearValue, QVariant readAfter) {
            QTest::newRow(key) << QString::fromLatin1(key) << value << clearValue << readAfter;
        };
        add("settings.appLanguage", QStringLiteral("fr"), system, system);
        add("reminderState.snoozedUntil", sampleDate, none, none);
        add("reminderState.lastReminderAt", sampleDate, none, none);
        add("reminderState.dailyReminderCountDayKey", sampleDayKey, none, none);
        add("reminderState.mutedForDayKey", sampleDayKey, none, none);
        add("reminderState.caffeineNoticeDayKey", sampleDayKey, none, none);
    }

    void clearingRemovesTheKey() {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QVariant, clearValue);
        QFETCH(QVariant, readAfter);
        const Accessor& accessor = accessors()[key];
        Fixture f;

        accessor.set(f.store, value);
        QVERIFY(f.fileContent().contains(key));
        // Clearing must remove the key from both the settings and the file, rather than storing a
        // null or the default.
        accessor.set(f.store, clearValue);
        QVERIFY(!f.defaults->contains(key));
        QVERIFY(!f.fileContent().contains(key));
        QCOMPARE(accessor.get(f.store), readAfter);
    }

    // Changes made in a batch, nested or not, through both stores: readers see each at once, the file gets
    // none of them until the outermost batch ends, and then all of them, additions and removals, in one
    // durable write that the next run reads whole. A batch that changes nothing writes nothing.
    void aBatchIsOneWholeWrite() {
        Fixture f;
        // Set before the batch so the file holds "fr", making the batch's change back to "system"
        // a removal.
        f.store.setAppLanguage(QStringLiteral("fr"));
        Testing::FileReplacements writes(f.path);
        // Counts only reminder-state announcements; the three setters inside the batches must each
        // still announce at once.
        QSignalSpy announced(&f.store.reminderState(), &ReminderStateStore::changed);
        {
            SettingsStore::Batch batch(f.store);
            f.store.setReminderIntervalMinutes(45);
            {
                // The end of a nested batch must not write; only the outermost batch writes.
                SettingsStore::Batch inner(f.store);
                f.store.reminderState().setDailyReminderCount(3);
                f.store.reminderState().setLastReminderAt(sampleDate);
            }
            f.store.setAppLanguage(QStringLiteral("system"));
            f.store.reminderState().setMutedForDayKey(sampleDayKey);
            QCOMPARE(f.store.reminderIntervalMinutes(), 45);
            QCOMPARE(f.store.reminderState().lastReminderAt(), std::optional(sampleDate));
            QCOMPARE(f.store.appLanguage(), QStringLiteral("system"));
            // One announcement for each reminder-state setter, made despite the open batches.
            QCOMPARE(announced.count(), 3);
            QCOMPARE(writes.count(), 0);
            // While the batch is open, the file still holds the language from before it.
            QCOMPARE(f.fileContent().value(QStringLiteral("settings.appLanguage")), QJsonValue(QStringLiteral("fr")));
        }
        // Leaving the outer batch writes every change in exactly one replacement of the file.
        QCOMPARE(writes.count(), 1);
        const std::unique_ptr<QSettings> reread = Testing::rereadFromDisk(f.path);
        SettingsStore nextRun(*reread);
        QCOMPARE(nextRun.reminderIntervalMinutes(), 45);
        QCOMPARE(nextRun.reminderState().dailyReminderCount(), 3);
        QCOMPARE(nextRun.reminderState().lastReminderAt(), std::optional(sampleDate));
        QCOMPARE(nextRun.reminderState().mutedForDayKey(), std::optional(sampleDayKey));
        // The removal reached the file too: setting the default "system" dropped the key rather
        // than writing it.
        QVERIFY(!reread->contains(QStringLiteral("settings.appLanguage")));

        { SettingsStore::Batch idle(f.store); }
        QCoreApplication::processEvents(); // anything the settings still held back is written by now
        // The empty batch added no write, even after pending events ran.
        QCOMPARE(writes.count(), 1);
    }

    // shared() returns one instance each time, and its reminder state writes through the same
    // settings object.
    void sharedStoreUsesTheUserDefaults() {
        SettingsStore& shared = SettingsStore::shared();
        QCOMPARE(&SettingsStore::shared(), &shared);
        QCOMPARE(&shared.reminderState().defaults(), &shared.defaults());

        shared.setHasCompletedOnboarding(true);
        shared.reminderState().setMutedForDayKey(sampleDayKey);
        // The shared store's file lies under XDG_CONFIG_HOME, so the test environment must set it.
        // Rereading shows both stores' writes reached the file at once.
        auto reread = Testing::rereadFromDisk(qEnvironmentVariable("XDG_CONFIG_HOME") +
                                              QStringLiteral("/studio.quendrel/Nerlo.json"));
        QCOMPARE(reread->value(QStringLiteral("settings.hasCompletedOnboarding")), QVariant(true));
        QCOMPARE(reread->value(QStringLiteral("reminderState.mutedForDayKey")), QVariant(sampleDayKey));
    }
};

NERLO_TEST_MAIN(SettingsStoreTest)
#include "tst_settingsstore.moc"

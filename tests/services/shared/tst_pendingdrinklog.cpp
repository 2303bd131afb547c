/*
 * Tests the file store of PendingDrinkLog. park() writes one JSON file per drink into the parked
 * folder, loadAll() reads back only valid files, sorted by request time, remove() and removeAll()
 * delete files, and decode() must reject damaged bytes. The test functions share one container,
 * and cleanup clears the folder after each one so no drink leaks into the next. ParkedFiles.h
 * supplies the good drinks and the catalogue of bad entries.
 */
#include "ParkedFiles.h"
#include "TestMain.h"
#include "platform/core/JsonFields.h"

#include <QRandomGenerator>

using namespace Nerlo;
using namespace Nerlo::Testing;

namespace {

// Times on one fixed day in UTC.
QDateTime at(int hour, int minute = 0, int second = 0) {
    return QDateTime(QDate(2025, 3, 8), QTime(hour, minute, second), Qt::UTC);
}

// Drops the paths, so lists compare by drink content alone.
QList<PendingDrinkLog> drinksOf(const QList<ParkedDrink>& parked) {
    QList<PendingDrinkLog> drinks;
    for (const ParkedDrink& entry : parked)
        drinks.append(entry.drink);
    return drinks;
}

} // namespace

class PendingDrinkLogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { clearPendingFolder(); }

    void parkCreatesTheFolderAndLoadsBackInRequestOrder() {
        // With no folder yet, loadAll yields an empty list rather than failing.
        QVERIFY(PendingDrinkLog::loadAll().isEmpty());
        PendingDrinkLog late = goodDrink(at(11));
        PendingDrinkLog early = goodDrink(at(9, 30, 15).addMSecs(400));
        // Clearing the optionals lets the check on the file below show they are left out rather
        // than written as null.
        early.presetId = std::nullopt;
        early.caffeineMgPer100Ml = std::nullopt;
        // The later drink is parked first, so the order that comes back shows sorting by
        // requestedAt, not by write order.
        PendingDrinkLog::park(late);
        PendingDrinkLog::park(early);

        const QList<ParkedDrink> parked = PendingDrinkLog::loadAll();
        // 09:30:15.400 is stored as 09:30:15, so the expected drink drops its 400 ms before
        // comparing.
        early.requestedAt = at(9, 30, 15); // whole seconds on disk
        QCOMPARE(drinksOf(parked), (QList<PendingDrinkLog>{early, late}));
        QCOMPARE(parked[0].path, pendingFolder() + QLatin1Char('/') + PendingDrinkLog::fileName(early.id));
        QVERIFY(parked[0].path.endsWith(JsonFields::uuidText(early.id) + ".json"));
        // Reads at most 4096 bytes, far more than one drink's file.
        const QByteArray onDisk = AtomicFile::readRegular(parked[0].path, 4096);
        QVERIFY(!onDisk.contains("presetId") && !onDisk.contains("caffeine") && !onDisk.contains("null"));

        // Two quick adds within one second both come back, with equal request times.
        PendingDrinkLog twin = late;
        // Same request time, fresh id: a separate file, so all three drinks load.
        twin.id = QUuid::createUuid();
        PendingDrinkLog::park(twin);
        QCOMPARE(PendingDrinkLog::loadAll().size(), 3);
    }

    // What the widget parks is what the user drank: the folder is theirs alone, as the container around it
    // is, also where an earlier build left it open to others.
    void parkKeepsTheFolderTheUsersAlone_data() { addPendingFolderRows(); }
    void parkKeepsTheFolderTheUsersAlone() {
        QFETCH(bool, leftOpen);
        if (leftOpen)
            makeOpenPendingFolder();
        PendingDrinkLog::park(goodDrink(at(10)));
        // The mode is 0700 both when park made the folder and when it found the folder at 0755.
        QCOMPARE(pendingFolderMode(), std::optional<mode_t>(0700));
        QCOMPARE(PendingDrinkLog::loadAll().size(), 1);
    }

    void idsAreReadInEitherCase() {
        PendingDrinkLog drink = goodDrink(at(10));
        QJsonObject object = drink.toJson();
        // The ids are replaced with lower-case forms without braces, while the file keeps its
        // usual name, so the reader must match the id to the name regardless of letter case.
        object.insert(QLatin1String("id"), drink.id.toString(QUuid::WithoutBraces));
        object.insert(QLatin1String("presetId"), drink.presetId->toString(QUuid::WithoutBraces));
        writeParkedFile(PendingDrinkLog::fileName(drink.id), QJsonDocument(object).toJson());
        QCOMPARE(drinksOf(PendingDrinkLog::loadAll()), QList<PendingDrinkLog>{drink});
    }

    // Nothing in the folder but well-formed drinks under their own names is loaded; the rest stays put and
    // never stops the good files beside it.
    void badEntriesAreSkippedAndKept_data() { addBadEntryRows(); }
    void badEntriesAreSkippedAndKept() {
        QFETCH(QString, kind);
        const PendingDrinkLog good = goodDrink(at(10));
        PendingDrinkLog::park(good);
        const QString bad = makeBadEntry(kind, good);
        // Checked before and after loading: reading must neither delete nor move a bad entry.
        QVERIFY(entryExists(bad));
        const QList<ParkedDrink> parked = PendingDrinkLog::loadAll();
        QCOMPARE(drinksOf(parked), QList<PendingDrinkLog>{good});
        // The path shows the good drink came from its own file and not from the "named after
        // another drink" entry, which carries the same id.
        QCOMPARE(parked[0].path, pendingFolder() + QLatin1Char('/') + PendingDrinkLog::fileName(good.id));
        QVERIFY(entryExists(bad));
    }

    // Random damage to a good file either fails to decode or still yields a drink within the bounds.
    void damagedFilesNeverLoadOutOfBounds() {
        // Seed 12 makes the 400 rounds identical on every run.
        QRandomGenerator random(12);
        const PendingDrinkLog drink = goodDrink(at(10));
        const QByteArray good = drink.encode();
        int decoded = 0;
        for (int round = 0; round < 400; ++round) {
            QByteArray data = good;
            // One to three edits, since the upper bound is exclusive.
            const int edits = random.bounded(1, 4);
            for (int edit = 0; edit < edits; ++edit) {
                const int position = random.bounded(int(data.size()));
                switch (random.bounded(3)) {
                case 0:
                    // Overwrites one byte with a printable ASCII character, 32 to 126.
                    data[position] = char(random.bounded(32, 127));
                    break;
                case 1:
                    data.remove(position, random.bounded(1, 6));
                    break;
                default:
                    data.truncate(position);
                    break;
                }
            }
            try {
                const PendingDrinkLog loaded = PendingDrinkLog::decode(data);
                ++decoded;
                // Any drink that still decodes must keep its amount, coefficient and date within
                // the decoder's bounds.
                QVERIFY(loaded.amountMl > 0 && loaded.amountMl <= PendingDrinkLog::maxAmountMl);
                QVERIFY(loaded.hydrationCoefficient >= 0 && loaded.hydrationCoefficient <= 2);
                QVERIFY(loaded.requestedAt.isValid());
            } catch (const DecodingFailure&) {
            }
        }
        // At least one round must fail to decode, which shows the edits really damage the input.
        QVERIFY(decoded < 400);
    }

    void encoderRefusesNumbersJsonCannotHold() {
        PendingDrinkLog drink = goodDrink(at(10));
        drink.amountMl = std::numeric_limits<double>::infinity();
        // JSON has no infinity, so park throws and leaves no file behind.
        QVERIFY_THROWS_EXCEPTION(Failure, PendingDrinkLog::park(drink));
        QVERIFY(PendingDrinkLog::loadAll().isEmpty());
    }

    void removeDeletesOneFileAndIgnoresMissingOnes() {
        const PendingDrinkLog first = goodDrink(at(9));
        const PendingDrinkLog second = goodDrink(at(10));
        PendingDrinkLog::park(first);
        PendingDrinkLog::park(second);
        // A second removal and the removal of an unknown id both pass without error.
        PendingDrinkLog::remove(first.id);
        PendingDrinkLog::remove(first.id);
        PendingDrinkLog::remove(QUuid::createUuid());
        QCOMPARE(drinksOf(PendingDrinkLog::loadAll()), QList<PendingDrinkLog>{second});
        // The overload taking a loaded entry removes the same file.
        PendingDrinkLog::remove(PendingDrinkLog::loadAll().first());
        QVERIFY(PendingDrinkLog::loadAll().isEmpty());
    }

    void removeAllNeverEmptiesALinkedFolder() {
        const QString target = *sharedContainerPath() + QStringLiteral("/keep");
        QDir().mkpath(target);
        AtomicFile::write(target + QStringLiteral("/precious.txt"), "data");
        // The folder's path becomes a link to a folder holding data of its own.
        QVERIFY(QFile::link(target, pendingFolder()));
        PendingDrinkLog::removeAll();
        QVERIFY(!entryExists(pendingFolder()));
        // removeAll deletes the link itself, while the folder it pointed to keeps its contents.
        QVERIFY(QFile::exists(target + QStringLiteral("/precious.txt")));
        QDir(target).removeRecursively();

        // The same call on a real folder removes the folder and the drinks in it.
        PendingDrinkLog::park(goodDrink(at(10)));
        PendingDrinkLog::removeAll();
        QVERIFY(!entryExists(pendingFolder()));
        QVERIFY(PendingDrinkLog::loadAll().isEmpty());
    }

    void withoutAContainerNothingHappens() {
        const QByteArray home = qgetenv("XDG_DATA_HOME");
        const QString blocker = QString::fromLocal8Bit(home) + QStringLiteral("/not-a-folder");
        AtomicFile::write(blocker, "x");
        // With XDG_DATA_HOME pointing at a plain file, sharedContainerPath() resolves to nothing.
        qputenv("XDG_DATA_HOME", QFile::encodeName(blocker));
        QVERIFY(!sharedContainerPath());
        // park, loadAll and removeAll each do nothing, without throwing, when there is no
        // container.
        PendingDrinkLog::park(goodDrink(at(10)));
        QVERIFY(PendingDrinkLog::loadAll().isEmpty());
        PendingDrinkLog::removeAll();
        // Restored before the function ends, because cleanup dereferences the container path.
        qputenv("XDG_DATA_HOME", home);
        QFile::remove(blocker);
        QVERIFY(PendingDrinkLog::loadAll().isEmpty());
    }
};

NERLO_TEST_MAIN(PendingDrinkLogTest)
#include "tst_pendingdrinklog.moc"

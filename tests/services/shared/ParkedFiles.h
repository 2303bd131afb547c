/*
 * Shared helpers for the tests of the parked-drink folder inside the shared container. They build
 * the folder's path, read its permission bits, make good drinks, build a catalogue of bad entries,
 * and remove everything again after each test. A data-driven test calls addPendingFolderRows or
 * addBadEntryRows in its _data slot, then calls makeOpenPendingFolder or makeBadEntry in the test
 * body with the fetched column. Every path is built from sharedContainerPath(), which is
 * dereferenced without a check, so the container must resolve before any helper runs.
 * clearPendingFolder gives the owner full rights before deleting, so that mode-000 entries can
 * still be removed.
 */
#pragma once

#include "app/services/shared/PendingDrinkLog.h"
#include "app/services/shared/SharedContainer.h"
#include "platform/core/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTest>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace Nerlo::Testing {

// The container path joined with the folder name PendingDrinkLog declares; the optional is
// dereferenced unchecked, so this needs a resolved container.
inline QString pendingFolder() {
    return *sharedContainerPath() + QLatin1Char('/') + PendingDrinkLog::folderName;
}

// The parked-drink folder's permission bits; nothing when there is no such folder.
inline std::optional<mode_t> pendingFolderMode() {
    // stat follows links, so a link to a folder is reported as that folder's mode.
    struct stat status {};
    if (::stat(QFile::encodeName(pendingFolder()).constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return std::nullopt;
    // Masking with 07777 drops the file-type bits and keeps the permission and special bits, so a
    // private folder compares equal to exactly 0700.
    return status.st_mode & 07777;
}

// The parked-drink folder as it may be found: missing, or made by an earlier build open to others. Rows for a
// column "leftOpen"; the test makes the folder with makeOpenPendingFolder() where it is true.
inline void addPendingFolderRows() {
    QTest::addColumn<bool>("leftOpen");
    QTest::newRow("no folder yet") << false;
    QTest::newRow("left open to others") << true;
}

// Mode 0755 gives group and others read and search rights, the state the park tests expect to be
// tightened again. A failing QVERIFY or QCOMPARE returns from this helper only, but the failure is
// still recorded against the calling test.
inline void makeOpenPendingFolder() {
    QVERIFY(QDir().mkpath(pendingFolder()));
    QCOMPARE(::chmod(QFile::encodeName(pendingFolder()).constData(), 0755), 0);
}

// Each call draws fresh ids, so two good drinks never share a file name. The values lie inside the
// ranges that makeBadEntry's kinds then push out of range, one field at a time.
inline PendingDrinkLog goodDrink(const QDateTime& requestedAt, double amountMl = 250) {
    return PendingDrinkLog{
        .id = QUuid::createUuid(),
        .presetId = QUuid::createUuid(),
        .amountMl = amountMl,
        .hydrationCoefficient = 0.9,
        .presetName = QStringLiteral("Coffee"),
        .presetIcon = QStringLiteral("cup.and.saucer"),
        .requestedAt = requestedAt,
        .caffeineMgPer100Ml = 38,
    };
}

// Writes raw bytes under any name without going through park(), so tests can place files the
// encoder would never produce.
inline void writeParkedFile(const QString& name, const QByteArray& data) {
    QDir().mkpath(pendingFolder());
    AtomicFile::write(pendingFolder() + QLatin1Char('/') + name, data);
}

// The kinds of entry in the folder that are not a drink to store, each made under a name that a reader
// might mistake for one. Returns the entry's path.
inline QStringList badEntryKinds() {
    // Each string must match a branch in makeBadEntry exactly; an unmatched kind falls through and
    // writes an empty file under a fresh drink's name.
    return {QStringLiteral("malformed"),
            QStringLiteral("truncated"),
            QStringLiteral("amount a string"),
            QStringLiteral("amount 0"),
            QStringLiteral("amount 5001"),
            QStringLiteral("amount negative"),
            QStringLiteral("coefficient 2.5"),
            QStringLiteral("caffeine 2001"),
            QStringLiteral("name too long"),
            QStringLiteral("date with a fraction"),
            QStringLiteral("id missing"),
            QStringLiteral("oversized"),
            QStringLiteral("link to a good file"),
            QStringLiteral("fifo"),
            QStringLiteral("folder"),
            QStringLiteral("upper-case extension"),
            QStringLiteral("temporary name"),
            QStringLiteral("named after another drink")};
}

// An unreadable file; only meaningful where permissions bind, so not for root.
inline bool permissionsBind() {
    // Root bypasses file-mode checks, so a mode-000 file would still be read and the "unreadable"
    // kind would load as a good drink.
    return ::geteuid() != 0;
}

// One data row per bad kind, in a column "kind".
inline void addBadEntryRows() {
    QTest::addColumn<QString>("kind");
    QStringList kinds = badEntryKinds();
    if (permissionsBind())
        kinds.append(QStringLiteral("unreadable"));
    for (const QString& kind : kinds)
        QTest::newRow(qPrintable(kind)) << kind;
}

// Makes one bad entry of the kind; `other` is a good drink parked beside it, which only the last kind
// names.
inline QString makeBadEntry(const QString& kind, const PendingDrinkLog& other) {
    // The bad entry gets its own fresh drink, requested a minute before `other`, so its file name
    // never collides with `other`'s file.
    PendingDrinkLog drink = goodDrink(other.requestedAt.addSecs(-60));
    const QString folder = pendingFolder();
    QDir().mkpath(folder);
    // The very name park() would give this drink, so most kinds sit exactly where a reader looks
    // for parked drinks.
    const QString ownPath = folder + QLatin1Char('/') + PendingDrinkLog::fileName(drink.id);
    // Starts from the drink's full JSON and overwrites or adds a single key, so each field kind
    // differs from a good file in that one key only.
    const auto withField = [&](const char* key, const QJsonValue& value) {
        QJsonObject object = drink.toJson();
        object.insert(QLatin1String(key), value);
        return QJsonDocument(object).toJson(QJsonDocument::Compact);
    };
    QByteArray data;
    // Branches that only set `data` fall through to the shared write at the end; branches that
    // build a special entry return early.
    if (kind == u"malformed")
        data = "{\"id\":";
    else if (kind == u"truncated")
        data = drink.encode().chopped(7);
    else if (kind == u"amount a string")
        data = withField("amountMl", QStringLiteral("250"));
    else if (kind == u"amount 0")
        data = withField("amountMl", 0);
    else if (kind == u"amount 5001")
        data = withField("amountMl", 5001);
    else if (kind == u"amount negative")
        data = withField("amountMl", -250);
    else if (kind == u"coefficient 2.5")
        data = withField("hydrationCoefficient", 2.5);
    else if (kind == u"caffeine 2001")
        data = withField("caffeineMgPer100Ml", 2001);
    else if (kind == u"name too long")
        data = withField("presetName", QString(201, QLatin1Char('n')));
    else if (kind == u"date with a fraction")
        data = withField("requestedAt", QStringLiteral("2025-03-08T10:00:00.5Z"));
    else if (kind == u"id missing") {
        // The key is removed rather than replaced, which withField cannot do.
        QJsonObject object = drink.toJson();
        object.remove(QLatin1String("id"));
        data = QJsonDocument(object).toJson();
    } else if (kind == u"oversized")
        data = withField("padding", QString(PendingDrinkLog::maxFileSize, QLatin1Char('x')));
    else if (kind == u"link to a good file") {
        // The target holds a valid drink outside the folder, and the link inside carries the
        // drink's own file name, so only a reader that refuses links skips it; clearPendingFolder
        // deletes the target afterwards.
        const QString target = *sharedContainerPath() + QStringLiteral("/outside.json");
        AtomicFile::write(target, drink.encode());
        QFile::link(target, ownPath);
        return ownPath;
    } else if (kind == u"fifo") {
        ::mkfifo(QFile::encodeName(ownPath).constData(), 0600);
        return ownPath;
    } else if (kind == u"folder") {
        QDir().mkdir(ownPath);
        return ownPath;
    } else if (kind == u"upper-case extension") {
        // fileName ends in ".json", so chopping four characters keeps the dot and swaps the
        // extension for "JSON".
        const QString path = folder + QLatin1Char('/') + PendingDrinkLog::fileName(drink.id).chopped(4) + "JSON";
        AtomicFile::write(path, drink.encode());
        return path;
    } else if (kind == u"temporary name") {
        // A dot-prefixed name with a temporary suffix, holding a valid drink.
        const QString path = folder + QStringLiteral("/.") + PendingDrinkLog::fileName(drink.id) + ".tmp-a1b2c3";
        AtomicFile::write(path, drink.encode());
        return path;
    } else if (kind == u"unreadable") {
        AtomicFile::write(ownPath, drink.encode());
        // An empty permission set is mode 000; clearPendingFolder gives the owner rights back
        // before removing the file.
        QFile::setPermissions(ownPath, QFileDevice::Permissions());
        return ownPath;
    } else if (kind == u"named after another drink") {
        // "A.json" holding B's id, beside B's own file.
        drink.id = other.id;
        // The content itself is a valid drink, so only a check that the id inside matches the file
        // name can reject it.
        data = drink.encode();
    }
    AtomicFile::write(ownPath, data);
    return ownPath;
}

// lstat does not follow links, so a link counts as present whatever it points to, and a FIFO is
// checked without being opened.
inline bool entryExists(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

inline void clearPendingFolder() {
    const QString folder = pendingFolder();
    QDir directory(folder);
    // Hidden and system entries are listed too, so the dot-prefixed temporary file and the FIFO
    // are reached; owner read, write and execute let removeRecursively enter and delete mode-000
    // entries.
    for (const QString& name :
         directory.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        QFile::setPermissions(folder + QLatin1Char('/') + name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    directory.removeRecursively();
    // Takes away a plain file or link left at the folder's own path, such as the file
    // aFailedParkStillReloads puts there.
    QFile::remove(folder);
    // The link target that makeBadEntry writes outside the folder.
    QFile::remove(*sharedContainerPath() + QStringLiteral("/outside.json"));
}

} // namespace Nerlo::Testing

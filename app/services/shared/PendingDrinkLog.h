#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QUuid>
#include <optional>

namespace Nerlo {

struct ParkedDrink;
struct ParkedFolder;

// A drink logged from the widget, parked as "pending-logs/<ID>.json" in the shared container until the
// application stores it. The widget process never opens the store, so this file is the whole hand-over.
struct PendingDrinkLog {
    static constexpr QLatin1String folderName{"pending-logs"};
    static constexpr qint64 maxFileSize = 64 * 1024;
    // Any program of the user can write into the folder, so a file outside these bounds is not a drink.
    static constexpr double maxAmountMl = 5000;
    static constexpr double maxHydrationCoefficient = 2;
    static constexpr double maxCaffeineMgPer100Ml = 2000;
    static constexpr qsizetype maxTextLength = 200;

    QUuid id; // new for every quick add; also names the file
    std::optional<QUuid> presetId;
    double amountMl = 0;
    double hydrationCoefficient = 0;
    QString presetName;
    QString presetIcon;
    QDateTime requestedAt;
    std::optional<double> caffeineMgPer100Ml;

    bool operator==(const PendingDrinkLog&) const = default;

    // Throws Failure for a number that is not finite or a date that is not valid. A name or icon longer than
    // maxTextLength is written cut to it, at a character boundary, as the reader takes it.
    QJsonObject toJson() const;
    QByteArray encode() const;
    // Throws DecodingFailure, also for values outside the bounds above.
    static PendingDrinkLog fromJson(const QJsonObject& object);
    static PendingDrinkLog decode(const QByteArray& data);

    // "<ID>.json", the id in upper case.
    static QString fileName(const QUuid& id);

    // Writes the drink atomically into "pending-logs", creating the folder. Without a container it returns
    // quietly; a failure to create the folder, encode or write is thrown (Failure).
    static void park(const PendingDrinkLog& drink);

    // Every parked drink that reads and decodes, oldest request first (ties keep the listing order), each
    // with the file it came from. Only regular files named "<ID>.json" after the id they hold count; links,
    // FIFOs, devices, folders, other names and bad content are skipped silently and left in place. Never
    // throws; empty without a container or folder.
    static QList<ParkedDrink> loadAll();
    // The same look at the folder, with every entry skipped and why; reading each file once.
    static ParkedFolder scan();

    // Delete one parked drink's file; every error, a missing file included, is ignored.
    static void remove(const QUuid& id);
    static void remove(const ParkedDrink& drink);

    // Deletes the whole folder. A folder that is a link is unlinked, never emptied through the link.
    static void removeAll();
};

struct ParkedDrink {
    PendingDrinkLog drink;
    QString path;

    bool operator==(const ParkedDrink&) const = default;
};

// An entry of the parked-drinks folder that is not a drink, and why. The temporary files of writes in
// progress are not entries of their own.
struct SkippedEntry {
    QString name;
    QString reason;

    bool operator==(const SkippedEntry&) const = default;
};

struct ParkedFolder {
    QList<ParkedDrink> drinks; // as loadAll() gives them
    QList<SkippedEntry> skipped;
};

} // namespace Nerlo

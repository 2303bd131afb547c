/*
 * Hands drinks logged in the widget to the application as one JSON file per drink in the shared
 * container's pending folder. park encodes a drink and writes it atomically. scan lists the
 * folder, decodes each candidate with bounds checks and sorts the drinks by request time. remove
 * and removeAll delete files once the application no longer needs them. Every call resolves the
 * folder anew through sharedContainerPath, so without a container each operation does nothing.
 */
#include "PendingDrinkLog.h"

#include "SharedContainer.h"
#include "SharedJson.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/JsonFields.h"
#include "platform/core/Logging.h"
#include "platform/core/OwnerOnly.h"

#include <QDir>
#include <QDirIterator>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace Nerlo {

using namespace JsonFields;
using SharedJson::within;

namespace {

constexpr QLatin1String jsonSuffix{".json"};

std::optional<QString> folderPath() {
    const auto container = sharedContainerPath();
    if (!container)
        return std::nullopt;
    return *container + QLatin1Char('/') + PendingDrinkLog::folderName;
}

// Length is counted in code points, as fittedText counts them: 200 emoji of two UTF-16 units each
// pass, and 201 fail the whole file.
QString boundedText(const QJsonObject& object, QLatin1String key) {
    QString text = requireString(object, key);
    if (QStringView(text).toUcs4().size() > PendingDrinkLog::maxTextLength)
        throw DecodingFailure(QStringLiteral("key \"%1\" is too long").arg(key));
    return text;
}

// A preset's name has no bound of its own, but a reader takes no text longer than maxTextLength: a longer one
// is cut to it, at the end of a whole character, so that the drink is still stored.
QString fittedText(const QString& text) {
    // `end` indexes UTF-16 units while `points` counts code points. For 250 ASCII letters, the
    // loop stops at points 200 with end 200, a grapheme boundary, and keeps 200. When position 200
    // falls inside a combining sequence, the cut steps back to the previous boundary, so the
    // result can be shorter. If there is no earlier boundary, the result is empty.
    qsizetype end = 0;
    for (qsizetype points = 0; end < text.size(); ++points) {
        if (points == PendingDrinkLog::maxTextLength) {
            QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
            characters.setPosition(end);
            return text.left(characters.isAtBoundary() ? end : std::max<qsizetype>(characters.toPreviousBoundary(), 0));
        }
        // A valid surrogate pair counts as one code point and advances two units. A lone surrogate
        // advances one.
        end += text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate() ? 2 : 1;
    }
    return text;
}

} // namespace

QJsonObject PendingDrinkLog::toJson() const {
    QJsonObject object;
    object.insert(QLatin1String("id"), uuidText(id));
    if (presetId)
        object.insert(QLatin1String("presetId"), uuidText(*presetId));
    SharedJson::putNumber(object, QLatin1String("amountMl"), amountMl);
    SharedJson::putNumber(object, QLatin1String("hydrationCoefficient"), hydrationCoefficient);
    // Name and icon are fitted here so that boundedText on the reading side never rejects a file
    // this writer made.
    object.insert(QLatin1String("presetName"), fittedText(presetName));
    object.insert(QLatin1String("presetIcon"), fittedText(presetIcon));
    SharedJson::putDate(object, QLatin1String("requestedAt"), requestedAt);
    // Without caffeine the key is left out, and fromJson reads its absence back as none.
    SharedJson::putOptionalNumber(object, QLatin1String("caffeineMgPer100Ml"), caffeineMgPer100Ml);
    return object;
}

QByteArray PendingDrinkLog::encode() const {
    return SharedJson::compact(toJson());
}

PendingDrinkLog PendingDrinkLog::fromJson(const QJsonObject& object) {
    PendingDrinkLog drink;
    drink.id = requireUuid(object, QLatin1String("id"));
    const QJsonValue presetId = object.value(QLatin1String("presetId"));
    // An absent or null presetId means no preset. Any other value that is not a UUID fails the
    // file.
    if (!presetId.isUndefined() && !presetId.isNull())
        drink.presetId = requireUuid(object, QLatin1String("presetId"));
    // Amount must be above 0 and at most maxAmountMl, so a zero-millilitre file is refused. The
    // coefficient and caffeine accept 0.
    drink.amountMl =
        within(requireDouble(object, QLatin1String("amountMl")), 0, maxAmountMl, false, QLatin1String("amountMl"));
    drink.hydrationCoefficient = within(requireDouble(object, QLatin1String("hydrationCoefficient")), 0,
                                        maxHydrationCoefficient, true, QLatin1String("hydrationCoefficient"));
    drink.presetName = boundedText(object, QLatin1String("presetName"));
    drink.presetIcon = boundedText(object, QLatin1String("presetIcon"));
    drink.requestedAt = requireDate(object, QLatin1String("requestedAt"));
    if (const auto caffeine = optionalDouble(object, QLatin1String("caffeineMgPer100Ml")))
        drink.caffeineMgPer100Ml =
            within(*caffeine, 0, maxCaffeineMgPer100Ml, true, QLatin1String("caffeineMgPer100Ml"));
    return drink;
}

PendingDrinkLog PendingDrinkLog::decode(const QByteArray& data) {
    return fromJson(SharedJson::parseObject(data));
}

QString PendingDrinkLog::fileName(const QUuid& id) {
    return uuidText(id) + jsonSuffix;
}

// Without a container this returns before encoding. encode below can still throw for a non-finite
// number or an invalid date.
void PendingDrinkLog::park(const PendingDrinkLog& drink) {
    const auto folder = folderPath();
    if (!folder)
        return;
    // Like the container around it, the user's alone: it tells what they drank.
    if (!OwnerOnly::makeFolder(*folder, Logger::widget()))
        throw Failure(QStringLiteral("Cannot create the folder %1").arg(*folder));
    // scan skips AtomicFile's temporary names, so a write in progress is never read as a
    // half-written drink.
    AtomicFile::write(*folder + QLatin1Char('/') + fileName(drink.id), drink.encode());
}

QList<ParkedDrink> PendingDrinkLog::loadAll() {
    return scan().drinks;
}

ParkedFolder PendingDrinkLog::scan() {
    const auto folder = folderPath();
    if (!folder)
        return {};
    ParkedFolder found;
    // Hidden and system entries are listed too, so every entry ends up either as a drink or in
    // skipped.
    QDirIterator entries(*folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QString name = entries.fileName();
        if (AtomicFile::isTemporaryName(name))
            continue;
        if (!name.endsWith(jsonSuffix)) {
            found.skipped.append({name, QStringLiteral("not named <ID>.json")});
            continue;
        }
        try {
            // readSharedFile refuses anything that is not a regular file before opening it, and
            // reads at most maxFileSize bytes.
            PendingDrinkLog drink = decode(readSharedFile(path, maxFileSize));
            // A file under another drink's name would make the drain delete that other, undrained file.
            if (name != fileName(drink.id)) {
                found.skipped.append({name, QStringLiteral("it holds the drink %1").arg(uuidText(drink.id))});
                continue;
            }
            found.drinks.append(ParkedDrink{std::move(drink), path});
        } catch (const Failure& failure) {
            // Unreadable or not a drink: left where it is and skipped again by every later look.
            found.skipped.append({name, failure.text()});
        }
    }
    // The sort is stable, so drinks requested at the same instant keep their directory listing
    // order.
    std::stable_sort(found.drinks.begin(), found.drinks.end(), [](const ParkedDrink& a, const ParkedDrink& b) {
        return a.drink.requestedAt < b.drink.requestedAt;
    });
    return found;
}

void PendingDrinkLog::remove(const QUuid& id) {
    // unlink's result is ignored, so a missing file or a missing container is no error.
    if (const auto folder = folderPath())
        ::unlink(QFile::encodeName(*folder + QLatin1Char('/') + fileName(id)).constData());
}

// Deletes the exact path recorded by scan rather than one rebuilt from the id.
void PendingDrinkLog::remove(const ParkedDrink& drink) {
    ::unlink(QFile::encodeName(drink.path).constData());
}

void PendingDrinkLog::removeAll() {
    const auto folder = folderPath();
    if (!folder)
        return;
    const QByteArray name = QFile::encodeName(*folder);
    // lstat does not follow a link in the folder's place, so the link itself is what gets
    // inspected.
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0)
        return;
    // Anything at that name that is not a real folder, a link included, is unlinked rather than
    // entered.
    if (!S_ISDIR(status.st_mode)) {
        ::unlink(name.constData());
        return;
    }
    // Entries that are links are removed themselves, never followed.
    QDir(*folder).removeRecursively();
}

} // namespace Nerlo

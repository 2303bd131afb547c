/*
 * Tracks how much the app is used, decides from the remote tuning whether a review may be asked
 * for, and sends a written review. The usage counters live in the shared QSettings under the
 * static keys. recordUse counts the first use and distinct calendar days, markPresented counts
 * each showing, and a successful submit stores the completion time. isDue reads these counters
 * through loadUsage, where storedDate and storedCount turn absent or mistyped values into no date
 * or zero, and shouldPresent adds the check for a configured server. Each change goes to disk
 * through writeDefaults.
 */
#include "ReviewPrompt.h"

#include "KitLogging.h"
#include "Telemetry.h"
#include "platform/core/GuardedThen.h"
#include "platform/core/JsonSettings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <cmath>
#include <utility>

namespace QuendrelKit {

namespace {

constexpr qint64 secondsPerDay = 86400;

// Only integer and floating types count as numbers, so a stored string such as "12" reads as no
// date and as a zero count.
bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Floating values are excluded, so a count stored as 2.5 reads as 0 instead of being truncated to
// 2.
bool isInteger(const QVariant& value) {
    return isNumber(value) && value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float;
}

// `days` whole days of elapsed time in seconds; nothing when that does not fit, which callers read as
// "never".
std::optional<qint64> daysInSeconds(qint64 days, qint64 times = 1) {
    // Both multiplications are checked: 15 days times 2 gives 30 × 86400 = 2592000 seconds. A
    // product past the qint64 range yields nothing, which isDue treats as never due.
    qint64 product = 0;
    if (__builtin_mul_overflow(days, times, &product) || __builtin_mul_overflow(product, secondsPerDay, &product))
        return std::nullopt;
    return product;
}

// Whitespace-only text counts as absent, so "  " sends no body and is not reported as written.
std::optional<QString> trimmedText(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace

ReviewSubmitFailure ReviewSubmitFailure::status(int code) {
    return ReviewSubmitFailure(Kind::status, code, QStringLiteral("the server answered %1").arg(code));
}

ReviewSubmitFailure ReviewSubmitFailure::transport() {
    return ReviewSubmitFailure(Kind::transport, 0, QStringLiteral("the review could not be sent"));
}

const QStringList& ReviewPrompt::supportedLanguageCodes() {
    static const QStringList codes{QStringLiteral("en"), QStringLiteral("tr"), QStringLiteral("de"),
                                   QStringLiteral("es"), QStringLiteral("fr"), QStringLiteral("ja")};
    return codes;
}

ReviewPrompt::ReviewPrompt(QString slug, QUrl backendBaseURL, HTTPClient http, std::shared_ptr<QSettings> defaults,
                           QTimeZone timeZone, const Nerlo::Clock& clock, std::function<Settings()> settings,
                           std::function<QString()> installId, Telemetry& telemetry, QObject* parent)
    : QObject(parent), m_slug(std::move(slug)), m_backendBaseURL(std::move(backendBaseURL)), m_http(std::move(http)),
      m_defaults(std::move(defaults)), m_timeZone(std::move(timeZone)), m_clock(clock), m_settings(std::move(settings)),
      m_installId(std::move(installId)), m_telemetry(telemetry) {}

double ReviewPrompt::nowSeconds() const {
    // Fractional seconds since 1970, the unit in which firstUseAt and lastPresentedAt are stored.
    return static_cast<double>(m_clock.now().toMSecsSinceEpoch()) / 1000.0;
}

std::optional<double> ReviewPrompt::storedDate(const QString& key) const {
    const QVariant value = m_defaults->value(key);
    if (!isNumber(value))
        return std::nullopt;
    const double seconds = value.toDouble();
    // A NaN would pass every "not yet" comparison and let the prompt through.
    if (!std::isfinite(seconds))
        return std::nullopt;
    return seconds;
}

qint64 ReviewPrompt::storedCount(const QString& key) const {
    const QVariant value = m_defaults->value(key);
    if (!isInteger(value))
        return 0;
    // An unsigned value above the qint64 maximum clamps to that maximum instead of turning
    // negative through toLongLong.
    if (value.typeId() == QMetaType::ULongLong && value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    return value.toLongLong();
}

void ReviewPrompt::writeDefaults() {
    Nerlo::JsonSettings::writeThrough(*m_defaults, KitLogger::defaults());
}

ReviewPromptPolicy::Usage ReviewPrompt::loadUsage() const {
    ReviewPromptPolicy::Usage usage;
    usage.firstUseAt = storedDate(firstUseAtKey);
    usage.useDays = storedCount(useDaysKey);
    usage.presentations = storedCount(presentationsKey);
    usage.lastPresentedAt = storedDate(lastPresentedAtKey);
    usage.useDaysAtLastPresentation = storedCount(useDaysAtLastPresentationKey);
    // Completion is the presence of the key alone; its value is never read.
    usage.completed = m_defaults->contains(completedAtKey);
    return usage;
}

QString ReviewPrompt::dayKey(const QDateTime& date) const {
    // The date is taken in the configured time zone, so uses either side of local midnight count
    // as two days. Month and day are not zero-padded: month 3, day 5 gives "-3-5", not "-03-05".
    const QDate day = date.toTimeZone(m_timeZone).date();
    return QStringLiteral("%1-%2-%3").arg(day.year()).arg(day.month()).arg(day.day());
}

QString ReviewPrompt::languageCode(const QString& localeIdentifier) {
    // A locale whose language resolves maps to its code: "de_DE" gives "de", while "pt_BR" gives
    // "pt", which is not supported and so becomes "en".
    const QLocale locale(localeIdentifier);
    QString code = localeIdentifier;
    if (locale.language() != QLocale::C && locale.language() != QLocale::AnyLanguage)
        code = QLocale::languageToCode(locale.language());
    return supportedLanguageCodes().contains(code) ? code : QStringLiteral("en");
}

void ReviewPrompt::recordUse() {
    const QDateTime now = m_clock.now();
    bool changed = false;
    // firstUseAt is set once and never moved by later uses.
    if (!m_defaults->contains(firstUseAtKey)) {
        m_defaults->setValue(firstUseAtKey, static_cast<double>(now.toMSecsSinceEpoch()) / 1000.0);
        changed = true;
    }
    const QString key = dayKey(now);
    const QVariant last = m_defaults->value(lastUseDayKey);
    // Only inequality with the stored last day is tested, so a missing or non-string value also
    // starts a new day.
    if (last.typeId() != QMetaType::QString || last.toString() != key) {
        m_defaults->setValue(lastUseDayKey, key);
        const qint64 days = storedCount(useDaysKey);
        // The count stops at the qint64 maximum instead of overflowing.
        m_defaults->setValue(useDaysKey, days < std::numeric_limits<qint64>::max() ? days + 1 : days);
        changed = true;
    }
    // Each rewrite of the defaults waits for the disk twice: the day's values go in one, which also never
    // leaves a day key on disk without its count.
    if (changed)
        writeDefaults();
}

bool ReviewPrompt::shouldPresent() const {
    if (!isDue())
        return false;
    // A build without a server could never send the review: the window would only ever answer that it
    // could not be sent. The days of use still count, for a build that has one.
    if (m_backendBaseURL.isEmpty()) {
        // std::exchange returns the old flag, so this object logs the line only the first time;
        // the flag is mutable because shouldPresent is const.
        if (!std::exchange(m_saidNoServer, true))
            qCInfo(KitLogger::reviewPrompt, "A review is due, but the build names no server to send it to: not asking");
        return false;
    }
    return true;
}

bool ReviewPrompt::isDue() const {
    const Settings settings = m_settings();
    const ReviewPromptPolicy::Usage usage = loadUsage();
    const double now = nowSeconds();
    // With maxPrompts 3, a fourth showing is never due; disabled tuning or a submitted review also
    // stops asking.
    if (!settings.enabled || usage.completed || usage.presentations >= settings.maxPrompts)
        return false;
    // First showing: afterDays must have passed since first use, and minUseDays distinct days must
    // be counted. With the built-in tuning that is 1296000 seconds and 5 days of use.
    if (usage.presentations < 1) {
        const auto wait = daysInSeconds(settings.afterDays);
        if (!usage.firstUseAt || !wait)
            return false;
        if (now - *usage.firstUseAt < static_cast<double>(*wait))
            return false;
        return usage.useDays >= settings.minUseDays;
    }
    // Later waits grow with each showing: with repeatAfterDays 30, one showing means 30 days and
    // two mean 60, counted from the last showing.
    const auto wait = daysInSeconds(settings.repeatAfterDays, usage.presentations);
    if (!usage.lastPresentedAt || !wait)
        return false;
    if (now - *usage.lastPresentedAt < static_cast<double>(*wait))
        return false;
    qint64 further = 0;
    // Days of use since the last showing must also reach minUseDays; a difference that overflows
    // blocks asking.
    if (__builtin_sub_overflow(usage.useDays, usage.useDaysAtLastPresentation, &further))
        return false;
    return further >= settings.minUseDays;
}

void ReviewPrompt::markPresented() {
    // The count, the time and the day count at showing are set together, so one rewrite stores
    // them all before the event is tracked with the new count.
    const qint64 shown = storedCount(presentationsKey);
    const qint64 count = shown < std::numeric_limits<qint64>::max() ? shown + 1 : shown;
    m_defaults->setValue(presentationsKey, count);
    m_defaults->setValue(lastPresentedAtKey, nowSeconds());
    // This snapshot of useDays is what isDue subtracts for the next showing.
    m_defaults->setValue(useDaysAtLastPresentationKey, storedCount(useDaysKey));
    writeDefaults();
    m_telemetry.track(QStringLiteral("review_prompt.presented"), {{QStringLiteral("count"), count}});
}

void ReviewPrompt::requestReview() {
    markPresented();
}

QFuture<void> ReviewPrompt::submit(qint64 rating, const std::optional<QString>& comment,
                                   const std::optional<QString>& name, const QString& localeIdentifier) {
    // Nowhere to send it: fails as an unsent review does, without asking the keychain for the identifier.
    if (m_backendBaseURL.isEmpty())
        return QtFuture::makeExceptionalFuture(ReviewSubmitFailure::transport());
    QJsonObject body{
        {QStringLiteral("slug"), m_slug},
        {QStringLiteral("installId"), m_installId()},
        {QStringLiteral("rating"), rating},
        {QStringLiteral("locale"), languageCode(localeIdentifier)},
    };
    const auto text = trimmedText(comment);
    if (text)
        body.insert(QStringLiteral("body"), *text);
    if (const auto author = trimmedText(name))
        body.insert(QStringLiteral("authorName"), *author);

    HTTPRequest request;
    request.url = m_backendBaseURL;
    // Trailing slashes are dropped from the base path first, so a base path "/kit/" yields
    // "/kit/api/reviews/app" with no double slash.
    QString path = request.url.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    request.url.setPath(path + QStringLiteral("/api/reviews/app"));
    request.method = "POST";
    request.setHeader("Content-Type", "application/json");
    request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);

    // True only when a non-blank comment went into the body.
    const bool written = text.has_value();
    // A send cancelled at exit passes the handler by, and so does the review: nothing is stored.
    auto answered = Nerlo::guardedOnFailed(m_http.send(std::move(request)), [](const Nerlo::Failure&) -> HTTPResponse {
        throw ReviewSubmitFailure::transport();
    });
    // Only a 2xx status stores completion, which makes isDue false from then on. Any other status
    // fails with its code and stores nothing, so the prompt can be due again.
    return Nerlo::guardedThen(answered, this, [this, rating, written](const HTTPResponse& response) {
        if (response.status < 200 || response.status > 299)
            throw ReviewSubmitFailure::status(response.status);
        m_defaults->setValue(completedAtKey, nowSeconds());
        writeDefaults();
        m_telemetry.track(QStringLiteral("review_prompt.submitted"),
                          {{QStringLiteral("rating"), rating}, {QStringLiteral("written"), written}});
    });
}

} // namespace QuendrelKit

#include "moc_ReviewPrompt.cpp"

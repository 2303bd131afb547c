/*
 * Decodes the server's configuration document into a RemoteConfigPayload and writes a payload back
 * as JSON. decode first checks the size and parses the document with QJsonDocument. It then reads
 * the required "features" and "telemetry" objects and an optional "reviewPrompt". Any failure
 * throws DecodingFailure, so a partly read payload is never returned. The review prompt's counts
 * come from the raw bytes of the document rather than the parsed numbers, so memberText and
 * requireCount read the text alongside the parsed object.
 */
#include "RemoteConfigPayload.h"

#include "platform/core/Failure.h"
#include "platform/core/JsonFields.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace QuendrelKit {

using Nerlo::DecodingFailure;
namespace JsonFields = Nerlo::JsonFields;

namespace {

// A missing key and a value that is not an object throw with different messages; a null value
// counts as not an object, so "features": null is rejected.
QJsonObject requireObject(const QJsonObject& object, QLatin1String key) {
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        throw DecodingFailure(QStringLiteral("missing key \"%1\"").arg(key));
    if (!it->isObject())
        throw DecodingFailure(QStringLiteral("key \"%1\" is not an object").arg(key));
    return it->toObject();
}

// The last member of that key in an object's text, as the parser keeps the last of a repeated key.
QByteArray memberText(const QByteArray& objectText, QLatin1String key) {
    QByteArray text;
    // Every member is visited and each match overwrites the last, so for {"a":1,"a":2} and key "a"
    // the text "2" is returned, which agrees with the parsed value.
    for (const auto& [name, value] : JsonFields::memberTexts(objectText)) {
        if (name == key)
            text = value;
    }
    return text;
}

// The counts are 64-bit integers, but QJsonDocument may hold a number as a double, which is exact only up
// to 2^53: a count is computed from its digits in the document's own text.
qint64 requireCount(const QJsonObject& object, const QByteArray& objectText, QLatin1String key) {
    // The parsed value is checked first, and the exact value is then read from the member's text,
    // so 9007199254740993 keeps its last digit instead of rounding to 9007199254740992.
    JsonFields::requireDouble(object, key);
    const std::optional<qint64> count = JsonFields::exactInteger(memberText(objectText, key));
    if (!count)
        throw DecodingFailure(QStringLiteral("key \"%1\" is not a whole number within 64 bits").arg(key));
    return *count;
}

// All five keys are required, so a missing one throws and the struct's built-in tuning never fills
// a gap in a decoded prompt.
RemoteConfigReviewPrompt decodeReviewPrompt(const QJsonObject& object, const QByteArray& objectText) {
    RemoteConfigReviewPrompt prompt;
    prompt.enabled = JsonFields::requireBool(object, QLatin1String("enabled"));
    prompt.afterDays = requireCount(object, objectText, QLatin1String("afterDays"));
    prompt.minUseDays = requireCount(object, objectText, QLatin1String("minUseDays"));
    prompt.repeatAfterDays = requireCount(object, objectText, QLatin1String("repeatAfterDays"));
    prompt.maxPrompts = requireCount(object, objectText, QLatin1String("maxPrompts"));
    return prompt;
}

} // namespace

RemoteConfigPayload RemoteConfigPayload::decode(const QByteArray& document) {
    // The limit is tested before parsing: 1048576 bytes is accepted and 1048577 is refused without
    // being parsed.
    if (document.size() > maxDocumentSize)
        throw DecodingFailure(QStringLiteral("document larger than 1 MiB"));
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(document, &error);
    if (error.error != QJsonParseError::NoError)
        throw DecodingFailure(QStringLiteral("not JSON: %1").arg(error.errorString()));
    if (!json.isObject())
        throw DecodingFailure(QStringLiteral("not a JSON object"));
    const QJsonObject root = json.object();

    RemoteConfigPayload payload;
    const QJsonObject features = requireObject(root, QLatin1String("features"));
    // One non-boolean feature rejects the whole document, even after earlier features went into
    // the local payload. An empty "features" object is accepted and yields no features.
    for (auto it = features.constBegin(); it != features.constEnd(); ++it) {
        if (!it->isBool())
            throw DecodingFailure(QStringLiteral("feature \"%1\" is not a boolean").arg(it.key()));
        payload.features.insert(it.key(), it->toBool());
    }
    // Other keys inside "telemetry" are ignored.
    payload.telemetry.enabled =
        JsonFields::requireBool(requireObject(root, QLatin1String("telemetry")), QLatin1String("enabled"));
    // Absent and null both leave reviewPrompt empty, so reviewPromptSettings falls back to the
    // built-in tuning; a string or number here throws instead.
    const QJsonValue review = root.value(QLatin1String("reviewPrompt"));
    if (!review.isUndefined() && !review.isNull()) {
        if (!review.isObject())
            throw DecodingFailure(QStringLiteral("key \"reviewPrompt\" is not an object"));
        // The prompt's text is found among the root's members by key, so the counts come from the
        // last "reviewPrompt" member, which is the one the parser kept.
        payload.reviewPrompt =
            decodeReviewPrompt(review.toObject(), memberText(document, QLatin1String("reviewPrompt")));
    }
    return payload;
}

// "reviewPrompt" is written only when present, and then with all five keys that decode requires.
QJsonObject RemoteConfigPayload::toJson() const {
    QJsonObject featureObject;
    for (auto it = features.constBegin(); it != features.constEnd(); ++it)
        featureObject.insert(it.key(), it.value());
    QJsonObject object{
        {QStringLiteral("features"), featureObject},
        {QStringLiteral("telemetry"), QJsonObject{{QStringLiteral("enabled"), telemetry.enabled}}},
    };
    if (reviewPrompt) {
        object.insert(QStringLiteral("reviewPrompt"),
                      QJsonObject{
                          {QStringLiteral("enabled"), reviewPrompt->enabled},
                          {QStringLiteral("afterDays"), reviewPrompt->afterDays},
                          {QStringLiteral("minUseDays"), reviewPrompt->minUseDays},
                          {QStringLiteral("repeatAfterDays"), reviewPrompt->repeatAfterDays},
                          {QStringLiteral("maxPrompts"), reviewPrompt->maxPrompts},
                      });
    }
    return object;
}

} // namespace QuendrelKit

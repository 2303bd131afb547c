/*
 * Stores per-application automation answers as compact JSON object text under one settings key,
 * and answers the automation question from that memory alone. Statuses map to fixed raw strings
 * and back. Each status and record call reads and parses the whole dictionary again. A record
 * rewrites the dictionary only when the entry would change, then pushes it through
 * JsonSettings::writeThrough.
 */
#include "AutomationProbe.h"

#include "KitLogging.h"
#include "platform/core/JsonSettings.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace QuendrelKit {

QString toRawValue(AutomationStatus status) {
    switch (status) {
    case AutomationStatus::granted:
        return QStringLiteral("granted");
    case AutomationStatus::denied:
        return QStringLiteral("denied");
    case AutomationStatus::notDetermined:
        break;
    }
    return QStringLiteral("notDetermined");
}

// Found by trying each enumerator's raw text in turn, so the mapping stays in step with toRawValue
// without a second table.
std::optional<AutomationStatus> automationStatusFromRawValue(const QString& text) {
    for (const AutomationStatus status :
         {AutomationStatus::granted, AutomationStatus::denied, AutomationStatus::notDetermined}) {
        if (text == toRawValue(status))
            return status;
    }
    return std::nullopt;
}

namespace {

// The stored dictionary; nothing when there is none or any value in it is not text.
std::optional<QJsonObject> readDictionary(const QSettings& defaults, const QString& key) {
    const QVariant stored = defaults.value(key);
    // Only a stored string is parsed; no value, or a value of any other type, reads as no
    // dictionary, and so does text that is not a JSON object.
    if (stored.typeId() != QMetaType::QString)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(stored.toString().toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject dictionary = document.object();
    for (const QJsonValue& value : dictionary) {
        if (!value.isString())
            return std::nullopt;
    }
    return dictionary;
}

} // namespace

UserDefaultsAutomationGrantMemory::UserDefaultsAutomationGrantMemory(QSettings& defaults, QString key)
    : m_defaults(defaults), m_key(std::move(key)) {}

std::optional<AutomationStatus> UserDefaultsAutomationGrantMemory::status(const QString& bundleID) const {
    const auto dictionary = readDictionary(m_defaults, m_key);
    if (!dictionary || !dictionary->contains(bundleID))
        return std::nullopt;
    return automationStatusFromRawValue(dictionary->value(bundleID).toString());
}

void UserDefaultsAutomationGrantMemory::record(AutomationStatus status, const QString& bundleID) {
    QJsonObject dictionary = readDictionary(m_defaults, m_key).value_or(QJsonObject());
    const QString raw = toRawValue(status);
    // An entry that already holds this raw status returns without touching the settings, so
    // repeated records of the same answer cost no write.
    if (dictionary.value(bundleID) == QJsonValue(raw))
        return;
    dictionary.insert(bundleID, raw);
    m_defaults.setValue(m_key, QString::fromUtf8(QJsonDocument(dictionary).toJson(QJsonDocument::Compact)));
    Nerlo::JsonSettings::writeThrough(m_defaults, KitLogger::defaults());
}

// The event class, event identifier and ask flag take no part in the answer; only the memory is
// consulted.
AutomationStatus AutomationProbe::status(const QString& bundleID, quint32, quint32, bool,
                                         const AutomationGrantMemory& memory) {
    return memory.status(bundleID).value_or(AutomationStatus::notDetermined);
}

} // namespace QuendrelKit

#pragma once

#include <QSettings>
#include <optional>

namespace QuendrelKit {

enum class AutomationStatus { granted, denied, notDetermined };

// "granted", "denied", "notDetermined"; nothing for any other text (the case counts).
QString toRawValue(AutomationStatus status);
std::optional<AutomationStatus> automationStatusFromRawValue(const QString& text);

// A per-application memory of automation answers, keyed by bundle identifier.
class AutomationGrantMemory {
public:
    virtual ~AutomationGrantMemory() = default;
    virtual std::optional<AutomationStatus> status(const QString& bundleID) const = 0;
    virtual void record(AutomationStatus status, const QString& bundleID) = 0;
};

// The memory in user defaults: one dictionary under `key` (a JSON object of bundle identifier to raw
// status), written only when an entry changes. A dictionary holding anything but text reads as empty,
// and the next record replaces it.
class UserDefaultsAutomationGrantMemory final : public AutomationGrantMemory {
public:
    UserDefaultsAutomationGrantMemory(QSettings& defaults, QString key);

    std::optional<AutomationStatus> status(const QString& bundleID) const override;
    void record(AutomationStatus status, const QString& bundleID) override;

private:
    QSettings& m_defaults;
    QString m_key;
};

// Whether Nerlo may script another application. The desktop has no such consent and no way to ask an
// application, so the answer is always the remembered one, notDetermined when there is none; nothing is
// recorded.
namespace AutomationProbe {

AutomationStatus status(const QString& bundleID, quint32 eventClass, quint32 eventID, bool askUserIfNeeded,
                        const AutomationGrantMemory& memory);

} // namespace AutomationProbe

} // namespace QuendrelKit

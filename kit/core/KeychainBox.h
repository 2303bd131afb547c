#pragma once

#include "platform/core/Failure.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <optional>

namespace QuendrelKit {

enum class KeychainError {
    denied,   // the Secret Service is locked or refused the item
    timedOut, // no answer within the short time-out
    failed    // any other failure of the store, the fallback file included
};
using KeychainFailure = Nerlo::CodedFailure<KeychainError>;

// A minimal store of generic passwords, one item per (service, account). It uses the Secret Service
// when one runs on the session bus or the bus can start one, and never lets it prompt: a locked
// collection counts as a refusal, and every answer is awaited for a short time only. Where no Secret
// Service runs, the items live in files readable by the user alone under `fallbackFolder`.
//
// Every call blocks its caller until the store answers; do not call it from the kit's own thread.
class KeychainBox {
public:
    static constexpr std::chrono::milliseconds timeout{3000};

    // `answerTimeout` bounds each wait for the Secret Service; tests shorten it.
    KeychainBox(QString service, QString fallbackFolder, std::chrono::milliseconds answerTimeout = timeout);

    const QString& service() const { return m_service; }

    // The item's data; absent when there is none or the store refuses.
    std::optional<QByteArray> read(const QString& account) const;
    // Replaces the item. Throws KeychainFailure.
    void write(const QByteArray& data, const QString& account) const;
    // Removes the item; a missing item is no error. Throws KeychainFailure.
    void remove(const QString& account) const;

    // Whether a Secret Service owns its name on the session bus, or the bus could start one on demand,
    // which decides where items live.
    static bool secretServiceRuns();

private:
    QString m_service;
    QString m_fallbackFolder;
    std::chrono::milliseconds m_timeout;
};

} // namespace QuendrelKit

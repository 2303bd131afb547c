#pragma once

#include <QObject>
#include <QSettings>
#include <functional>

namespace Nerlo {

// The in-app display language. The choice is stored under "appLanguage" in the user defaults; the string
// tables, the formatters and every open window follow a change at once, without a restart. Main thread.
class LocalizationController : public QObject {
    Q_OBJECT
    Q_PROPERTY(int version READ version NOTIFY versionChanged)

public:
    // The user defaults that hold the choice, not owned; they outlive the controller. The language in force
    // is resolved from them by appLanguageCode(defaults). reloadFormatters makes the shared formatters take
    // up the language it is given.
    LocalizationController(QSettings& defaults, std::function<void(const QString& languageCode)> reloadFormatters,
                           QObject* parent = nullptr);

    // The process-wide controller over the application's user defaults and the shared formatters.
    static LocalizationController& shared();

    // Points the string tables and the default locale at the display language of appLanguageCode(); run
    // once at start, before any window exists. A second run only refreshes the language.
    static void installBundle();

    // Starts at 0 each launch; rises by one at every setLanguage, once the new language is in force.
    int version() const { return m_version; }

    // "system" removes the choice; any other text is stored as it stands, and a code Nerlo has no table
    // for then leaves the texts following the system's list.
    void setLanguage(const QString& code);

Q_SIGNALS:
    void versionChanged(int version);

private:
    QSettings& m_defaults;
    std::function<void(const QString& languageCode)> m_reloadFormatters;
    int m_version = 0;
};

} // namespace Nerlo

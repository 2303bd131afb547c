/*
 * Chooses the interface language and applies it to the running application. The choice goes in
 * order: the stored code if it is supported, else the first system UI language whose primary
 * subtag is supported, else "en". setLanguage stores a new choice, installs the matching string
 * bundle, reloads formatters, pushes the locale into every open window and bumps a version that
 * observers watch.
 */
#include "LocalizationController.h"

#include "app/records/DefaultsValues.h"
#include "app/records/SettingsStore.h"
#include "platform/LocalizedBundle.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace Nerlo {

namespace {

const QString appLanguageKey = QStringLiteral("appLanguage");

} // namespace

LocalizationController::LocalizationController(QSettings& defaults, std::function<void()> reloadFormatters,
                                               QObject* parent)
    : QObject(parent), m_defaults(defaults), m_reloadFormatters(std::move(reloadFormatters)) {}

LocalizationController& LocalizationController::shared() {
    // Made on the first call, over the settings store's defaults, with a formatter reload that
    // does nothing.
    static LocalizationController controller(SettingsStore::shared().defaults(), [] {});
    return controller;
}

QString LocalizationController::resolvedLanguageCode(const QSettings& defaults) {
    const QStringList& supported = LocalizedBundle::supportedLanguages();
    const QString stored = DefaultsValues::readString(defaults, appLanguageKey).value_or(QString());
    if (supported.contains(stored))
        return stored;
    for (const QString& tag : QLocale::system().uiLanguages()) {
        // Keeps the primary subtag in lower case: "pt-BR" gives "pt", "de_DE" gives "de".
        const QString language = tag.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (supported.contains(language))
            return language;
    }
    return QStringLiteral("en");
}

void LocalizationController::installBundle(const QSettings& defaults) {
    LocalizedBundle::install(resolvedLanguageCode(defaults));
}

void LocalizationController::setLanguage(const QString& code) {
    // "system" is written as a null QVariant rather than as its text, so the system languages
    // decide.
    DefaultsValues::write(m_defaults, appLanguageKey, code == QLatin1String("system") ? QVariant() : QVariant(code));
    // The resolved language is read back rather than taking the code, so an unsupported code
    // installs the system language or "en".
    const QString language = resolvedLanguageCode(m_defaults);
    LocalizedBundle::install(language);
    if (m_reloadFormatters)
        m_reloadFormatters();

    // Windows re-read their texts on LanguageChange (it reaches every child) and take the locale for the
    // controls that format by themselves; windows opened later start in the default locale.
    const QLocale locale(language);
    QLocale::setDefault(locale);
    // Only a QApplication has widgets; under a plain QCoreApplication the windows loop is skipped.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            window->setLocale(locale);
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(window, &change);
        }
    }

    // Bumped last, so observers of versionChanged find the new bundle and default locale already
    // in place.
    ++m_version;
    Q_EMIT versionChanged(m_version);
}

} // namespace Nerlo

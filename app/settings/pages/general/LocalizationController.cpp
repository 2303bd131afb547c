#include "LocalizationController.h"

#include "app/interface/formatting/FormatterCache.h"
#include "app/interface/formatting/Formatting.h"
#include "app/records/store/DefaultsValues.h"
#include "app/records/store/SettingsStore.h"
#include "platform/core/LocalizedBundle.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QWidget>

namespace Nerlo {

namespace {

const QString appLanguageKey = QStringLiteral("appLanguage");

} // namespace

LocalizationController::LocalizationController(QSettings& defaults,
                                               std::function<void(const QString& languageCode)> reloadFormatters,
                                               QObject* parent)
    : QObject(parent), m_defaults(defaults), m_reloadFormatters(std::move(reloadFormatters)) {}

LocalizationController& LocalizationController::shared() {
    static LocalizationController controller(SettingsStore::shared().defaults(),
                                             [](const QString& code) { FormatterCache::shared().reloadLocale(code); });
    return controller;
}

void LocalizationController::installBundle() {
    const QString language = appLanguageCode();
    LocalizedBundle::install(language);
    // Windows take the default locale when they are made, so from the start (as after a switch) a number
    // is written and read with the interface language's separator, not the system's.
    QLocale::setDefault(QLocale(language));
}

void LocalizationController::setLanguage(const QString& code) {
    DefaultsValues::write(m_defaults, appLanguageKey, code == QLatin1String("system") ? QVariant() : QVariant(code));
    const QString language = appLanguageCode(m_defaults);
    LocalizedBundle::install(language);
    if (m_reloadFormatters)
        m_reloadFormatters(language);

    // Windows re-read their texts on LanguageChange (it reaches every child) and take the locale for the
    // controls that format by themselves; windows opened later start in the default locale.
    const QLocale locale(language);
    QLocale::setDefault(locale);
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            window->setLocale(locale);
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(window, &change);
        }
    }

    ++m_version;
    Q_EMIT versionChanged(m_version);
}

} // namespace Nerlo

#include "moc_LocalizationController.cpp"

/*
 * Serves the process-wide string tables. A singleton built on first use loads the English table,
 * plus the table for the chosen or system language when that is not English. Every lookup tries
 * the current table, then English, then gives back the key itself. The current table is a shared
 * pointer behind a read-write lock: a lookup copies it under the read lock and translates outside
 * it, so a switch can replace the table while earlier lookups keep the old one alive. install()
 * also routes the application's "Nerlo" translations through the same lookup.
 */
#include "LocalizedBundle.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <algorithm>
#include <cstdlib>
#include <limits>

namespace Nerlo {

namespace {

constexpr auto translationContext = "Nerlo";

std::unique_ptr<QTranslator> loadTable(const QString& code) {
    auto translator = std::make_unique<QTranslator>();
    // A table that fails to load is still returned, empty; its lookups come back empty, so they
    // fall through to English or the key.
    if (!translator->load(QStringLiteral(":/i18n/nerlo_%1.qm").arg(code)))
        qWarning("No string table for language %s", qPrintable(code));
    return translator;
}

// Hands the application's lookups of the "Nerlo" context to the bundle, so they follow its language.
class BundleTranslator final : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override {
        // An empty answer lets QCoreApplication go on to its other translators, or to the source
        // text, for every other context.
        if (!context || qstrcmp(context, translationContext) != 0 || !sourceText)
            return {};
        const QString key = QString::fromUtf8(sourceText);
        return n < 0 ? LocalizedBundle::shared().localizedString(key)
                     : LocalizedBundle::shared().localizedString(key, n);
    }

    bool isEmpty() const override { return false; }
};

} // namespace

void LocalizedBundle::install(const QString& code) {
    // Owned by the application object; gone with it.
    static QPointer<BundleTranslator> translator;
    // The language switches even before an application exists; the translator is installed only
    // once one does, so a later call installs it then.
    shared().setLanguageOverride(code);
    if (!translator && QCoreApplication::instance()) {
        translator = new BundleTranslator(QCoreApplication::instance());
        QCoreApplication::installTranslator(translator);
    }
}

LocalizedBundle& LocalizedBundle::shared() {
    static LocalizedBundle bundle;
    return bundle;
}

const QStringList& LocalizedBundle::supportedLanguages() {
    static const QStringList codes{QStringLiteral("en"), QStringLiteral("tr"), QStringLiteral("de"),
                                   QStringLiteral("es"), QStringLiteral("fr"), QStringLiteral("ja")};
    return codes;
}

LocalizedBundle::LocalizedBundle() : m_english(loadTable(QStringLiteral("en"))) {
    const QString system = systemLanguage();
    if (system != QLatin1String("en"))
        m_current = loadTable(system);
}

QString LocalizedBundle::systemLanguage() {
    for (const QString& tag : QLocale::system().uiLanguages()) {
        // Only the language part of a tag counts: "de-AT" and "de_AT" both give "de", and "pt-BR"
        // gives "pt", which has no table, so the next tag is tried.
        const QString language = tag.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (supportedLanguages().contains(language))
            return language;
    }
    return QStringLiteral("en");
}

void LocalizedBundle::setLanguageOverride(const QString& code) {
    // An unknown code such as "pt" becomes empty, which clears the override, and the system
    // language is used.
    const QString chosen = supportedLanguages().contains(code) ? code : QString();
    const QString language = chosen.isEmpty() ? systemLanguage() : chosen;
    std::shared_ptr<QTranslator> table;
    // The table is loaded before the lock is taken, so lookups are not held up while it loads.
    if (language != QLatin1String("en"))
        table = loadTable(language);

    QWriteLocker locker(&m_lock);
    // The override and its table change together under the write lock, so no reader sees one
    // without the other.
    m_override = chosen;
    m_current = std::move(table);
}

QString LocalizedBundle::languageOverride() const {
    QReadLocker locker(&m_lock);
    return m_override;
}

QString LocalizedBundle::currentLanguage() const {
    {
        QReadLocker locker(&m_lock);
        if (!m_override.isEmpty())
            return m_override;
    }
    // Read outside the lock, as it depends only on the system locale.
    return systemLanguage();
}

QString LocalizedBundle::localizedString(const QString& key) const {
    return lookUp(key, -1);
}

QString LocalizedBundle::localizedString(const QString& key, qint64 count) const {
    // The six languages choose by the magnitude alone, and alike for every count beyond an int.
    constexpr qint64 largest = std::numeric_limits<int>::max();
    // The bound is symmetric, so the magnitude always fits an int: -3000000000 clamps to
    // -2147483647 and becomes 2147483647.
    return lookUp(key, int(std::abs(std::clamp(count, -largest, largest))));
}

// The tables' forms are chosen by QTranslator from the rule lrelease wrote into each language's table; -1
// asks for the first form.
QString LocalizedBundle::lookUp(const QString& key, int count) const {
    std::shared_ptr<QTranslator> current;
    {
        QReadLocker locker(&m_lock);
        // The copy keeps this table alive even if a switch replaces m_current during the
        // translation.
        current = m_current;
    }
    const QByteArray source = key.toUtf8();
    if (current) {
        const QString text = current->translate(translationContext, source.constData(), nullptr, count);
        if (!text.isEmpty())
            return text;
    }
    const QString english = m_english->translate(translationContext, source.constData(), nullptr, count);
    return english.isEmpty() ? key : english;
}

QString localizedString(const QString& key) {
    return LocalizedBundle::shared().localizedString(key);
}

QString localizedString(const QString& key, qint64 count) {
    return LocalizedBundle::shared().localizedString(key, count);
}

} // namespace Nerlo

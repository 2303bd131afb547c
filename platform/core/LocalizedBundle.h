#pragma once

#include <QReadWriteLock>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <memory>

namespace Nerlo {

// The string tables of the six languages, compiled from resources/translations at build time and looked
// up by their dotted keys. The in-app language, when the user chose one, wins over the system's; a key
// missing from the chosen table falls back to English, then to the key itself. Lookups are safe from any
// thread, and a language switch reaches the next lookup.
class LocalizedBundle {
public:
    // The process-wide bundle; it loads English on first use.
    static LocalizedBundle& shared();

    // Serves `code` from now on, and on the first call also answers the application's translations of the
    // "Nerlo" context (QCoreApplication::translate, tr()) from this bundle. Later calls only switch the
    // code: the application never holds two sets of tables.
    static void install(const QString& code);

    // "en", "tr", "de", "es", "fr", "ja": the only codes that ever select a table.
    static const QStringList& supportedLanguages();

    // Any code but the six known ones clears the override.
    void setLanguageOverride(const QString& code);
    QString languageOverride() const;

    // The override when set, else the first of the system's languages that has a table, else "en".
    QString currentLanguage() const;

    QString localizedString(const QString& key) const;
    // The text of `key` in the form the language takes for `count` things: a counted text keeps each of its
    // language's plural forms, and the table knows the language's rule for choosing one (in French 0 and 1
    // take the singular; Japanese and Turkish keep one form, as their nouns stay as they are after a number).
    // A negative count takes the form of its magnitude. A text without forms comes back as it is.
    QString localizedString(const QString& key, qint64 count) const;

private:
    QString lookUp(const QString& key, int count) const;

    LocalizedBundle();
    static QString systemLanguage();

    mutable QReadWriteLock m_lock;
    std::unique_ptr<QTranslator> m_english;
    std::shared_ptr<QTranslator> m_current;
    QString m_override;
};

// Shorthand for LocalizedBundle::shared().localizedString(key).
QString localizedString(const QString& key);
// Shorthand for LocalizedBundle::shared().localizedString(key, count).
QString localizedString(const QString& key, qint64 count);

} // namespace Nerlo

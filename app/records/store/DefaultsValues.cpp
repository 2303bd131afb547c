/*
 * Reads single values from a QSettings store only when the stored QVariant already has the
 * requested type, and writes values by setting a key or removing it. The standalone write() and
 * Writer::write() share the same set step. The standalone write(), and the outermost endBatch()
 * when something changed, then hand the whole store to JsonSettings::writeThrough, logging under
 * the persistence category. A Writer at depth zero behaves exactly like write(). Inside a batch it
 * only records that something changed.
 */
#include "DefaultsValues.h"

#include "platform/core/JsonSettings.h"
#include "platform/core/Logging.h"

#include <limits>

namespace Nerlo::DefaultsValues {

namespace {

QVariant stored(const QSettings& defaults, const QString& key, QMetaType::Type type) {
    const QVariant value = defaults.value(key);
    // A type mismatch becomes an invalid QVariant, which each reader turns into nullopt. For
    // example, a Bool stored under a string key reads as nothing.
    return value.typeId() == type ? value : QVariant();
}

} // namespace

std::optional<bool> readBool(const QSettings& defaults, const QString& key) {
    const QVariant value = stored(defaults, key, QMetaType::Bool);
    return value.isValid() ? std::optional(value.toBool()) : std::nullopt;
}

std::optional<int> readInt(const QSettings& defaults, const QString& key) {
    const QVariant value = defaults.value(key);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        break;
    default:
        return std::nullopt;
    }
    bool fits = false;
    const qlonglong number = value.toLongLong(&fits);
    // The ok flag and the int bounds together reject a value such as a LongLong of 3000000000.
    if (!fits || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return std::nullopt;
    // An unsigned value above the signed range comes back from toLongLong as a negative number.
    if (value.typeId() == QMetaType::ULongLong && value.toULongLong() > quint64(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(number);
}

std::optional<QString> readString(const QSettings& defaults, const QString& key) {
    const QVariant value = stored(defaults, key, QMetaType::QString);
    return value.isValid() ? std::optional(value.toString()) : std::nullopt;
}

std::optional<QDateTime> readDate(const QSettings& defaults, const QString& key) {
    const QVariant value = stored(defaults, key, QMetaType::QDateTime);
    // A stored QDateTime that is itself invalid also reads as nothing.
    if (!value.isValid() || !value.toDateTime().isValid())
        return std::nullopt;
    return value.toDateTime().toUTC();
}

namespace {

void set(QSettings& defaults, const QString& key, const QVariant& value) {
    if (value.isValid())
        defaults.setValue(key, value);
    else
        defaults.remove(key);
}

} // namespace

void write(QSettings& defaults, const QString& key, const QVariant& value) {
    set(defaults, key, value);
    JsonSettings::writeThrough(defaults, Logger::persistence());
}

void Writer::write(const QString& key, const QVariant& value) {
    if (m_depth == 0) {
        DefaultsValues::write(m_defaults, key, value);
        return;
    }
    set(m_defaults, key, value);
    m_changed = true;
}

void Writer::endBatch() {
    Q_ASSERT(m_depth > 0);
    // Only the outermost end with a pending change writes. m_changed is cleared first, so the next
    // batch starts fresh.
    if (--m_depth > 0 || !m_changed)
        return;
    m_changed = false;
    JsonSettings::writeThrough(m_defaults, Logger::persistence());
}

} // namespace Nerlo::DefaultsValues

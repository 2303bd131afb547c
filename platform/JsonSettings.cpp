/*
 * Registers a QSettings format that stores the settings map as one JSON object and reads each
 * value back with its type. writeJson encodes each entry through encode(), and readJson parses the
 * file and decodes each member through decode(), dropping the ones it cannot read. The two must
 * agree on the tagged one-key objects used for doubles and dates.
 */
#include "JsonSettings.h"

#include "IsoDate.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <cmath>

namespace Nerlo::JsonSettings {

namespace {

// JSON tells booleans, strings and integers apart but not a whole Double from an Int, nor a date from
// a string, so those two are written as one-key objects that name their type.
constexpr auto doubleTag = "double";
// Only an object with exactly one key, named by one of these two tags, reads back as a tagged
// value; any other object is dropped on read.
constexpr auto dateTag = "date";
// Settings files are small; a larger one is not ours and is not read.
constexpr qint64 maxFileSize = 4 * 1024 * 1024;

QJsonValue encode(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Every integer type is written as a plain JSON number and read back as int, or as qint64
        // when it is outside the int range.
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (std::isfinite(number))
            return QJsonObject{{QLatin1String(doubleTag), number}};
        // JSON has no NaN or infinity, so a non-finite value is written as one of three texts that
        // decode() maps back.
        const char* text = std::isnan(number) ? "nan" : (number > 0 ? "inf" : "-inf");
        return QJsonObject{{QLatin1String(doubleTag), QLatin1String(text)}};
    }
    case QMetaType::QDateTime:
        return QJsonObject{{QLatin1String(dateTag), IsoDate::toText(value.toDateTime())}};
    case QMetaType::QStringList:
        return QJsonValue::fromVariant(value);
    default:
        // Any other type falls back to its text, so it reads back as a String.
        return value.toString();
    }
}

QVariant decode(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double number = value.toDouble();
        const auto whole = static_cast<qint64>(number);
        // A whole number becomes an integer: 42 reads as int, 5000000000 as qint64, and 2.5 stays
        // a double. This is why even finite doubles are tagged on write.
        if (static_cast<double>(whole) == number) {
            if (whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())
                return static_cast<int>(whole);
            return whole;
        }
        return number;
    }
    case QJsonValue::Array: {
        QStringList list;
        for (const QJsonValue& item : value.toArray()) {
            // One element that is not a string makes the whole list invalid, so its key is
            // skipped.
            if (!item.isString())
                return {};
            list.append(item.toString());
        }
        return list;
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        if (object.size() != 1)
            return {};
        if (object.contains(QLatin1String(doubleTag))) {
            const QJsonValue number = object.value(QLatin1String(doubleTag));
            if (number.isDouble())
                return number.toDouble();
            const QString text = number.toString();
            if (text == QLatin1String("nan"))
                return std::nan("");
            if (text == QLatin1String("inf"))
                return HUGE_VAL;
            if (text == QLatin1String("-inf"))
                return -HUGE_VAL;
            return {};
        }
        if (object.contains(QLatin1String(dateTag))) {
            const auto date = IsoDate::fromText(object.value(QLatin1String(dateTag)).toString());
            return date ? QVariant(*date) : QVariant();
        }
        return {};
    }
    default:
        return {};
    }
}

bool readJson(QIODevice& device, QSettings::SettingsMap& map) {
    // Reading one byte past the cap is how an oversized file is told apart from one exactly at the
    // cap.
    const QByteArray data = device.read(maxFileSize + 1);
    if (data.size() > maxFileSize) {
        qWarning("Settings file is larger than %lld bytes; not read", maxFileSize);
        return false;
    }
    // An empty or blank file is a store with no keys yet, not an error.
    if (data.trimmed().isEmpty())
        return true;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    // Returning false makes QSettings report a format error for the file.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qWarning("Settings file is not a JSON object: %s", qPrintable(error.errorString()));
        return false;
    }
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QVariant value = decode(it.value());
        // A value we cannot read is skipped, so its key reads as its default rather than as garbage.
        if (value.isValid())
            map.insert(it.key(), value);
    }
    return true;
}

bool writeJson(QIODevice& device, const QSettings::SettingsMap& map) {
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it)
        object.insert(it.key(), encode(it.value()));
    const QByteArray data = QJsonDocument(object).toJson(QJsonDocument::Indented);
    // This succeeds only when every byte was written.
    return device.write(data) == data.size();
}

} // namespace

QSettings::Format format() {
    // A function-local static, so registration happens once, even when first reached from several
    // threads.
    static const QSettings::Format registered = QSettings::registerFormat(QStringLiteral("json"), readJson, writeJson);
    return registered;
}

std::unique_ptr<QSettings> openUserDefaults() {
    return std::make_unique<QSettings>(format(), QSettings::UserScope, QStringLiteral("studio.quendrel"),
                                       QStringLiteral("Nerlo"));
}

std::unique_ptr<QSettings> openFile(const QString& path) {
    return std::make_unique<QSettings>(path, format());
}

} // namespace Nerlo::JsonSettings

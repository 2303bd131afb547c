#include "JsonSettings.h"

#include "Clock.h"
#include "IsoDate.h"
#include "JsonFields.h"
#include "Logging.h"
#include "OwnerOnly.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <cmath>
#include <limits>

namespace Nerlo::JsonSettings {

namespace {

// JSON tells booleans, strings and integers apart but not a whole Double from an Int, nor a date from
// a string, so those two are written as one-key objects that name their type.
constexpr auto doubleTag = "double";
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
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (std::isfinite(number))
            return QJsonObject{{QLatin1String(doubleTag), number}};
        const char* text = std::isnan(number) ? "nan" : (number > 0 ? "inf" : "-inf");
        return QJsonObject{{QLatin1String(doubleTag), QLatin1String(text)}};
    }
    case QMetaType::QDateTime:
        return QJsonObject{{QLatin1String(dateTag), IsoDate::toText(value.toDateTime())}};
    case QMetaType::QStringList:
        return QJsonValue::fromVariant(value);
    default:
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
        // Integers the parser kept exact come back as qint64, whatever their size.
        const QVariant number = value.toVariant();
        if (number.typeId() == QMetaType::LongLong) {
            const qint64 whole = number.toLongLong();
            if (whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())
                return static_cast<int>(whole);
            return whole;
        }
        // An untagged number with a fraction or an exponent (written by hand): whole and within qint64 it
        // is an integer; anything else is a Double, which no integer reader takes.
        const double real = value.toDouble();
        constexpr double limit = 9223372036854775808.0; // 2^63
        if (std::isfinite(real) && real >= -limit && real < limit && std::trunc(real) == real) {
            const auto whole = static_cast<qint64>(real);
            if (whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())
                return static_cast<int>(whole);
            return whole;
        }
        return real;
    }
    case QJsonValue::Array: {
        QStringList list;
        for (const QJsonValue& item : value.toArray()) {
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

// Moves a file that cannot be read to a name beside it, so that the next write does not replace what
// the user had. False when it could not be moved.
bool moveAside(QIODevice& device, const char* reason) {
    auto* file = qobject_cast<QFile*>(&device);
    if (!file)
        return false;
    const QString path = file->fileName();
    const QString stem = path + QStringLiteral(".unreadable-") +
                         SystemClock::shared().now().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString aside = stem;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = stem + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(path, aside)) {
        qCCritical(Logger::persistence, "Settings file %s cannot be read (%s) nor moved aside; it is left alone",
                   qUtf8Printable(path), reason);
        return false;
    }
    qCCritical(Logger::persistence, "Settings file %s cannot be read (%s); moved it to %s and reading the defaults",
               qUtf8Printable(path), reason, qUtf8Printable(aside));
    return true;
}

bool readJson(QIODevice& device, QSettings::SettingsMap& map) {
    const QByteArray data = device.read(maxFileSize + 1);
    if (data.size() > maxFileSize)
        return moveAside(device, "larger than 4 MiB");
    if (data.trimmed().isEmpty())
        return true;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError)
        return moveAside(device, qPrintable(error.errorString()));
    if (!document.isObject())
        return moveAside(device, "not a JSON object");
    const QJsonObject object = document.object();
    for (const auto& [key, json] : JsonFields::memberTexts(data)) {
        const QVariant value = decode(object.value(key));
        // A value we cannot type reads as absent to the typed readers, and goes back into the file as it was.
        map.insert(key, value.isValid() ? value : QVariant::fromValue(UnreadableValue{json}));
    }
    return true;
}

// A JSON text of a key or a value, with every byte-order mark written as an escape: Qt's UTF-8 decoding drops
// one that starts a text, and its parser decodes each string on its own, so a key or a text starting with
// U+FEFF would come back without it, and a key's value under another key.
QByteArray withMarksEscaped(QByteArray json) {
    return json.replace("\xEF\xBB\xBF", "\\ufeff");
}

bool writeJson(QIODevice& device, const QSettings::SettingsMap& map) {
    // QSaveFile gives a file it creates the umask's permissions, and one it replaces that file's own, which an
    // earlier build may have left readable by others: set them every time, before anything is written.
    if (auto* file = qobject_cast<QFileDevice*>(&device))
        file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Written member by member so that kept values go back byte for byte.
    QByteArray data = "{";
    for (auto it = map.begin(); it != map.end(); ++it) {
        data += it == map.begin() ? "\n    " : ",\n    ";
        const QByteArray member = QJsonDocument(QJsonArray{it.key()}).toJson(QJsonDocument::Compact);
        data += withMarksEscaped(member.mid(1, member.size() - 2));
        data += ": ";
        if (it.value().typeId() == qMetaTypeId<UnreadableValue>()) {
            data += it.value().value<UnreadableValue>().json;
        } else {
            const QByteArray value = QJsonDocument(QJsonArray{encode(it.value())}).toJson(QJsonDocument::Compact);
            data += withMarksEscaped(value.mid(1, value.size() - 2));
        }
    }
    data += map.isEmpty() ? "}\n" : "\n}\n";
    return device.write(data) == data.size();
}

} // namespace

QSettings::Format format() {
    static const QSettings::Format registered = QSettings::registerFormat(QStringLiteral("json"), readJson, writeJson);
    return registered;
}

namespace {

// A file an earlier build wrote readable by others is the user's alone from the first read on, not only
// from the next change.
std::unique_ptr<QSettings> restricted(std::unique_ptr<QSettings> settings) {
    OwnerOnly::restrict(settings->fileName(), Logger::persistence());
    return settings;
}

} // namespace

std::unique_ptr<QSettings> openUserDefaults() {
    return restricted(std::make_unique<QSettings>(format(), QSettings::UserScope, QStringLiteral("studio.quendrel"),
                                                  QStringLiteral("Nerlo")));
}

std::unique_ptr<QSettings> openFile(const QString& path) {
    return restricted(std::make_unique<QSettings>(path, format()));
}

bool writeThrough(QSettings& settings, const QLoggingCategory& category) {
    settings.sync();
    // A format error is about what was read from the file, not about this write.
    if (settings.status() != QSettings::AccessError)
        return true;
    qCWarning(category, "User defaults could not be written to %s", qUtf8Printable(settings.fileName()));
    return false;
}

} // namespace Nerlo::JsonSettings

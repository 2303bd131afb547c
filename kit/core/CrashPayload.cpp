/*
 * Turns a crash payload into JSON through a writer that works in one fixed buffer, and reads such
 * JSON back with strict type checks. encode() copies every text field to UTF-8 in local storage,
 * builds a plain CrashRecord of pointers and counts into that storage, sizes a buffer for the
 * worst case and lets writeCrashRecord emit the keys in a fixed order. The writer places commas
 * from a per-depth "no element yet" flag, so every value needs element() or key() before it.
 * decode() parses with QJsonDocument and throws Nerlo::DecodingFailure on the first missing or
 * mistyped field; keys it does not know are ignored.
 */
#include "CrashPayload.h"

#include "CrashRecord.h"
#include "platform/core/Failure.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace QuendrelKit {

// --- the writer --------------------------------------------------------------------------------------

void CrashJsonWriter::raw(const char* text, std::size_t length) {
    // Comparing against the room left, not m_size + length, keeps the sum from wrapping. The flag
    // sticks: once a piece does not fit, it and every later piece are dropped whole. Example:
    // capacity 10, size 8, length 3 gives 3 > 2, so nothing is copied.
    if (m_overflowed || length > m_capacity - m_size) {
        m_overflowed = true;
        return;
    }
    std::memcpy(m_buffer + m_size, text, length);
    m_size += length;
}

void CrashJsonWriter::raw(const char* text) {
    raw(text, std::strlen(text));
}

void CrashJsonWriter::string(const char* text, std::size_t length) {
    static const char hex[] = "0123456789abcdef";
    raw("\"", 1);
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            const char escaped[2] = {'\\', static_cast<char>(c)};
            raw(escaped, 2);
        } else if (c < 0x20) {
            const char escaped[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xf]};
            raw(escaped, 6);
        } else {
            raw(reinterpret_cast<const char*>(&c), 1);
        }
    }
    raw("\"", 1);
}

void CrashJsonWriter::unsignedNumber(std::uint64_t value) {
    // 24 chars hold the 20 digits of the largest 64-bit value, so to_chars always succeeds and
    // result.ptr marks the end.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    raw(digits, static_cast<std::size_t>(result.ptr - digits));
}

void CrashJsonWriter::signedNumber(std::int64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    raw(digits, static_cast<std::size_t>(result.ptr - digits));
}

void CrashJsonWriter::number(double value) {
    // JSON has no NaN or infinity, so those are written as 0; finite values get to_chars' shortest
    // form that reads back as the same double.
    if (!std::isfinite(value)) {
        raw("0", 1);
        return;
    }
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    raw(digits, static_cast<std::size_t>(result.ptr - digits));
}

// Writes the separator before every element but the first at the current depth, then marks that
// depth as no longer empty. At depth 0 nothing is written. Example: in an array of two strings,
// the first call only clears the flag and the second writes ",".
void CrashJsonWriter::element() {
    if (m_depth > 0 && !m_first[m_depth - 1])
        raw(",", 1);
    if (m_depth > 0)
        m_first[m_depth - 1] = false;
}

void CrashJsonWriter::key(const char* name) {
    element();
    string(name, std::strlen(name));
    raw(":", 1);
}

// The bracket itself is not an element of the enclosing level: callers call element() or key()
// first. The new level starts with its flag set so its first member gets no comma.
void CrashJsonWriter::open(char bracket) {
    raw(&bracket, 1);
    if (m_depth < maxDepth)
        m_first[m_depth] = true;
    ++m_depth;
}

void CrashJsonWriter::close(char bracket) {
    raw(&bracket, 1);
    if (m_depth > 0)
        --m_depth;
}

void CrashJsonWriter::beginObject() {
    open('{');
}
void CrashJsonWriter::endObject() {
    close('}');
}
void CrashJsonWriter::beginArray() {
    open('[');
}
void CrashJsonWriter::endArray() {
    close(']');
}

// --- the record ----------------------------------------------------------------------------------------

namespace {

// An absent field leaves no key at all, so the reader sees it as absent rather than empty.
void text(CrashJsonWriter& out, const char* name, const CrashText& value) {
    if (!value.present())
        return;
    out.key(name);
    out.string(value.data, value.size);
}

} // namespace

// kind, frames and occurredAt are always written, frames as [] when there are none; each other
// group appears only when its flag or text is present, which lets decode() tell an absent list
// from an empty one.
void writeCrashRecord(CrashJsonWriter& out, const CrashRecord& record) {
    out.beginObject();
    text(out, "slug", record.slug);
    text(out, "version", record.version);
    text(out, "build", record.build);
    text(out, "osVersion", record.osVersion);
    text(out, "installId", record.installId);
    out.key("kind");
    // The quoted literal goes out through raw() because the fixed text needs no escaping.
    out.raw(record.isSignal ? "\"signal\"" : "\"exception\"");
    if (record.hasSignal) {
        out.key("signal");
        out.signedNumber(record.signal);
    }
    text(out, "exception", record.exception);
    out.key("frames");
    out.beginArray();
    for (std::size_t i = 0; i < record.frameCount; ++i) {
        out.element();
        out.string(record.frames[i].data, record.frames[i].size);
    }
    out.endArray();
    out.key("occurredAt");
    out.signedNumber(record.occurredAt);
    if (record.hasReturnAddresses) {
        out.key("returnAddresses");
        out.beginArray();
        for (std::size_t i = 0; i < record.returnAddressCount; ++i) {
            out.element();
            out.unsignedNumber(record.returnAddresses[i]);
        }
        out.endArray();
    }
    if (record.hasBinaryImages) {
        out.key("binaryImages");
        out.beginArray();
        for (std::size_t i = 0; i < record.binaryImageCount; ++i) {
            const CrashImageRecord& image = record.binaryImages[i];
            out.element();
            out.beginObject();
            text(out, "name", image.name);
            text(out, "uuid", image.uuid);
            out.key("loadAddress");
            out.unsignedNumber(image.loadAddress);
            text(out, "arch", image.arch);
            out.endObject();
        }
        out.endArray();
    }
    text(out, "buildUuid", record.buildUuid);
    text(out, "threadName", record.threadName);
    text(out, "queueLabel", record.queueLabel);
    if (record.hasAppUptimeMs) {
        out.key("appUptimeMs");
        out.signedNumber(record.appUptimeMs);
    }
    text(out, "deviceModel", record.deviceModel);
    text(out, "osBuild", record.osBuild);
    if (record.hasUsedMemoryMB) {
        out.key("usedMemoryMB");
        out.number(record.usedMemoryMB);
    }
    if (record.hasFreeMemoryMB) {
        out.key("freeMemoryMB");
        out.number(record.freeMemoryMB);
    }
    text(out, "thermalState", record.thermalState);
    text(out, "locale", record.locale);
    out.endObject();
}

// --- the value type ------------------------------------------------------------------------------------

QString CrashPayload::kindText(Kind kind) {
    return kind == Kind::signal ? QStringLiteral("signal") : QStringLiteral("exception");
}

QByteArray CrashPayload::encode() const {
    // The record points into these; they stay put while it is written.
    std::vector<QByteArray> storage;
    // 16 covers the 13 top-level texts; each frame adds one and each image at most three (name,
    // uuid, arch). With no reallocation, the elements never move, so the pointers handed out by
    // keep stay valid.
    storage.reserve(static_cast<std::size_t>(16 + frames.size() + 3 * (binaryImages ? binaryImages->size() : 0)));
    const auto keep = [&storage](const QString& value) {
        storage.push_back(value.toUtf8());
        return CrashText{storage.back().constData(), static_cast<std::size_t>(storage.back().size())};
    };
    const auto keepOptional = [&keep](const std::optional<QString>& value) {
        // An absent value becomes a default CrashText instead of an entry in storage.
        return value ? keep(*value) : CrashText{};
    };

    CrashRecord record;
    record.slug = keep(slug);
    record.version = keep(version);
    record.build = keep(build);
    record.osVersion = keep(osVersion);
    record.installId = keep(installId);
    record.isSignal = kind == Kind::signal;
    record.hasSignal = signal.has_value();
    // The 0 is never written: writeCrashRecord reads signal only when hasSignal is set.
    record.signal = signal.value_or(0);
    record.exception = keepOptional(exception);
    // frameTexts, addresses and images, like storage, must live until writeCrashRecord returns,
    // since the record holds only their data pointers.
    std::vector<CrashText> frameTexts;
    for (const QString& frame : frames)
        frameTexts.push_back(keep(frame));
    record.frames = frameTexts.data();
    record.frameCount = frameTexts.size();
    record.occurredAt = occurredAt;
    std::vector<std::uint64_t> addresses;
    if (returnAddresses) {
        addresses.assign(returnAddresses->begin(), returnAddresses->end());
        record.hasReturnAddresses = true;
        record.returnAddresses = addresses.data();
        record.returnAddressCount = addresses.size();
    }
    std::vector<CrashImageRecord> images;
    if (binaryImages) {
        for (const BinaryImage& image : *binaryImages)
            images.push_back({keep(image.name), keep(image.uuid), image.loadAddress, keepOptional(image.arch)});
        record.hasBinaryImages = true;
        record.binaryImages = images.data();
        record.binaryImageCount = images.size();
    }
    record.buildUuid = keepOptional(buildUuid);
    record.threadName = keepOptional(threadName);
    record.queueLabel = keepOptional(queueLabel);
    record.hasAppUptimeMs = appUptimeMs.has_value();
    record.appUptimeMs = appUptimeMs.value_or(0);
    record.deviceModel = keepOptional(deviceModel);
    record.osBuild = keepOptional(osBuild);
    record.hasUsedMemoryMB = usedMemoryMB.has_value();
    record.usedMemoryMB = usedMemoryMB.value_or(0);
    record.hasFreeMemoryMB = freeMemoryMB.has_value();
    record.freeMemoryMB = freeMemoryMB.value_or(0);
    record.thermalState = keepOptional(thermalState);
    record.locale = keepOptional(locale);

    std::size_t capacity = 4096;
    for (const QByteArray& piece : storage)
        capacity += static_cast<std::size_t>(piece.size()) * 6 + 8;
    capacity += addresses.size() * 24 + images.size() * 96;
    QByteArray bytes(static_cast<qsizetype>(capacity), Qt::Uninitialized);
    CrashJsonWriter out(bytes.data(), capacity);
    writeCrashRecord(out, record);
    // The buffer was sized for the worst case; only the bytes the writer produced are kept.
    bytes.truncate(static_cast<qsizetype>(out.size()));
    return bytes;
}

namespace {

// Never returns, so the checks after each call can assume the value was accepted.
[[noreturn]] void reject(const QString& why) {
    throw Nerlo::DecodingFailure(QStringLiteral("crash report: ") + why);
}

QString requiredString(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    if (!value.isString())
        reject(key + QStringLiteral(" is not a string"));
    return value.toString();
}

// A key that is present with the wrong type, null included, is rejected rather than read as
// absent.
std::optional<QString> optionalString(const QJsonObject& object, const QString& key) {
    if (!object.contains(key))
        return std::nullopt;
    return requiredString(object, key);
}

qint64 requiredInteger(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        reject(key + QStringLiteral(" is not an integer"));
    // Qt gives the number only when it is whole and a 64-bit integer holds it, and the default otherwise:
    // converting a double beyond those integers by hand would be undefined.
    const qint64 integer = value.toInteger(0);
    // toInteger(0) also gives 0 for a real zero, so a second call with another default tells them
    // apart. Example: 2.5 gives 0 then 1 and is rejected; 0 gives 0 both times and is kept.
    if (integer == 0 && value.toInteger(1) != 0)
        reject(key + QStringLiteral(" is not a 64-bit integer"));
    return integer;
}

std::optional<qint64> optionalInteger(const QJsonObject& object, const QString& key) {
    if (!object.contains(key))
        return std::nullopt;
    return requiredInteger(object, key);
}

std::optional<double> optionalDouble(const QJsonObject& object, const QString& key) {
    if (!object.contains(key))
        return std::nullopt;
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        reject(key + QStringLiteral(" is not a number"));
    return value.toDouble();
}

quint64 unsignedOf(const QJsonValue& value, const QString& key) {
    if (!value.isDouble())
        reject(key + QStringLiteral(" is not a number"));
    const double number = value.toDouble();
    // 2^64 itself is let through because the largest unsigned values, such as
    // 18446744073709551615, parse to that double. Fractions, negatives and anything larger are
    // rejected.
    if (number < 0 || number != std::floor(number) || number > 18446744073709551616.0)
        reject(key + QStringLiteral(" is not an unsigned 64-bit integer"));
    // The -1 default marks a whole number above the signed range, which then falls through to the
    // double path below.
    const qint64 exact = value.toInteger(-1);
    if (exact >= 0)
        return static_cast<quint64>(exact);
    // Beyond 2^63 the reader has only a double: the largest values round up to 2^64.
    return number >= 18446744073709551615.0 ? std::numeric_limits<quint64>::max() : static_cast<quint64>(number);
}

} // namespace

// Required are slug, version, build, osVersion, installId, kind, frames and occurredAt; every
// other field stays absent when its key is missing.
CrashPayload CrashPayload::decode(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        reject(QStringLiteral("not a JSON object"));
    const QJsonObject object = document.object();
    CrashPayload payload;
    payload.slug = requiredString(object, QStringLiteral("slug"));
    payload.version = requiredString(object, QStringLiteral("version"));
    payload.build = requiredString(object, QStringLiteral("build"));
    payload.osVersion = requiredString(object, QStringLiteral("osVersion"));
    payload.installId = requiredString(object, QStringLiteral("installId"));
    const QString kind = requiredString(object, QStringLiteral("kind"));
    if (kind == QLatin1String("signal"))
        payload.kind = Kind::signal;
    else if (kind == QLatin1String("exception"))
        payload.kind = Kind::exception;
    else
        reject(QStringLiteral("unknown kind"));
    if (const auto signal = optionalInteger(object, QStringLiteral("signal"))) {
        // The number must fit qint32 before the cast. Example: 2147483648 is rejected.
        if (*signal < std::numeric_limits<qint32>::min() || *signal > std::numeric_limits<qint32>::max())
            reject(QStringLiteral("signal is out of range"));
        payload.signal = static_cast<qint32>(*signal);
    }
    payload.exception = optionalString(object, QStringLiteral("exception"));
    const QJsonValue frames = object.value(QStringLiteral("frames"));
    if (!frames.isArray())
        reject(QStringLiteral("frames is not an array"));
    for (const QJsonValue& frame : frames.toArray()) {
        if (!frame.isString())
            reject(QStringLiteral("a frame is not a string"));
        payload.frames.append(frame.toString());
    }
    payload.occurredAt = requiredInteger(object, QStringLiteral("occurredAt"));
    // An absent key leaves returnAddresses unset, unlike [] which gives an empty list; every
    // element must pass the unsigned check.
    if (object.contains(QStringLiteral("returnAddresses"))) {
        const QJsonValue addresses = object.value(QStringLiteral("returnAddresses"));
        if (!addresses.isArray())
            reject(QStringLiteral("returnAddresses is not an array"));
        QList<quint64> list;
        for (const QJsonValue& address : addresses.toArray())
            list.append(unsignedOf(address, QStringLiteral("returnAddresses")));
        payload.returnAddresses = list;
    }
    if (object.contains(QStringLiteral("binaryImages"))) {
        const QJsonValue images = object.value(QStringLiteral("binaryImages"));
        if (!images.isArray())
            reject(QStringLiteral("binaryImages is not an array"));
        QList<BinaryImage> list;
        for (const QJsonValue& item : images.toArray()) {
            if (!item.isObject())
                reject(QStringLiteral("a binary image is not an object"));
            const QJsonObject image = item.toObject();
            // Each image needs name, uuid and loadAddress, and a missing loadAddress fails the
            // number check in unsignedOf; arch may be left out.
            list.append({requiredString(image, QStringLiteral("name")), requiredString(image, QStringLiteral("uuid")),
                         unsignedOf(image.value(QStringLiteral("loadAddress")), QStringLiteral("loadAddress")),
                         optionalString(image, QStringLiteral("arch"))});
        }
        payload.binaryImages = list;
    }
    payload.buildUuid = optionalString(object, QStringLiteral("buildUuid"));
    payload.threadName = optionalString(object, QStringLiteral("threadName"));
    payload.queueLabel = optionalString(object, QStringLiteral("queueLabel"));
    // Goes through requiredInteger when present, so a fractional or out-of-range uptime is
    // rejected, not rounded.
    payload.appUptimeMs = optionalInteger(object, QStringLiteral("appUptimeMs"));
    payload.deviceModel = optionalString(object, QStringLiteral("deviceModel"));
    payload.osBuild = optionalString(object, QStringLiteral("osBuild"));
    payload.usedMemoryMB = optionalDouble(object, QStringLiteral("usedMemoryMB"));
    payload.freeMemoryMB = optionalDouble(object, QStringLiteral("freeMemoryMB"));
    payload.thermalState = optionalString(object, QStringLiteral("thermalState"));
    payload.locale = optionalString(object, QStringLiteral("locale"));
    return payload;
}

} // namespace QuendrelKit

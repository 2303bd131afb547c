#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace QuendrelKit {

// One loaded image of the crashed process.
struct BinaryImage {
    QString name;            // the file name of the image's path
    QString uuid;            // its build identifier as an upper-case UUID, or empty when it has none
    quint64 loadAddress = 0; // where its ELF header sits in memory
    std::optional<QString> arch;

    bool operator==(const BinaryImage&) const = default;
};

// One crash report, as written into the crash queue and posted to the server. Absent optionals are left
// out of the JSON object; nothing is ever written as null.
struct CrashPayload {
    enum class Kind { exception, signal };

    QString slug;
    QString version;
    QString build;
    QString osVersion;
    QString installId;
    Kind kind = Kind::signal;
    std::optional<qint32> signal;
    std::optional<QString> exception;
    QList<QString> frames;
    qint64 occurredAt = 0;
    std::optional<QList<quint64>> returnAddresses;
    std::optional<QList<BinaryImage>> binaryImages;
    std::optional<QString> buildUuid;
    std::optional<QString> threadName;
    std::optional<QString> queueLabel;
    std::optional<qint64> appUptimeMs;
    std::optional<QString> deviceModel;
    std::optional<QString> osBuild;
    std::optional<double> usedMemoryMB;
    std::optional<double> freeMemoryMB;
    std::optional<QString> thermalState;
    std::optional<QString> locale;

    static QString kindText(Kind kind);

    // Compact JSON, keys in the order above. Integers are written exactly (an address is never
    // rounded through a double).
    QByteArray encode() const;
    // Throws Nerlo::DecodingFailure when a field that is always written is missing or any field has the
    // wrong type. Addresses above 2^63 are read through a double.
    static CrashPayload decode(const QByteArray& json);

    bool operator==(const CrashPayload&) const = default;
};

// A bounded JSON writer over a caller's buffer that never allocates, so a signal handler can use it.
// Once the buffer is full every further write is dropped and `overflowed()` says so.
class CrashJsonWriter {
public:
    CrashJsonWriter(char* buffer, std::size_t capacity) : m_buffer(buffer), m_capacity(capacity) {}

    void raw(const char* text, std::size_t length);
    void raw(const char* text);
    // A quoted string, escaped as JSON requires; the bytes are taken as UTF-8.
    void string(const char* text, std::size_t length);
    void unsignedNumber(std::uint64_t value);
    void signedNumber(std::int64_t value);
    // Shortest text that reads back to the same double (finite values only; others write 0).
    void number(double value);
    // `"name":`, after a comma unless it is the object's first member.
    void key(const char* name);
    // The comma before an array's element unless it is the first one.
    void element();
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();

    std::size_t size() const { return m_size; }
    bool overflowed() const { return m_overflowed; }

private:
    void open(char bracket);
    void close(char bracket);

    static constexpr int maxDepth = 8;
    char* m_buffer;
    std::size_t m_capacity;
    std::size_t m_size = 0;
    bool m_overflowed = false;
    int m_depth = 0;
    bool m_first[maxDepth] = {};
};

} // namespace QuendrelKit

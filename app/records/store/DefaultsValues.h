#pragma once

#include <QDateTime>
#include <QSettings>
#include <optional>

namespace Nerlo {

// Typed reads and durable writes of single user-defaults values. A read answers nothing when the key is
// missing or holds another type than asked for (an edited or foreign file), so each caller applies its
// own default; nothing is converted between types.
namespace DefaultsValues {

std::optional<bool> readBool(const QSettings& defaults, const QString& key);
// Any stored integer that fits an int; a Bool or a Double is not an integer.
std::optional<int> readInt(const QSettings& defaults, const QString& key);
std::optional<QString> readString(const QSettings& defaults, const QString& key);
// In UTC.
std::optional<QDateTime> readDate(const QSettings& defaults, const QString& key);

// Stores the value, or removes the key for an invalid QVariant, and writes the file at once so that a
// crash right after a change does not lose it. A file that cannot be written is logged; the value stays
// in effect for this run.
void write(QSettings& defaults, const QString& key, const QVariant& value);

// The writes of one user-defaults file, which a batch gathers into one durable write. Each durable write
// takes a lock file and two flushes to the disk, so changes made together are worth one write, not one each.
class Writer {
public:
    // The user defaults are not owned and must outlive the writer.
    explicit Writer(QSettings& defaults) : m_defaults(defaults) {}
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // As write() above, but inside a batch the file waits for the batch's end; readers see the value at once.
    void write(const QString& key, const QVariant& value);

    // Batches nest; the outermost end writes the file once, and only when something changed.
    void beginBatch() { ++m_depth; }
    void endBatch();

private:
    QSettings& m_defaults;
    int m_depth = 0;
    bool m_changed = false;
};

} // namespace DefaultsValues

} // namespace Nerlo

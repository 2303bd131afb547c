#pragma once

#include <QLoggingCategory>
#include <QSettings>
#include <memory>

namespace Nerlo {

// QSettings in a JSON file that keeps each value's type: Bool, Int, Double, Date (QDateTime) and String
// read back as what was written. The file is "studio.quendrel/Nerlo.json" under the XDG config folder.
//
// The file is the user's: a value this format cannot type is kept as it stands, and a file that does not
// parse is moved aside whole (to "<file>.unreadable-<UTC time>", logged once) rather than overwritten by
// the next write; reading then goes on from the defaults. It holds usage dates and reminder state, so the
// file is readable and writable by the user alone (0600): created so, and restricted when an earlier build
// left it readable by others.
namespace JsonSettings {

// A stored value this format cannot type (a tag it does not know, a date it cannot read): its JSON text,
// written back unchanged whenever the file is rewritten. Typed readers see it as a value of another type.
struct UnreadableValue {
    QByteArray json;
    friend bool operator==(const UnreadableValue&, const UnreadableValue&) = default;
};

// The registered format; registered once, on first use.
QSettings::Format format();

// The user defaults of the running application.
std::unique_ptr<QSettings> openUserDefaults();

// The same format over a given file (tests, and tools that read another profile's file).
std::unique_ptr<QSettings> openFile(const QString& path);

// Writes the settings' changes to their file at once, so that a crash right after a change does not lose
// it. A file that cannot be written is logged in the given category and answers false; the values stay in
// effect for this run.
bool writeThrough(QSettings& settings, const QLoggingCategory& category);

} // namespace JsonSettings

} // namespace Nerlo

Q_DECLARE_METATYPE(Nerlo::JsonSettings::UnreadableValue)

#pragma once

#include <QSettings>
#include <memory>

namespace Nerlo {

// QSettings in a JSON file that keeps each value's type: Bool, Int, Double, Date (QDateTime) and String
// read back as what was written. The file is "studio.quendrel/Nerlo.json" under the XDG config folder.
namespace JsonSettings {

// The registered format; registered once, on first use.
QSettings::Format format();

// The user defaults of the running application.
std::unique_ptr<QSettings> openUserDefaults();

// The same format over a given file (tests, and tools that read another profile's file).
std::unique_ptr<QSettings> openFile(const QString& path);

} // namespace JsonSettings

} // namespace Nerlo

#pragma once

#include <QSettings>
#include <functional>

namespace QuendrelKit {

// Whether assistive technology may read Nerlo: on this desktop, whether the AT-SPI accessibility bus is
// enabled ("org.a11y.Status" "IsEnabled" on "org.a11y.Bus"). A process that was never seen trusted and
// never asked for the prompt gets false without any read beyond the first; afterwards a fresh read
// decides, since the first may be stale after the user changed the setting.
namespace AccessibilityProbe {

// The user default that turns true once the prompt was requested or the process was seen trusted.
inline const QString promptedKey = QStringLiteral("quendrelkit.accessibility.prompted");

using StatusReader = std::function<bool()>;

// The AT-SPI status on the session bus; false when the accessibility bus is not running (it is not
// started for the question) or does not answer within a short wait.
bool readATSPIStatus();

bool isTrusted();
bool isTrusted(QSettings& defaults, const StatusReader& read);
// There is no system prompt: remembers that it was asked for, then reads.
bool requestPrompt();
bool requestPrompt(QSettings& defaults, const StatusReader& read);

} // namespace AccessibilityProbe

} // namespace QuendrelKit

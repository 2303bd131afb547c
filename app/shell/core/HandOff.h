#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace Nerlo {

// What a second start of Nerlo hands to the one already running: its "nerlo:" links and the token that
// lets the running instance take the focus it was started for. A message is plain data from another
// process: it is size-capped and strictly parsed, and nothing in it is ever run.
struct HandOff {
    QStringList urls;
    QString activationToken;

    // The whole message, as sent and as accepted.
    static constexpr qsizetype maxMessageSize = 64 * 1024;
    static constexpr qsizetype maxURLs = 32;
    static constexpr qsizetype maxTextLength = 4096;

    QByteArray encode() const;
    // None for anything that is not exactly what encode() writes: another shape, other types, an oversized
    // message, too many links or a text too long.
    static std::optional<HandOff> decode(const QByteArray& message);

    // The arguments a start hands over: those whose raw text starts with "nerlo:" (QUrl would lower-case the
    // scheme, so the text is tested, never a parsed URL), as many as the message holds, and the start's
    // token, when it is not too long.
    static HandOff fromStart(const QStringList& arguments, const QString& activationToken);

    // The start's token in the environment: XDG_ACTIVATION_TOKEN, else DESKTOP_STARTUP_ID. Read before the
    // application object exists: Qt's X11 layer takes DESKTOP_STARTUP_ID out of the environment as it starts.
    static QString startToken();

    bool operator==(const HandOff&) const = default;
};

// Whether a text counts as one of Nerlo's links: its raw text starts with exactly "nerlo:".
bool isNerloLink(const QString& text);

} // namespace Nerlo

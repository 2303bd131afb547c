#pragma once

#include <QLoggingCategory>
#include <QMutex>
#include <QStringList>

namespace Nerlo::Testing {

// Records every log line of the process (all categories, debug included) while it exists, as
// "<category>: <message>", so tests can check what a component reported.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    QStringList lines() const;
    // The lines that contain `text`.
    QStringList matching(const QString& text) const;
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message);

    mutable QMutex m_mutex;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

} // namespace Nerlo::Testing

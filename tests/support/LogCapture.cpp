/*
 * Installs a message handler that appends each message, prefixed by its category or "default", to
 * the active capture's lines under a mutex. Debug output is enabled for every category while it
 * lives. The destructor restores the previous handler and clears the filter rules.
 */
#include "LogCapture.h"

#include <atomic>

namespace Nerlo::Testing {

namespace {
std::atomic<LogCapture*> active{nullptr};
} // namespace

LogCapture::LogCapture() {
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    active.store(this);
    m_previous = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(m_previous);
    active.store(nullptr);
    QLoggingCategory::setFilterRules(QString());
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (LogCapture* capture = active.load()) {
        QMutexLocker locker(&capture->m_mutex);
        capture->m_lines.append(QLatin1String(context.category ? context.category : "default") + QLatin1String(": ") +
                                message);
    }
    if (type == QtFatalMsg)
        abort();
}

QStringList LogCapture::lines() const {
    QMutexLocker locker(&m_mutex);
    return m_lines;
}

QStringList LogCapture::matching(const QString& text) const {
    return lines().filter(text);
}

void LogCapture::clear() {
    QMutexLocker locker(&m_mutex);
    m_lines.clear();
}

} // namespace Nerlo::Testing

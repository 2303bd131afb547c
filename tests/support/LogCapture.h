#pragma once

#include <QLoggingCategory>
#include <QMutex>
#include <QStringList>
#include <QtGlobal>

namespace Nerlo::Testing {

// Records every log line written while it exists, from any thread, with debug output of the given
// category pattern switched on ("quendrelkit.*" by default). One at a time.
class LogCapture {
public:
    explicit LogCapture(const QString& categories = QStringLiteral("quendrelkit.*")) {
        current() = this;
        QLoggingCategory::setFilterRules(categories + QStringLiteral(".debug=true"));
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
        current() = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // "<category>: <message>" per line.
    QStringList lines() const {
        QMutexLocker locker(&m_mutex);
        return m_lines;
    }
    QStringList linesContaining(const QString& text) const { return lines().filter(text); }

private:
    static LogCapture*& current() {
        static LogCapture* capture = nullptr;
        return capture;
    }
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message) {
        if (LogCapture* capture = current()) {
            QMutexLocker locker(&capture->m_mutex);
            capture->m_lines.append(QString::fromUtf8(context.category ? context.category : "default") +
                                    QStringLiteral(": ") + message);
        }
    }

    mutable QMutex m_mutex;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

} // namespace Nerlo::Testing

#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

namespace Nerlo::Testing {

// Receives "nerlo:" URLs in place of the desktop while it exists.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("nerlo"), this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("nerlo")); }
public Q_SLOTS:
    void open(const QUrl& url) { opened.append(url); }
};

} // namespace Nerlo::Testing

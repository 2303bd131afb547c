#pragma once

#include "kit/core/NotificationAuthorization.h"

#include <QObject>
#include <memory>

namespace Nerlo {

// The notification permission as the notification service mirrors it: the kit's authorization centre
// seen through the two members the mirror needs, so the services never link the kit (which links Gui).
class NotificationAuthorizationSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    virtual QuendrelKit::UNAuthorizationStatus status() const = 0;

Q_SIGNALS:
    void statusChanged();
};

// Owns a centre (the kit's NotificationAuthorizationCenter in the application) and passes its status on.
template <typename Centre> class CentreAuthorizationSource final : public NotificationAuthorizationSource {
public:
    explicit CentreAuthorizationSource(std::unique_ptr<Centre> centre) : m_centre(std::move(centre)) {
        QObject::connect(m_centre.get(), &Centre::statusChanged, this,
                         [this] { Q_EMIT NotificationAuthorizationSource::statusChanged(); });
    }

    QuendrelKit::UNAuthorizationStatus status() const override { return m_centre->status(); }
    Centre& centre() const { return *m_centre; }

private:
    std::unique_ptr<Centre> m_centre;
};

} // namespace Nerlo

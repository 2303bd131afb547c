#pragma once

#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

namespace Nerlo {

// Nerlo's one item in the desktop's tray, as the menu-bar controller drives it. It has a button only once
// a tray host exists; before that it keeps what it is given and shows it when the button appears.
class StatusItem : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool hasButton() const = 0;
    virtual void setIcon(const QIcon& icon) = 0;
    virtual void setToolTip(const QString& text) = 0;
    // The button's place on the screen when the tray tells it (XEmbed), else an empty rectangle.
    virtual QRect geometry() const = 0;

Q_SIGNALS:
    // A click, a context click or a double click on the button; `pointer` is where the pointer was.
    void activated(QPoint pointer);
    void buttonAppeared();
};

} // namespace Nerlo

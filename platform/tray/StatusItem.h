#pragma once

#include "TrayPicture.h"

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
    // Whether the running tray can show the text beside the picture. An XEmbed tray cannot, and before a
    // tray exists nothing shows; the tooltip carries the text everywhere.
    virtual bool showsText() const = 0;
    // A new picture; the tray paints the sizes it asks for.
    virtual void setPicture(const TrayPicture& picture) = 0;
    virtual void setToolTip(const QString& text) = 0;
    // The text beside the picture, also its accessible value; empty shows none. `widest` is the widest text
    // the current choice can show, so a panel that reserves room for it does not jump as the text grows.
    virtual void setText(const QString& text, const QString& widest) = 0;
    // The button's place on the screen when the tray tells it (XEmbed), else an empty rectangle.
    virtual QRect geometry() const = 0;

Q_SIGNALS:
    // A click, a context click or a double click on the button; `pointer` is where the pointer was.
    void activated(QPoint pointer);
    void buttonAppeared();
};

} // namespace Nerlo

#pragma once

#include "platform/tray/StatusItem.h"

#include <QStringList>

namespace Nerlo::Testing {

// A tray item that records what it is given; `button` and `text` say what kind of tray it stands for.
class FakeStatusItem final : public StatusItem {
public:
    bool button = true;
    bool showsTextBeside = true;
    QRect place;
    int pictureSets = 0;
    // The last picture set; nothing paints it but a test, as a tray would.
    TrayPicture picture;
    QStringList toolTips;
    // Each text set, with the widest text beside it.
    QList<std::pair<QString, QString>> texts;

    bool hasButton() const override { return button; }
    bool showsText() const override { return button && showsTextBeside; }
    void setPicture(const TrayPicture& set) override {
        ++pictureSets;
        picture = set;
    }
    void setToolTip(const QString& text) override { toolTips.append(text); }
    void setText(const QString& text, const QString& widest) override { texts.append({text, widest}); }
    QRect geometry() const override { return place; }
    void click(QPoint pointer = {500, 10}) { Q_EMIT activated(pointer); }
    void appear(bool withText) {
        button = true;
        showsTextBeside = withText;
        Q_EMIT buttonAppeared();
    }
};

} // namespace Nerlo::Testing

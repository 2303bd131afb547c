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
    int imageSets = 0;
    QList<QImage> images;
    QStringList toolTips;
    // Each text set, with the widest text beside it.
    QList<std::pair<QString, QString>> texts;

    bool hasButton() const override { return button; }
    bool showsText() const override { return button && showsTextBeside; }
    void setImages(const QList<QImage>& set) override {
        ++imageSets;
        images = set;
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

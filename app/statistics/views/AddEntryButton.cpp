/*
 * Builds the dashed add-entry button on PlainButton: the constructor fixes its name, focus radius
 * and height and installs a painter function, and its text and accessible name come from the
 * localized strings, again on each language change. Theme changes only trigger a repaint.
 */
#include "AddEntryButton.h"

#include "app/interface/widgets/Icons.h"
#include "app/interface/widgets/Theme.h"
#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QPainter>

namespace Nerlo {

namespace {

// The icon and the text are centred as one group of 16 + 4 + text width, with the text capped at
// the box width less 44 and elided past that. Example: a box 288 wide and a text 100 wide give a
// group of 120 that starts 60 left of the centre.
void paintAddEntry(QPainter& painter, const QRectF& box, const PlainButton& button) {
    QPen dashed(Theme::color(ColorToken::Accent, 0.5), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    dashed.setDashPattern({4, 3});
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset keeps the 1-pixel dashed stroke inside the box.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    const QFont font = NerloFont::bodyStrong.font();
    const qreal textWidth = std::min(QFontMetricsF(font).horizontalAdvance(button.text()), box.width() - 44);
    const qreal width = 16 + 4 + textWidth;
    const qreal left = box.center().x() - width / 2;
    Icons::paint(painter, QStringLiteral("plus.circle"), QRectF(left, box.center().y() - 8, 16, 16),
                 Theme::color(ColorToken::Accent));
    painter.setFont(font);
    painter.setPen(Theme::color(ColorToken::Accent));
    painter.drawText(QRectF(left + 20, box.top(), textWidth + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(button.text(), Qt::ElideRight, textWidth + 1));
}

} // namespace

AddEntryButton::AddEntryButton(QWidget* parent) : PlainButton(parent) {
    setObjectName(QStringLiteral("statistics.day.add_entry"));
    setFocusRadius(10);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHint(QSize(288, int(QFontMetricsF(NerloFont::bodyStrong.font()).height()) + 16));
    setPainter(paintAddEntry);
    connect(&Theme::shared(), &Theme::themeChanged, this, qOverload<>(&QWidget::update));
    retranslate();
}

void AddEntryButton::retranslate() {
    setText(localizedString(QStringLiteral("statistics.day.add_entry")));
    setAccessibleName(text());
}

void AddEntryButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    PlainButton::changeEvent(event);
}

} // namespace Nerlo

#include "moc_AddEntryButton.cpp"

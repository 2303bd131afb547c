/*
 * Event filter that replaces a widget's tooltip with the whole of a text the widget draws cut
 * short. It is parented to the widget, so it lives exactly as long as the widget does. On each
 * tooltip event it asks the lookup about the pointer's position. When the lookup returns nothing,
 * the event passes on to the widget's own tooltips.
 */
#include "ElidedTextTip.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace Nerlo {

ElidedTextTip::ElidedTextTip(QWidget* widget, Lookup lookup) : QObject(widget), m_lookup(std::move(lookup)) {
    widget->installEventFilter(this);
}

void ElidedTextTip::install(QWidget* widget, Lookup lookup) {
    // Not leaked: the widget, as its QObject parent, deletes it.
    new ElidedTextTip(widget, std::move(lookup));
}

bool ElidedTextTip::isCut(const QString& text, const QFont& font, qreal width) {
    const QFontMetricsF metrics(font);
    // `elidedText` returns the text unchanged when it fits, so any difference means it was cut.
    return metrics.elidedText(text, Qt::ElideRight, width) != text;
}

std::optional<QString> ElidedTextTip::ifCut(const QString& text, const QFont& font, qreal width) {
    return isCut(text, font, width) ? std::optional(text) : std::nullopt;
}

bool ElidedTextTip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return false;
    // The filter is only ever installed on the QWidget given to the constructor.
    auto* widget = static_cast<QWidget*>(watched);
    auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<QString> whole = m_lookup(help->pos());
    if (!whole || whole->isEmpty())
        return false;
    QToolTip::showText(help->globalPos(), *whole, widget);
    // Consuming the event keeps the widget's own tooltip from replacing this one.
    return true;
}

} // namespace Nerlo

#include "moc_ElidedTextTip.cpp"

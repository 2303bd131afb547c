/*
 * Paints a symbol-only button: the named symbol, tinted with a theme colour, sits 4 px in from
 * each edge and is dimmed while pressed, with a focus ring drawn when Painting says one should
 * show. Its accessible name and tooltip are the same localized string, looked up from the key at
 * construction and again on each language change. Return and Enter click it too.
 */
#include "IconButton.h"

#include "Icons.h"
#include "Painting.h"
#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

namespace Nerlo {

IconButton::IconButton(const QString& symbolName, int symbolSize, ColorToken colour, const QString& accessibleNameKey,
                       QWidget* parent)
    : QAbstractButton(parent), m_symbol(symbolName), m_symbolSize(symbolSize), m_colour(colour),
      m_nameKey(accessibleNameKey) {
    // Tab focus only: clicking the button does not take the keyboard focus away from wherever it
    // is.
    setFocusPolicy(Qt::TabFocus);
    Painting::usePointingHand(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    retranslate();
}

QSize IconButton::sizeHint() const {
    // The symbol plus 4 px on every side; a 12 px symbol gives a 20 by 20 button.
    return {m_symbolSize + 8, m_symbolSize + 8};
}

void IconButton::retranslate() {
    const QString name = localizedString(m_nameKey);
    setAccessibleName(name);
    setToolTip(name);
}

void IconButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // animateClick shows the pressed look for a moment and then emits clicked, the same as
        // Space does.
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void IconButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QAbstractButton::changeEvent(event);
}

void IconButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(isDown() ? 0.6 : 1.0);
    Icons::paint(painter, m_symbol, QRectF(4, 4, m_symbolSize, m_symbolSize), Theme::color(m_colour));
    // Opacity is reset so that the focus ring is drawn at full strength even while the button is
    // held down.
    painter.setOpacity(1);
    if (Painting::showsFocusRing(this))
        Painting::paintFocusRing(painter, QRectF(rect()), 6);
}

} // namespace Nerlo

#include "moc_IconButton.cpp"

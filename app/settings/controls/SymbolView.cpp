/*
 * Paints a named icon from Icons at the widget's fixed square size, in the colour a theme token
 * resolves to at each paint.
 */
#include "SymbolView.h"

#include "app/interface/widgets/Icons.h"

#include <QPainter>

namespace Nerlo {

SymbolView::SymbolView(int size, QWidget* parent) : QWidget(parent) {
    setFixedSize(size, size);
}

SymbolView::SymbolView(const QString& name, ColorToken colour, int size, QWidget* parent) : SymbolView(size, parent) {
    setSymbol(name, colour);
}

// Repaints at once, because paintEvent reads the name and token every time.
void SymbolView::setSymbol(const QString& name, ColorToken colour) {
    m_name = name;
    m_colour = colour;
    update();
}

void SymbolView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Icons::paint(painter, m_name, QRectF(rect()), Theme::color(m_colour));
}

} // namespace Nerlo

#include "moc_SymbolView.cpp"

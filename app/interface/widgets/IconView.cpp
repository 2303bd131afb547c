#include "IconView.h"

#include "PopoverStyle.h"
#include "app/interface/formatting/SymbolName.h"

#include <QPainter>

namespace Nerlo {

IconView::IconView(const QString& icon, qreal fontSize, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_fontSize(fontSize) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool IconView::isSymbolName(const QString& icon) {
    return Nerlo::isSymbolName(icon);
}

void IconView::paint(QPainter& painter, const QString& icon, qreal fontSize, const QRectF& box,
                     const QColor& textColor) {
    if (isSymbolName(icon)) {
        const QRectF square(box.center().x() - fontSize / 2, box.center().y() - fontSize / 2, fontSize, fontSize);
        PopoverStyle::paintSymbol(painter, icon, square, PopoverStyle::color(PopoverStyle::Color::accent));
        return;
    }
    QFont font = painter.font();
    font.setPixelSize(int(fontSize));
    painter.save();
    painter.setFont(font);
    painter.setPen(textColor);
    painter.drawText(box, Qt::AlignCenter, icon);
    painter.restore();
}

void IconView::setIcon(const QString& icon) {
    m_icon = icon;
    update();
}

QSize IconView::sizeHint() const {
    const int side = int(m_fontSize * 1.3);
    return {side, side};
}

void IconView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, m_icon, m_fontSize, QRectF(rect()), palette().color(foregroundRole()));
}

} // namespace Nerlo

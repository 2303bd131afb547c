/*
 * Shows the drink emoji as a grid of checkable cells, five to a row under a title, and can open
 * itself as a popup with an arrow under an anchor widget. A click on a cell only emits iconPicked.
 * The cells' marks change only when the owner calls setIcon, which stores m_icon and checks the
 * matching cell. popUp turns the widget into a popup window, places it, masks it to the shape that
 * paintEvent draws and focuses a cell. hideEvent then reports dismissal for the popup only. A
 * language change rewrites the title and the widget's accessible name.
 */
#include "EmojiPicker.h"

#include "app/interface/widgets/IconView.h"
#include "app/interface/widgets/Painting.h"
#include "app/interface/widgets/PlainButton.h"
#include "app/interface/widgets/Theme.h"
#include "app/interface/widgets/TokenLabel.h"
#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

namespace Nerlo {

namespace {

// Height of the arrow strip above the body. The layout's top margin, the paint offset and the mask
// all add it, so changing it moves body and arrow together.
constexpr int arrowHeight = 8;
constexpr int arrowHalfWidth = 9;
constexpr int cornerRadius = 10;
constexpr int cellSide = 36;
constexpr int columns = 5;

// Builds one shape for both painting and the popup mask: a rounded body, plus, when asked, a
// triangle whose tip sits arrowHeight above the body's top at arrowX. The triangle's base starts
// one unit inside the body, so the union leaves no seam along the top edge.
QPainterPath outline(const QRectF& body, int arrowX, bool withArrow) {
    QPainterPath path = Painting::roundedRect(body, cornerRadius);
    if (withArrow) {
        QPainterPath arrow;
        arrow.moveTo(arrowX - arrowHalfWidth, body.top() + 1);
        arrow.lineTo(arrowX, body.top() - arrowHeight);
        arrow.lineTo(arrowX + arrowHalfWidth, body.top() + 1);
        arrow.closeSubpath();
        path = path.united(arrow);
    }
    return path;
}

} // namespace

const QStringList& EmojiPicker::emoji() {
    static const QStringList list{QString::fromUtf8("\U0001F95B"), QString::fromUtf8("\U0001F6B0"),
                                  QString::fromUtf8("\U0001F4A7"), QString::fromUtf8("\U0001F964"),
                                  QString::fromUtf8("\u2615"),     QString::fromUtf8("\U0001F375"),
                                  QString::fromUtf8("\U0001F9CB"), QString::fromUtf8("\U0001F376"),
                                  QString::fromUtf8("\U0001F379"), QString::fromUtf8("\U0001F9C3")};
    return list;
}

EmojiPicker::EmojiPicker(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("settings.drinks.emoji_picker"));
    auto* column = new QVBoxLayout(this);
    // The extra arrowHeight at the top leaves room for the arrow, which is drawn above the body
    // rect.
    column->setContentsMargins(12, 12 + arrowHeight, 12, 12);
    column->setSpacing(12);
    m_title = new TokenLabel(NerloFont::micro, ColorToken::TextSecondary, this);
    column->addWidget(m_title);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    // emoji() returns a function-local static, so each call yields the same list and the same
    // order.
    for (int i = 0; i < emoji().size(); ++i) {
        const QString text = emoji().at(i);
        auto* cell = new PlainButton(this);
        // The numbering is 1-based: the first cell's name ends in ".1".
        cell->setObjectName(QStringLiteral("settings.drinks.emoji.%1").arg(i + 1));
        cell->setText(text);
        cell->setAccessibleName(text);
        // The checked state is what assistive technology reads as "selected".
        cell->setCheckable(true);
        cell->setFixedHint(QSize(cellSide, cellSide));
        cell->setFixedSize(cellSide, cellSide);
        cell->setPainter([](QPainter& painter, const QRectF& box, const PlainButton& self) {
            const bool selected = self.isChecked();
            Painting::fillAndStrokeInside(
                painter, box, 6, selected ? Theme::color(ColorToken::Accent, 0.18) : Theme::color(ColorToken::Surface),
                Theme::color(selected ? ColorToken::Accent : ColorToken::Outline), 1);
            IconView::paint(painter, self.text(), 22, box, Theme::color(ColorToken::TextPrimary));
        });
        // Picking writes the icon and leaves the popup open; the owner's draft comes back through setIcon.
        connect(cell, &QAbstractButton::clicked, this, [this, cell, text] {
            // Qt has already toggled the checkable cell by the time clicked fires. This puts the
            // cell back to whether it matches m_icon, so marks move only when the owner answers
            // through setIcon.
            cell->setChecked(text == m_icon);
            Q_EMIT iconPicked(text);
        });
        // Five per row: index 7 lands in row 1, column 2.
        grid->addWidget(cell, i / columns, i % columns, Qt::AlignCenter);
        m_cells.append(cell);
    }
    column->addLayout(grid);
    setMinimumWidth(220);
    retranslate();
}

// An icon matching no cell's text unchecks every cell. m_icon is kept so that a later click can
// restore the marks.
void EmojiPicker::setIcon(const QString& icon) {
    m_icon = icon;
    for (PlainButton* cell : std::as_const(m_cells))
        cell->setChecked(cell->text() == icon);
}

void EmojiPicker::popUp(QWidget* anchor) {
    // Makes the widget a frameless top-level popup. From then on windowType() reads Popup, which
    // isPopup uses in painting and in hideEvent.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    // Sized first, so width() and height() below are final.
    adjustSize();
    const QPoint below = anchor->mapToGlobal(QPoint(anchor->width() / 2, anchor->height() + 2));
    QPoint topLeft(below.x() - width() / 2, below.y());
    if (const QScreen* screen = anchor->screen()) {
        const QRect area = screen->availableGeometry();
        // The upper bound never falls below area.left(), so the clamp stays valid on a screen
        // narrower than the picker; the picker then sits at the left edge.
        topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() - width())));
    }
    move(topLeft);
    // The anchor's centre in popup coordinates, kept clear of the rounded corners. At the minimum
    // width of 220 the arrow stays between 19 and 201.
    m_arrowX =
        std::clamp(below.x() - topLeft.x(), cornerRadius + arrowHalfWidth, width() - cornerRadius - arrowHalfWidth);
    // Drawn as a shape rather than over a transparent window, which a desktop without a compositor shows black.
    setMask(QRegion(
        outline(QRectF(0, arrowHeight, width(), height() - arrowHeight), m_arrowX, true).toFillPolygon().toPolygon()));
    show();
    // Focus goes to the last checked cell, or to the first cell when none is checked.
    if (!m_cells.isEmpty()) {
        PlainButton* selected = m_cells.first();
        for (PlainButton* cell : std::as_const(m_cells))
            if (cell->isChecked())
                selected = cell;
        selected->setFocus(Qt::PopupFocusReason);
    }
}

void EmojiPicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool popup = isPopup();
    // The half-pixel inset puts the 1px outline on pixel centres. As a popup, the body starts
    // below the arrow strip, matching the mask.
    const QRectF body = QRectF(rect()).adjusted(0.5, popup ? arrowHeight + 0.5 : 0.5, -0.5, -0.5);
    painter.setPen(QPen(Theme::color(ColorToken::Outline), 1));
    painter.setBrush(Theme::color(ColorToken::SurfaceElevated));
    // m_arrowX stays -1 until popUp runs, so a picker that has never popped up draws no arrow.
    painter.drawPath(outline(body, m_arrowX, popup && m_arrowX >= 0));
}

void EmojiPicker::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Only the popup reports dismissal; hiding the picker embedded in another widget emits
    // nothing.
    if (isPopup())
        Q_EMIT dismissed();
}

void EmojiPicker::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void EmojiPicker::retranslate() {
    m_title->setText(localizedString(QStringLiteral("emoji_picker.emoji_title")));
    setAccessibleName(m_title->text());
}

} // namespace Nerlo

#include "moc_EmojiPicker.cpp"

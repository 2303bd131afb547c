/*
 * Draws the settings sidebar's two kinds of row with shared helpers: rowSize gives both their size
 * hint, and paintRow draws fill, mark, symbol and text. SidebarRow is a checkable, auto-exclusive
 * button whose check state changes only through setSelected, because nextCheckState is empty. An
 * AnimatedValue moves its highlight from 0 to 1, and that one number blends its fill, sets the
 * mark's opacity and blends its tint. SidebarTipRow is a framed, Tab-focusable button that opens
 * the tip jar when clicked.
 */
#include "SidebarRow.h"

#include "app/interface/widgets/AnimatedValue.h"
#include "app/interface/widgets/Icons.h"
#include "app/interface/widgets/Motion.h"
#include "app/interface/widgets/Painting.h"
#include "kit/core/LegalLinks.h"
#include "kit/core/Telemetry.h"
#include "platform/core/LocalizedBundle.h"

#include <QEnterEvent>
#include <QPainter>

namespace Nerlo {

namespace {
constexpr int horizontalPadding = 8;
constexpr int verticalPadding = 9;
constexpr int iconWidth = 18;
constexpr int iconSize = 16;
constexpr int spacing = 8;

// Width is padding on both sides, plus icon, gap and text: 16 + 18 + 8 = 42 px plus the text's
// advance. Height is the taller of font and icon plus 18. A 60 px text with a 17 px font gives
// 102×35.
QSize rowSize(const QString& text) {
    const QFontMetrics metrics(NerloFont::body.font());
    return {horizontalPadding * 2 + iconWidth + spacing + metrics.horizontalAdvance(text),
            std::max(metrics.height(), iconSize) + verticalPadding * 2};
}

// The look of a row: fill, the leading mark at `markOpacity`, symbol and text in `tint`.
void paintRow(QWidget* row, const QString& icon, const QString& text, const QColor& fill, qreal markOpacity,
              const QColor& tint, qreal textScaleFloor) {
    QPainter painter(row);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(row->rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(Painting::roundedRect(area, 10));
    // The mark is a 3×16 px rounded bar on the left edge, centred vertically, and it is skipped
    // entirely at opacity 0.
    if (markOpacity > 0) {
        painter.setBrush(Theme::color(ColorToken::Accent, markOpacity));
        const QRectF mark(area.left(), area.center().y() - 8, 3, 16);
        painter.drawPath(Painting::roundedRect(mark, 1.5));
    }
    // The icon box is 18 px wide and 16 px tall, 8 px in from the left and centred on the row's
    // middle.
    const QRectF iconArea(area.left() + horizontalPadding, area.center().y() - iconSize / 2.0, iconWidth, iconSize);
    Icons::paint(painter, icon, iconArea, tint);

    QFont font = NerloFont::body.font();
    // The text takes what is left between the icon's right edge plus the 8 px gap and 8 px short
    // of the row's right edge.
    const QRectF textArea(iconArea.right() + spacing, area.top(),
                          area.right() - horizontalPadding - iconArea.right() - spacing, area.height());
    // A text that does not fit may shrink to the floor before it is cut.
    if (textScaleFloor < 1) {
        const qreal natural = QFontMetricsF(font).horizontalAdvance(text);
        if (natural > textArea.width()) {
            // The scale never goes below the floor. A 120 px text in 100 px with floor 0.9 takes
            // max(0.9, 0.83) = 0.9, so a 14 px font becomes floor(12.6) = 12 px, and any excess is
            // then elided.
            const qreal scale = std::max(textScaleFloor, textArea.width() / natural);
            font.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * scale))));
        }
    }
    painter.setFont(font);
    painter.setPen(tint);
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(text, Qt::ElideRight, int(textArea.width())));
}
} // namespace

SidebarRow::SidebarRow(SettingsTab tab, QWidget* parent)
    : QAbstractButton(parent), m_tab(tab),
      m_highlight(new AnimatedValue(0, std::chrono::milliseconds(140), Motion::easeOut(), this)) {
    setObjectName(QStringLiteral("settings.sidebar.") + SettingsTabs::rawValue(tab));
    setText(localizedString(SettingsTabs::titleKey(tab)));
    // Qt reads '&' in a button's text as a mnemonic and drops it from the accessible name.
    setAccessibleName(text());
    // Being checkable and auto-exclusive among sibling rows is what makes each row a radio button
    // to assistive technology.
    setCheckable(true);
    setAutoExclusive(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    Painting::usePointingHand(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Every animation step repaints, because the fill, the mark and the tint all read the animated
    // value.
    connect(m_highlight, &AnimatedValue::valueChanged, this, qOverload<>(&QWidget::update));
}

void SidebarRow::setSelected(bool selected) {
    // An exclusive group refuses to leave every row unselected, and no tab may be selected.
    setAutoExclusive(false);
    setChecked(selected);
    setAutoExclusive(true);
    // A hidden row jumps straight to its state, so a window opened on a tab shows it selected
    // without an animation.
    if (isVisible())
        m_highlight->animateTo(selected ? 1 : 0);
    else
        m_highlight->setValue(selected ? 1 : 0);
    update();
}

qreal SidebarRow::highlight() const {
    return m_highlight->value();
}

QSize SidebarRow::sizeHint() const {
    return rowSize(text());
}

void SidebarRow::enterEvent(QEnterEvent* event) {
    m_hovering = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SidebarRow::leaveEvent(QEvent* event) {
    m_hovering = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void SidebarRow::paintEvent(QPaintEvent*) {
    const qreal highlight = m_highlight->value();
    const QColor rest = m_hovering ? Theme::color(ColorToken::Surface, 0.6) : QColor(Qt::transparent);
    // At highlight 0.5 the fill is halfway between the rest fill and the 14 % accent, the mark is
    // half opaque and the tint is halfway to the accent. The floor of 1 means page titles never
    // shrink, only elide.
    paintRow(this, SettingsTabs::iconName(m_tab), text(),
             Painting::mix(rest, Theme::color(ColorToken::Accent, 0.14), highlight), highlight,
             Painting::mix(Theme::color(ColorToken::TextPrimary), Theme::color(ColorToken::Accent), highlight), 1);
}

SidebarTipRow::SidebarTipRow(const QuendrelKit::LegalLinks& links, QuendrelKit::Workspace& workspace, QWidget* parent)
    : QAbstractButton(parent) {
    setObjectName(QStringLiteral("settings.sidebar.tip"));
    setText(localizedString(QStringLiteral("settings.sidebar.tip")));
    setAccessibleName(text());
    // The tool tip shows the tip page's address.
    setToolTip(links.tipJar().toString());
    // Reachable with Tab, unlike the page rows: the sidebar's arrow keys do not lead here.
    setFocusPolicy(Qt::TabFocus);
    Painting::usePointingHand(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The links are copied into the lambda, while the workspace is captured by reference and so
    // must outlive the button.
    connect(this, &QAbstractButton::clicked, this, [links, &workspace] {
        QuendrelKit::TipJar::open(QStringLiteral("sidebar"), links, QuendrelKit::Telemetry::shared(), workspace);
    });
}

QSize SidebarTipRow::sizeHint() const {
    return rowSize(text());
}

// Only a repaint is needed, since paintEvent reads underMouse() directly.
void SidebarTipRow::enterEvent(QEnterEvent* event) {
    update();
    QAbstractButton::enterEvent(event);
}

void SidebarTipRow::leaveEvent(QEvent* event) {
    update();
    QAbstractButton::leaveEvent(event);
}

void SidebarTipRow::paintEvent(QPaintEvent*) {
    // A button, not a page: framed like the secondary buttons, without the selected page's tint and mark, so
    // the sidebar never shows two rows chosen. The tint comes only under the pointer and while pressed.
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The pressed state wins over hover, and hover over rest: 14 % accent, then 8 %, then the
        // plain surface.
        const QColor fill = isDown()       ? Theme::color(ColorToken::Accent, 0.14)
                            : underMouse() ? Theme::color(ColorToken::Accent, 0.08)
                                           : Theme::color(ColorToken::Surface);
        // The outline is 1 px wide and stroked inside the rect, with the same 10 px radius as the
        // rows.
        Painting::fillAndStrokeInside(painter, QRectF(rect()), 10, fill, Theme::color(ColorToken::Outline), 1);
    }
    // The first painter has ended with its block, since paintRow opens a painter of its own on the
    // same widget. A transparent fill and a zero mark leave the frame showing, and the 0.9 floor
    // lets a long title shrink a little before it is cut.
    paintRow(this, QStringLiteral("cup.and.saucer.fill"), text(), Qt::transparent, 0, Theme::color(ColorToken::Accent),
             0.9);
    if (Painting::showsFocusRing(this)) {
        QPainter painter(this);
        // The ring gets a painter of its own, after paintRow's has ended, so that it is drawn on
        // top.
        Painting::paintFocusRing(painter, QRectF(rect()), 10);
    }
}

} // namespace Nerlo

#include "moc_SidebarRow.cpp"

/*
 * Wraps a frameless, transparent QLineEdit and paints everything around it itself: the frame, the
 * leading symbol, the placeholder and the focus ring. relayout places the edit inside textArea at
 * construction and on every resize. sizeHint records the line height it was made for, so a text
 * change asks for new geometry only when that height changes. The placeholder is looked up at
 * paint time, so a language change needs only new geometry and a repaint.
 */
#include "NerloTextField.h"

#include "Icons.h"
#include "Painting.h"
#include "Theme.h"
#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QPainter>

namespace Nerlo {

namespace {
// Kept on both sides of the text; with a symbol the text starts at 8 + 14 + 4 = 26 px.
constexpr int horizontalInset = 8;
// QLineEdit draws its text this far inside its own rectangle.
constexpr int lineEditTextMargin = 2;
constexpr int iconSize = 14;
constexpr int iconSpacing = 4;
} // namespace

NerloTextField::NerloTextField(QWidget* parent) : QWidget(parent), m_edit(new QLineEdit(this)) {
    m_edit->setFrame(false);
    m_edit->setFont(NerloFont::body.font());
    m_edit->setTextMargins(0, 0, 0, 0);
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_edit->installEventFilter(this);
    Painting::makeTransparent(m_edit);
    setFocusProxy(m_edit);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Text from a taller face (Japanese in a Latin font) needs a taller field.
        if (!m_settingsField && lineHeight() != m_shownLineHeight)
            updateGeometry();
        update();
        Q_EMIT textChanged(text);
    });
    relayout();
}

void NerloTextField::setSettingsField(bool isSettingsField) {
    m_settingsField = isSettingsField;
    updateGeometry();
    relayout();
    update();
}

void NerloTextField::setVerticalPadding(int padding) {
    m_verticalPadding = padding;
    updateGeometry();
    relayout();
}

void NerloTextField::setIcon(const QString& symbolName) {
    m_icon = symbolName;
    relayout();
    update();
}

void NerloTextField::setPlaceholderKey(const QString& key, const QString& symbolName) {
    m_placeholderKey = key;
    m_placeholderIcon = symbolName;
    updateGeometry();
    update();
}

void NerloTextField::setInvalid(bool isInvalid) {
    m_invalid = isInvalid;
    update();
}

int NerloTextField::lineHeight() const {
    // What the field shows: the placeholder in the language shown, or the text typed.
    const QString placeholder = m_placeholderKey.isEmpty() ? QString() : localizedString(m_placeholderKey);
    // Placeholder and typed text are measured together, so the height fits whichever is taller,
    // even while only one of them is visible.
    return Painting::lineHeight(m_edit->font(), placeholder + m_edit->text());
}

QSize NerloTextField::sizeHint() const {
    // Read back by the textChanged handler to tell whether the field must be resized.
    m_shownLineHeight = lineHeight();
    // For example, a 17 px line with the default padding of 8 gives a height of 33.
    const int height = m_settingsField ? Painting::fieldChromeHeight : m_shownLineHeight + 2 * m_verticalPadding;
    return {160, height};
}

QRect NerloTextField::textArea() const {
    int left = horizontalInset;
    if (!m_icon.isEmpty())
        left += iconSize + iconSpacing;
    return rect().adjusted(left, 0, -horizontalInset, 0);
}

void NerloTextField::relayout() {
    // The edit spans the frame's height and centres its own text, whatever the script's line height.
    const QRect area = textArea();
    // Starting the edit one margin left of the area puts its text exactly at area.left(); its
    // height is clamped at 0 for a widget under 2 px tall.
    m_edit->setGeometry(area.left() - lineEditTextMargin, 1, area.width() + lineEditTextMargin,
                        std::max(0, height() - 2));
}

void NerloTextField::resizeEvent(QResizeEvent*) {
    relayout();
}

void NerloTextField::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

bool NerloTextField::eventFilter(QObject* watched, QEvent* event) {
    // Focus changes of the edit repaint this widget, which draws the focus ring; the event itself
    // still goes on to the edit.
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void NerloTextField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF area = QRectF(rect());
    if (m_settingsField)
        Painting::paintFieldChrome(painter, area, m_invalid);
    else
        Painting::fillAndStrokeInside(painter, area, 6, Theme::color(ColorToken::Surface),
                                      Theme::color(m_invalid ? ColorToken::Danger : ColorToken::Outline),
                                      m_invalid ? 1.5 : 1.0);
    const QColor tertiary = Theme::color(ColorToken::TextTertiary);
    if (!m_icon.isEmpty())
        Icons::paint(painter, m_icon, QRectF(horizontalInset, (height() - iconSize) / 2.0, iconSize, iconSize),
                     tertiary);
    // The placeholder keeps its place: only its visibility follows the text.
    if (!m_placeholderKey.isEmpty() && m_edit->text().isEmpty()) {
        // Undoing the margin shift from relayout puts the placeholder where the edit's text would
        // start.
        QRect placeholder = m_edit->geometry().adjusted(lineEditTextMargin, 0, 0, 0);
        if (!m_placeholderIcon.isEmpty()) {
            Icons::paint(painter, m_placeholderIcon,
                         QRectF(placeholder.left(), (height() - iconSize) / 2.0, iconSize, iconSize), tertiary);
            // With a placeholder symbol, the placeholder text moves right past the symbol and its
            // spacing.
            placeholder.setLeft(placeholder.left() + iconSize + iconSpacing);
        }
        painter.setFont(m_edit->font());
        painter.setPen(tertiary);
        painter.drawText(
            placeholder, Qt::AlignLeft | Qt::AlignVCenter,
            painter.fontMetrics().elidedText(localizedString(m_placeholderKey), Qt::ElideRight, placeholder.width()));
    }
    if (Painting::showsFocusRing(m_edit))
        Painting::paintFocusRing(painter, area, m_settingsField ? 8 : 6);
}

} // namespace Nerlo

#include "moc_NerloTextField.cpp"

#include "Painting.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTextLayout>
#include <QWidget>
#include <cmath>

namespace Nerlo::Painting {

QPainterPath roundedRect(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QColor mix(const QColor& from, const QColor& to, qreal share) {
    share = std::clamp<qreal>(share, 0, 1);
    // Premultiplied, so that a transparent end takes on the other end's hue rather than black.
    const qreal alpha = from.alphaF() + (to.alphaF() - from.alphaF()) * share;
    if (alpha <= 0)
        return QColor(Qt::transparent);
    const auto channel = [&](qreal a, qreal b) {
        return float((a * from.alphaF() + (b * to.alphaF() - a * from.alphaF()) * share) / alpha);
    };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()), float(alpha));
}

void fillAndStrokeInside(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill, const QColor& stroke,
                         qreal strokeWidth) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(roundedRect(rect, radius));
    if (strokeWidth > 0 && stroke.alpha() > 0) {
        const qreal half = strokeWidth / 2;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(stroke, strokeWidth));
        painter.drawPath(roundedRect(rect.adjusted(half, half, -half, -half), std::max<qreal>(0, radius - half)));
    }
    painter.restore();
}

void paintFieldChrome(QPainter& painter, const QRectF& rect, bool isInvalid) {
    fillAndStrokeInside(painter, rect, 8, Theme::color(ColorToken::Background),
                        Theme::color(isInvalid ? ColorToken::Danger : ColorToken::Outline), isInvalid ? 1.5 : 1.0);
}

void paintInputFrame(QPainter& painter, const QRectF& rect, bool isSettingsField, bool isInvalid, bool hasFocus) {
    if (isSettingsField)
        paintFieldChrome(painter, rect, isInvalid);
    else
        fillAndStrokeInside(painter, rect, 10, Theme::color(ColorToken::Surface),
                            Theme::color(isInvalid ? ColorToken::Danger : ColorToken::Outline), isInvalid ? 1.5 : 1.0);
    if (hasFocus)
        paintFocusRing(painter, rect, isSettingsField ? 8 : 10);
}

void paintFocusRing(QPainter& painter, const QRectF& rect, qreal radius) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Theme::color(ColorToken::Accent), 2));
    painter.drawPath(roundedRect(rect.adjusted(1, 1, -1, -1), radius));
    painter.restore();
}

void paintFocusRingOnFill(QPainter& painter, const QRectF& rect, qreal radius) {
    paintFocusRing(painter, rect, radius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Theme::color(ColorToken::TextInverse), 1.5));
    painter.drawPath(roundedRect(rect.adjusted(3.25, 3.25, -3.25, -3.25), std::max<qreal>(radius - 3, 1)));
    painter.restore();
}

namespace {

bool keyboardLast = false;

// Watches the application's input, so that each control's ring needs nothing of its own.
class InputWatch final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress: {
            // A modifier held for a click with the pointer is no move of the keyboard.
            const int key = static_cast<QKeyEvent*>(event)->key();
            const bool modifier = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
                                  key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_Super_L ||
                                  key == Qt::Key_Super_R;
            if (!modifier)
                setKeyboardActedLast(true);
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            setKeyboardActedLast(false);
            break;
        case QEvent::ApplicationStateChange:
            // Left for another program (a click elsewhere closes the popover): what opens next was not
            // asked for by a key of ours.
            if (QGuiApplication::applicationState() != Qt::ApplicationActive)
                setKeyboardActedLast(false);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Also made in programs whose application has no widgets (QCoreApplication or QGuiApplication), where qApp's
// cast to QApplication would be wrong.
void watchInput() {
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new InputWatch(application));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchInput)

bool showsFocusRing(const QWidget* widget) {
    return keyboardLast && widget->hasFocus();
}

bool keyboardActedLast() {
    return keyboardLast;
}

void setKeyboardActedLast(bool keyboard) {
    if (keyboardLast == keyboard)
        return;
    keyboardLast = keyboard;
    // The focused control paints its ring again; a field draws the ring of its hosted editor itself.
    if (QWidget* focused = QApplication::focusWidget())
        focused->window()->update();
}

int lineHeight(const QFont& font, const QString& text) {
    const int own = QFontMetrics(font).height();
    if (text.isEmpty())
        return own;
    // A layout shapes the text and takes each fallback face's ascent and descent into its line.
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setNumColumns(int(text.size()));
    layout.endLayout();
    return std::max(own, int(std::ceil(line.height())));
}

void makeTransparent(QWidget* editor) {
    // A fresh palette resolves nothing but the roles set here; the rest follows the application palette.
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Window, Qt::transparent);
    editor->setPalette(palette);
    editor->setAutoFillBackground(false);
}

void makeClear(QScrollArea* area) {
    area->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    if (QWidget* content = area->widget())
        content->setAutoFillBackground(false);
}

void usePointingHand(QWidget* widget) {
    widget->setCursor(Qt::PointingHandCursor);
}

} // namespace Nerlo::Painting

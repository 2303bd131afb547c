#include "DrawnText.h"

#include <QFontInfo>
#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>
#include <cmath>

namespace Nerlo::Testing {

namespace {

// Keeps the text runs and the lines a painter is asked to draw, and draws nothing.
class RecordingEngine final : public QPaintEngine {
public:
    struct Run {
        QString text;
        QFont font;
        QColor colour;
        QRectF box; // in the painted widget's coordinates
        // The part of `box` the painter's clip lets through (a text drawn into a rectangle too small is cut).
        QRectF shown;
    };

    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QList<Run> runs;
    QList<QLineF> lines;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            m_pen = state.pen();
        if (dirty & DirtyFont)
            m_font = state.font();
        if (dirty & DirtyTransform)
            m_transform = state.transform();
        if (dirty & DirtyOpacity)
            m_opacity = state.opacity();
    }

    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        QColor colour = m_pen.color();
        colour.setAlphaF(float(colour.alphaF() * m_opacity));
        const QFont font = item.font();
        const QRectF box =
            m_transform.mapRect(QRectF(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent()));
        QRectF shown = box;
        if (painter()->hasClipping())
            shown &= painter()->combinedTransform().mapRect(painter()->clipBoundingRect());
        runs.append({item.text(), font, colour, box, shown});
    }

    void drawLines(const QLineF* given, int count) override {
        if (m_pen.style() == Qt::NoPen || m_pen.color().alpha() == 0)
            return;
        for (int i = 0; i < count; ++i)
            if (given[i].length() >= 1)
                lines.append(m_transform.map(given[i]));
    }

    // Shapes and pictures leave no record: the window's own picture shows them.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}

private:
    QPen m_pen;
    QFont m_font;
    QTransform m_transform;
    qreal m_opacity = 1;
};

class RecordingDevice final : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size) : m_size(size) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    RecordingEngine& engine() { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize m_size;
    mutable RecordingEngine m_engine;
};

// The part of `widget` that shows through everything around it, in the window's coordinates.
QRectF visibleRect(QWidget* widget, QWidget* window) {
    QRect shown(widget->mapTo(window, QPoint()), widget->size());
    for (QWidget* around = widget->parentWidget(); around && around != window->parentWidget();
         around = around->parentWidget())
        shown &= QRect(around->mapTo(window, QPoint()), around->size());
    return QRectF(shown);
}

// The widget a person sees at `point` of `parent`: the topmost shown child there, and so on down. Overlays
// that let the pointer through (a fade, a ripple, a panel drawn for its parent) are looked through.
QWidget* topmostAt(QWidget* parent, const QPoint& point) {
    const QObjectList& children = parent->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto* child = qobject_cast<QWidget*>(*it);
        if (!child || child->isWindow() || !child->isVisible() ||
            child->testAttribute(Qt::WA_TransparentForMouseEvents) || !child->geometry().contains(point))
            continue;
        return topmostAt(child, point - child->pos());
    }
    return parent;
}

// Cut at its start or its end. A clip over the font's ascent and descent mostly takes empty space (a face
// standing in for missing letters is often taller than the line), so only the width counts; half a pixel is
// the rounding of a clip to whole pixels.
bool isCut(const RecordingEngine::Run& run) {
    return run.shown.width() < run.box.width() - 0.5;
}

bool hasLetterOrDigit(const QString& text) {
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            return true;
    return false;
}

double channel(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

DrawnWindow drawWindow(QWidget* window) {
    DrawnWindow drawn;
    drawn.image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QList<QWidget*> widgets{window};
    widgets += window->findChildren<QWidget*>();
    for (QWidget* widget : std::as_const(widgets)) {
        if (widget != window && (!widget->isVisibleTo(window) || widget->isWindow()))
            continue;
        const QRectF visible = visibleRect(widget, window);
        if (visible.isEmpty())
            continue;
        RecordingDevice device(widget->size());
        widget->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
        const QPointF origin = widget->mapTo(window, QPoint());
        DrawnText* last = nullptr;
        for (const RecordingEngine::Run& run : std::as_const(device.engine().runs)) {
            const QRectF box = run.box.translated(origin);
            // A run that goes on where the one before it ended, in the same font and colour, is the same text.
            if (last && last->colour == run.colour && last->font == run.font &&
                std::abs(last->box.bottom() - box.bottom()) < 0.5 && std::abs(last->box.right() - box.left()) < 0.5) {
                last->text += run.text;
                last->clipped = last->clipped || isCut(run);
                last->box = last->box.united(box);
                last->visible = last->box & visible;
                continue;
            }
            DrawnText text;
            text.widget = widget;
            // Under a card, a backdrop or another page, the text is out of sight.
            QWidget* seen = topmostAt(window, (box & visible).center().toPoint());
            text.covered = seen != widget && !widget->isAncestorOf(seen) && !seen->isAncestorOf(widget);
            text.text = run.text;
            text.font = run.font;
            text.pixelSize = run.font.pixelSize() > 0 ? run.font.pixelSize() : QFontInfo(run.font).pixelSize();
            text.colour = run.colour;
            text.box = box;
            text.visible = box & visible;
            text.clipped = isCut(run);
            drawn.texts.append(text);
            last = &drawn.texts.last();
        }
        for (const QLineF& line : std::as_const(device.engine().lines))
            drawn.lines.append({widget, line.translated(origin)});
    }
    return drawn;
}

double relativeLuminance(const QColor& colour) {
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isLargeText(const DrawnText& text) {
    return text.pixelSize >= 24 || (text.pixelSize >= 19 && text.font.weight() >= QFont::Bold);
}

QColor backgroundOf(const DrawnWindow& window, const DrawnText& text) {
    const QRect box = text.visible.toAlignedRect() & window.image.rect();
    const QRgb ink = text.colour.rgb();
    QHash<QRgb, int> counts;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(window.image.constScanLine(y));
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb pixel = line[x] | 0xFF000000;
            if (pixel != (ink | 0xFF000000))
                ++counts[pixel];
        }
    }
    QRgb commonest = 0xFF000000;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            commonest = it.key();
        }
    return QColor::fromRgb(commonest);
}

QColor composedColour(const DrawnText& text, const QColor& background) {
    const double a = text.colour.alphaF();
    return QColor::fromRgbF(float(text.colour.redF() * a + background.redF() * (1 - a)),
                            float(text.colour.greenF() * a + background.greenF() * (1 - a)),
                            float(text.colour.blueF() * a + background.blueF() * (1 - a)));
}

QString describeWidget(const QWidget* widget) {
    if (!widget)
        return QStringLiteral("(gone)");
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(widget->metaObject()->className()), widget->objectName());
}

QStringList unreadableTexts(const DrawnWindow& window) {
    QStringList found;
    for (const DrawnText& text : window.texts) {
        if (!text.widget || !text.widget->isEnabled() || text.covered || text.visible.isEmpty() ||
            !hasLetterOrDigit(text.text) || text.colour.alpha() == 0)
            continue;
        const QColor background = backgroundOf(window, text);
        const QColor ink = composedColour(text, background);
        const double ratio = contrastRatio(ink, background);
        const double needed = isLargeText(text) ? 3.0 : 4.5;
        if (ratio < needed)
            found.append(QStringLiteral("\"%1\" (%2, %3 px) reads %4:1 (needs %5:1): %6 on %7")
                             .arg(text.text, describeWidget(text.widget))
                             .arg(text.pixelSize)
                             .arg(ratio, 0, 'f', 2)
                             .arg(needed, 0, 'f', 1)
                             .arg(ink.name(), background.name()));
    }
    return found;
}

} // namespace Nerlo::Testing

/*
 * Turns statistics colour tokens into theme colours at a clamped opacity and sets how the heat map
 * tints a day's square. It also registers the accessibility interfaces for the statistics widgets.
 * statisticsColor resolves each token through Theme for an appearance; the one-argument overload
 * uses the shared theme's current appearance. heatmapFillColor scales an accent fill by a tint
 * ceiling. That ceiling is worked out once per appearance and then kept. install registers the
 * class-name factory at most once, however many widgets call it.
 */
#include "StatisticsColors.h"

#include "BarChartWidget.h"
#include "MonthHeatmap.h"
#include "StatisticsTabBar.h"
#include "app/interface/widgets/Contrast.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace Nerlo {

QColor statisticsColor(StatisticsRules::ColorToken token, double opacity, Appearance appearance) {
    using StatisticsRules::ColorToken;
    // Each themed token goes through this lambda, which clamps the opacity into 0…1 first, so an
    // opacity of 1.4 gives a fully opaque colour and −0.2 a fully transparent one.
    const auto theme = [&](Nerlo::ColorToken themeToken) {
        QColor colour = Theme::color(themeToken, appearance);
        colour.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
        return colour;
    };
    switch (token) {
    case ColorToken::clear:
        // clear ignores the opacity entirely.
        return Qt::transparent;
    case ColorToken::accent:
        return theme(Nerlo::ColorToken::Accent);
    case ColorToken::accentStrong:
        return theme(Nerlo::ColorToken::AccentStrong);
    case ColorToken::surfaceMuted:
        return theme(Nerlo::ColorToken::SurfaceMuted);
    case ColorToken::outlineVariant:
        return theme(Nerlo::ColorToken::OutlineVariant);
    case ColorToken::textPrimary:
    // readableOnFill resolves to the same TextPrimary colour as textPrimary.
    case ColorToken::readableOnFill:
        return theme(Nerlo::ColorToken::TextPrimary);
    case ColorToken::textInverse:
        return theme(Nerlo::ColorToken::TextInverse);
    case ColorToken::textTertiary:
        return theme(Nerlo::ColorToken::TextTertiary);
    }
    // Reached only when the token holds a value outside the enumerators listed above.
    return Qt::transparent;
}

QColor statisticsColor(StatisticsRules::ColorToken token, double opacity) {
    return statisticsColor(token, opacity, Theme::shared().appearance());
}

namespace {

// Thin digits render a little below the ratio their colours give: the tint leaves room above 4.5:1.
constexpr double heatmapNumberContrast = 5.5;

// The strongest opacity of the accent over the surface on which TextPrimary still reads at the ratio above.
double heatmapTintCeiling(Appearance appearance) {
    const QColor surface = Theme::color(Nerlo::ColorToken::Surface, appearance);
    const QColor text = Theme::color(Nerlo::ColorToken::TextPrimary, appearance);
    QColor accent = Theme::color(Nerlo::ColorToken::Accent, appearance);
    double ceiling = 0;
    // Scans from fully opaque down in steps of 0.01 and keeps the first alpha whose blend over the
    // surface still gives TextPrimary the ratio. If 0.43 is the first step that passes, the
    // ceiling is 0.43. If no step down to 0.01 passes, the ceiling stays 0.
    for (int step = 100; step > 0; --step) {
        accent.setAlphaF(float(step / 100.0));
        if (Contrast::ratio(text, Contrast::composed(accent, surface)) >= heatmapNumberContrast) {
            ceiling = step / 100.0;
            break;
        }
    }
    return ceiling;
}

} // namespace

QColor heatmapFillColor(const StatisticsRules::HeatmapCellStyle& style, Appearance appearance) {
    if (style.fill != StatisticsRules::ColorToken::accent)
        return statisticsColor(style.fill, style.fillOpacity, appearance);
    // These statics are computed on the first accent call and are never recomputed afterwards.
    static const double light = heatmapTintCeiling(Appearance::light);
    static const double dark = heatmapTintCeiling(Appearance::dark);
    // Only the accent is scaled. With a fillOpacity of 0.5 and a ceiling of 0.4, the square is
    // drawn at alpha 0.2.
    return statisticsColor(style.fill, style.fillOpacity * (appearance == Appearance::dark ? dark : light), appearance);
}

QColor heatmapNumberColor(const StatisticsRules::HeatmapCellStyle& style, Appearance appearance) {
    // The number is always fully opaque and depends only on the style's number token, never on its
    // fill.
    return statisticsColor(style.number, 1, appearance);
}

namespace StatisticsAccessibility {

namespace {

// A chart or the heat map: one element with a name and, for the heat map, its caption as the value.
class GraphicAccessible final : public QAccessibleWidget {
public:
    explicit GraphicAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Chart) {}
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        // Only the Value text of a MonthHeatmap returns its caption; every other text, and every
        // text of a BarChartWidget, comes from the stock widget interface.
        if (t == QAccessible::Value)
            if (auto* heatmap = qobject_cast<MonthHeatmap*>(widget()))
                return heatmap->caption();
        return QAccessibleWidget::text(t);
    }
};

// A painted card or badge read as one text: its accessible name, nothing inside.
class TextAccessible final : public QAccessibleWidget {
public:
    explicit TextAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::StaticText) {}
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
};

// A tab of the tab bar: a button that is selected while its tab shows.
class SegmentAccessible final : public QAccessibleWidget {
public:
    explicit SegmentAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // The cast takes the widget as a QAbstractButton; the factory builds this interface only
        // for StatisticsTabSegment widgets.
        const auto* segment = static_cast<QAbstractButton*>(widget());
        // Checked and selected both follow isChecked, so the selected tab reads as both.
        s.checkable = true;
        s.checked = segment->isChecked();
        s.selectable = true;
        s.selected = segment->isChecked();
        return s;
    }
    QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }
    void doAction(const QString& name) override {
        // A press on a disabled segment does nothing.
        if (name == QAccessibleActionInterface::pressAction() && widget()->isEnabled())
            static_cast<QAbstractButton*>(widget())->click();
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    // Returning null leaves the object to Qt's other factories or to its stock interface.
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // Matching is on the fully qualified class name, so a class with any other name or namespace
    // keeps the stock interface.
    if (className == QLatin1String("Nerlo::MonthHeatmap") || className == QLatin1String("Nerlo::BarChartWidget"))
        return new GraphicAccessible(widget);
    if (className == QLatin1String("Nerlo::StatCard") || className == QLatin1String("Nerlo::StreakBadge") ||
        className == QLatin1String("Nerlo::DaySummaryCard") || className == QLatin1String("Nerlo::ShrinkingLabel"))
        return new TextAccessible(widget);
    if (className == QLatin1String("Nerlo::StatisticsTabSegment"))
        return new SegmentAccessible(widget);
    return nullptr;
}

} // namespace

void install() {
    // Every one of those constructors calls install, and this flag makes only the first call
    // register the factory.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(factory);
}

} // namespace StatisticsAccessibility

} // namespace Nerlo

#pragma once

#include <QProxyStyle>

namespace Nerlo {

// Fusion with Nerlo's scroll bars: thin, without arrow buttons, a groove of `OutlineVariant` and a thumb of
// `TextTertiary` (`TextSecondary` while hovered or dragged), so the thumb, not the groove, reads as the handle.
// Colours are read at paint time, so a theme switch needs no new style. Menu rows are as high as the faces
// their text is drawn from need: "日本語" among Latin names takes a taller line than the menu's font tells.
class NerloStyle : public QProxyStyle {
    Q_OBJECT

public:
    NerloStyle();

    static constexpr int scrollBarExtent = 10;

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
};

} // namespace Nerlo

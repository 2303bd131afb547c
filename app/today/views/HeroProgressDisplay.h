#pragma once

#include "app/records/core/UnitSystem.h"

#include <QVariantAnimation>
#include <QWidget>

namespace Nerlo {

// Today's total over the goal with the unit, the percentage and the verdict, painted. The verdict takes a
// second line where the width is too small for it (a long translation); a new total rolls towards its value
// over 0.4 s.
class HeroProgressDisplay final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString accessibleValue READ accessibleValue)

public:
    explicit HeroProgressDisplay(QWidget* parent = nullptr);

    void setValues(double totalMl, double goalMl, UnitSystem unit, bool isDayOne);
    void setCompact(bool compact);

    double totalMl() const { return m_totalMl; }
    // The total as drawn at this moment of its animation.
    double shownTotalMl() const { return m_shownTotalMl; }
    // "1250 of 2500 ml, 50%".
    QString accessibleValue() const;
    // The verdict line as shown.
    QString statusText() const;

    // The lines the verdict takes at this width.
    int statusLineCount() const;

    QSize sizeHint() const override;
    // Narrower than the popover (the statistics' Today tab) it takes more lines, and layouts measure its height
    // at the width they give it only where it does not ask for the popover's width as its least.
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct StatusLine {
        QString text;
        qreal width = 0;
    };
    // The verdict broken into lines at word boundaries: the first beside the percentage, the others the
    // whole width of `area` below it.
    QList<StatusLine> statusLines(qreal areaWidth) const;
    void retranslate();

    double m_totalMl = 0;
    double m_goalMl = 0;
    UnitSystem m_unit = UnitSystem::ml;
    bool m_isDayOne = false;
    bool m_compact = false;
    double m_shownTotalMl = 0;
    QVariantAnimation m_totalAnimation;
};

} // namespace Nerlo

#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace Nerlo {

// Today's progress as one continuous capsule (despite the name, it has no segments), painted. A new
// ratio slides the fill over 0.6 s.
class ProgressBar10Seg final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString accessibleValue READ accessibleValue)

public:
    explicit ProgressBar10Seg(QWidget* parent = nullptr);

    // Any value: above 1 fills the bar, below 0 or not a number leaves it empty.
    void setFillRatio(double fillRatio);
    double fillRatio() const { return m_fillRatio; }
    // The compact bar is 60 × 8; the full one 14 high and as wide as offered.
    void setCompact(bool compact);

    QString accessibleValue() const;
    // The filled share as drawn at this moment of its animation.
    double shownShare() const { return m_shownShare; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    double m_fillRatio = 0;
    double m_shownShare = 0;
    bool m_compact = false;
    QVariantAnimation m_fillAnimation;
};

} // namespace Nerlo

#pragma once

#include <QList>
#include <QVariant>
#include <QWidget>

class QVariantAnimation;

namespace Nerlo {

struct TwoOptionLabel {
    QVariant value;
    QString labelKey;
};

// A compact segmented choice: equal-width labels on a rounded track, the chosen one on an accent pill
// that glides over in 150 ms (ease-out). Choosing the chosen option again writes it again. Left and Right
// move the choice from the keyboard. Assistive technology sees one element whose value is the chosen label.
class UnitToggle : public QWidget {
    Q_OBJECT

public:
    UnitToggle(QList<TwoOptionLabel> options, const QString& accessibilityLabelKey, QWidget* parent = nullptr);
    // Millilitres ("onboarding.units.metric") or ounces ("onboarding.units.imperial"), values UnitSystem.
    static UnitToggle* forUnitSystem(QWidget* parent = nullptr);

    QVariant selection() const { return m_selection; }
    // From outside: shown (animated), not emitted.
    void setSelection(const QVariant& value);
    // -1 when the selection matches no option.
    int selectedIndex() const;
    QString optionLabel(int index) const;
    QString accessibilityLabel() const;
    QRect optionRect(int index) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void selectionChosen(const QVariant& value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void choose(int index);
    void animateTo(int index);

    QList<TwoOptionLabel> m_options;
    QString m_accessibilityKey;
    QVariant m_selection;
    QVariantAnimation* m_animation;
    qreal m_pillPosition = -1; // the option index the pill sits over, fractional while it moves
    int m_pillFrom = -1;
};

} // namespace Nerlo

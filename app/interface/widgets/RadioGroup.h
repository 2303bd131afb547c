#pragma once

#include <QAbstractButton>
#include <QList>
#include <QVariant>
#include <QWidget>
#include <optional>

namespace Nerlo {

struct RadioOption {
    QVariant value;
    QString titleKey;
    // Shown by the card variant only.
    std::optional<QString> descriptionKey;
    bool isRecommended = false;
};

enum class RadioGroupVariant { standard, card };
enum class RadioGroupAxis { vertical, horizontal };

class RadioOptionButton;

// One choice among a few: rows with a radio circle (standard) or bordered cards with a description
// (card), in a column or a row. A selection that matches no option shows none selected, which an exclusive
// QButtonGroup could not. Arrows move the choice from the keyboard, Space picks the focused option.
class RadioGroup : public QWidget {
    Q_OBJECT

public:
    RadioGroup(QList<RadioOption> options, RadioGroupVariant variant, RadioGroupAxis axis, QWidget* parent = nullptr);

    QVariant selection() const { return m_selection; }
    // From outside: shown, not emitted.
    void setSelection(const QVariant& value);
    const QList<RadioOptionButton*>& buttons() const { return m_buttons; }

Q_SIGNALS:
    // Every pick, the chosen option picked again included.
    void selectionChosen(const QVariant& value);

private:
    friend class RadioOptionButton;
    void select(int index);
    void moveFocus(int from, int delta);

    QList<RadioOption> m_options;
    RadioGroupVariant m_variant;
    RadioGroupAxis m_axis;
    QVariant m_selection;
    QList<RadioOptionButton*> m_buttons;
};

// One option of a RadioGroup; checked exactly while its value is the selection.
class RadioOptionButton : public QAbstractButton {
    Q_OBJECT

public:
    RadioOptionButton(RadioGroup* group, int index, RadioOption option, RadioGroupVariant variant, RadioGroupAxis axis);
    const RadioOption& option() const { return m_option; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return m_variant == RadioGroupVariant::card; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }

private:
    void retranslate();
    QString title() const;
    QString description() const;
    int badgeWidth() const;
    int cardTextWidth(int width) const;

    RadioGroup* m_group;
    int m_index;
    RadioOption m_option;
    RadioGroupVariant m_variant;
    RadioGroupAxis m_axis;
};

} // namespace Nerlo

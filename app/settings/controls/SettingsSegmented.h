#pragma once

#include <QAbstractButton>
#include <QList>
#include <QVariant>
#include <QWidget>

namespace Nerlo {

class SettingsSegmented;

// One segment of a SettingsSegmented: a radio button to assistive technology, checked while selected.
class SettingsSegmentButton : public QAbstractButton {
    Q_OBJECT

public:
    SettingsSegmentButton(SettingsSegmented* owner, int index);

    int index() const { return m_index; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The owner decides what is selected; a click only asks.
    void nextCheckState() override {}

private:
    SettingsSegmented* m_owner;
    int m_index;
};

// A segmented picker: one text segment per value on a rounded track, the selected one on a thumb. A click
// on a segment chooses its value, also when it is already chosen. A value that matches no segment shows
// none selected.
class SettingsSegmented : public QWidget {
    Q_OBJECT

public:
    struct Segment {
        QVariant value; // distinct within one control
        QString title;  // string-table key
    };
    enum class Style { standard, onAccent };

    SettingsSegmented(QList<Segment> segments, Style style = Style::standard, QWidget* parent = nullptr);

    QVariant selection() const { return m_selection; }
    // From a model: shown, not emitted.
    void setSelection(const QVariant& value);
    // -1 when the selection matches no segment.
    int selectedIndex() const;

    Style style() const { return m_style; }
    const QList<Segment>& segments() const { return m_segments; }
    SettingsSegmentButton* segmentButton(int index) const { return m_buttons.value(index); }

Q_SIGNALS:
    // The user's choice.
    void selectionChosen(const QVariant& value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void choose(int index);
    void showSelection();

    QList<Segment> m_segments;
    Style m_style;
    QVariant m_selection;
    QList<SettingsSegmentButton*> m_buttons;
};

} // namespace Nerlo

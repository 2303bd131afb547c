#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace Nerlo {

class StepButton;

// The one control for entering a number: minus, an editable value with an optional unit, plus. It keeps
// the value inside a closed range. The text typed is a draft: Return or leaving the field commits it
// (parsed; nothing valid restores the shown value, a number is clamped), and the draft follows every
// change of the value, whoever made it. The ± buttons take no focus, so clicking one never commits a draft
// in passing: the step starts from the value and the draft shows the result; from a value outside the
// range (set from outside) a step lands inside it. Up and Down in the field step too. Assistive technology
// sees one spin box with increase and decrease actions.
//
// A form's own Return shortcut and its buttons (which take no focus on click) get there before the field
// hears of it, so a form commits its drafts itself before it reads its values: commitDrafts(). Once the
// stepper is being destroyed it reports nothing, so its owner is never called back mid-teardown.
class NumericStepper : public QWidget {
    Q_OBJECT

public:
    using Formatter = std::function<QString(double)>;
    // Reads typed text; the second argument is the decimal separator of the interface language.
    using Parser = std::function<std::optional<double>(QStringView text, QChar decimalSeparator)>;

    explicit NumericStepper(QWidget* parent = nullptr);
    ~NumericStepper() override;

    // Commits the typed draft of every stepper inside `form`, as Return in each field would. A form calls
    // this first thing in its submit, whatever started it (a shortcut, a button, a step change).
    static void commitDrafts(const QWidget* form);

    // Decimal steppers pass formatDecimal with fixed digits and parseDecimal; whole-number ones the two
    // below.
    static QString formatInteger(double value);
    // An optional sign and ASCII digits, nothing else; the separator plays no part.
    static std::optional<double> parseInteger(QStringView text, QChar decimalSeparator = u'.');

    void setRange(double lower, double upper);
    double lower() const { return m_lower; }
    double upper() const { return m_upper; }
    void setStep(double step) { m_step = step; }
    void setFormatter(Formatter formatter);
    void setParser(Parser parser) { m_parse = std::move(parser); }
    void setSuffixKey(const QString& key);
    void setAccessibilityLabelKey(const QString& key);
    QString accessibilityLabel() const;
    void setInvalid(bool isInvalid);
    bool isInvalid() const { return m_invalid; }
    void setReadOnly(bool isReadOnly);
    void setFillsWidth(bool fillsWidth);
    // Settings rows set this: the compact look in the field chrome.
    void setSettingsField(bool isSettingsField);

    double value() const { return m_value; }
    // A change from outside: the draft follows, nothing is emitted. A non-finite value is refused.
    void setValue(double value);

    // The value as shown: the formatter's text with the window locale's decimal separator.
    QString displayText() const;
    QString draft() const;
    QLineEdit* field() const { return m_edit; }
    // Return in the field: the draft parsed and clamped to the range, or the shown value back when it
    // reads as no number. Nothing happens when the draft is what is shown.
    void commitDraft();

    bool canIncrement() const { return m_value < m_upper; }
    bool canDecrement() const { return m_value > m_lower; }

public Q_SLOTS:
    void increment();
    void decrement();

Q_SIGNALS:
    // The user changed the value (± or a committed draft), clamped to the range.
    void valueEdited(double value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void edit(double value);
    void syncDraft();
    void rebuildLayout();
    void retranslate();

    double m_value = 0;
    double m_lower = 0;
    double m_upper = 100;
    double m_step = 1;
    Formatter m_format;
    Parser m_parse;
    QString m_suffixKey;
    QString m_accessibilityKey;
    bool m_invalid = false;
    bool m_readOnly = false;
    bool m_fillsWidth = false;
    bool m_compact = false;

    StepButton* m_minus;
    StepButton* m_plus;
    QLineEdit* m_edit;
    QLabel* m_readOnlyValue;
    QLabel* m_suffix;
};

// NumericStepper for an integer setting: whole numbers only, `int` in and out.
class IntegerStepper : public NumericStepper {
    Q_OBJECT

public:
    explicit IntegerStepper(QWidget* parent = nullptr);
    int intValue() const { return int(value()); }
    void setIntValue(int value) { setValue(value); }

Q_SIGNALS:
    void intValueEdited(int value);
};

} // namespace Nerlo

#pragma once

#include <QLocale>
#include <QWidget>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace Nerlo {

class StepButton;

// The one control for entering a number: minus, an editable value with an optional unit, plus. It keeps
// the value inside a closed range. The text typed is a draft: Return or leaving the field commits it, and
// nothing overwrites it until then: a change of the value from outside while the user types changes the
// value underneath, and ± (which take no focus) commit the draft first and step from what was typed.
// Up and Down in the field step too. Assistive technology sees one spin box with increase and decrease
// actions.
//
// A commit stores what was typed when it reads as a number inside the range. A number outside it is
// corrected: the range's nearer end is stored and shown at once, as a number inside it would be, and a note
// says why (note(), which StepperNote shows under the field). Text that is no number stores nothing: the
// field shows the value again, with its note. Either way the field holds a valid value and has no error
// look (that is setInvalid's, for a value its owner refuses). Typing again, a step or another value drops
// the note. A submit stops at a correction (commitDrafts), so it never goes ahead with a number the user has
// not seen.
//
// The field is wide enough for the widest number it shows (either end of the range, or the value), so no
// number scrolls in it, and a number written into it shows from its start.
//
// A form's own Return shortcut and its buttons (which take no focus on click) get there before the field
// hears of it, so a form commits its drafts itself before it reads its values, and before it applies a
// change made with another of its controls: commitDrafts(). Once the stepper is being destroyed it reports
// nothing, so its owner is never called back mid-teardown.
class NumericStepper : public QWidget {
    Q_OBJECT

public:
    using Formatter = std::function<QString(double)>;
    // Reads typed text; the second argument is the decimal separator of the interface language.
    // Reads typed text in the interface language `locale` (the widget's).
    using Parser = std::function<std::optional<double>(QStringView text, const QLocale& locale)>;

    // What a commit did with the draft.
    enum class Commit {
        unchanged, // nothing typed, or the text shown typed again: nothing stored
        committed, // the number typed is the value now
        corrected, // the field shows a correction and its note: the range's end stored, or nothing for no number
    };
    // Why the number shown is not the one typed.
    enum class Correction { none, raised, lowered, unreadable };

    explicit NumericStepper(QWidget* parent = nullptr);
    ~NumericStepper() override;

    // Commits the typed draft of every stepper inside `form`, as Return in each field would. A form calls
    // this first thing in its submit, whatever started it (a shortcut, a button, a step change), and before
    // it applies a change made with one of its other controls. False when a stepper corrected its draft:
    // the first such field takes the focus, and a submit stops there, to go ahead with what is shown next time.
    // Never called from a stepper's own valueEdited: the pass that commits it reaches the form's other
    // steppers too, and only that pass can tell whether one was corrected.
    static bool commitDrafts(const QWidget* form);
    // First thing in the destructor of a form whose steppers call into its members. QWidget's own
    // destructor runs once those members are gone, and hides the window: the focus that takes from a field
    // would commit its draft, into the destroyed members. The form's steppers drop their drafts instead, as
    // a stepper being destroyed drops its own, and their connections to the form, and those of the
    // controls wrapping them, are cut.
    static void detachFromForm(QObject* form);

    // Decimal steppers pass formatDecimal with fixed digits and parseDecimal; whole-number ones the two
    // below.
    static QString formatInteger(double value);
    // A whole number as parseDecimal reads it, thousands grouped the language's way included: an
    // optional sign, digits and separators only, and no fraction.
    static std::optional<double> parseInteger(QStringView text, const QLocale& locale = QLocale::c());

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
    // A change from outside, nothing emitted: the field shows it unless it holds a draft typed or a
    // correction not yet committed. A non-finite value is refused.
    void setValue(double value);
    // A value chosen with another control (a recent amount): it replaces any draft and correction.
    void replaceValue(double value);

    // The value as shown: the formatter's text written as a figure in the widget's locale (localizedDigits).
    QString displayText() const;
    QString draft() const;
    QLineEdit* field() const { return m_edit; }
    // Gives the field the focus as the card, sheet or page it is in opens, its whole figure selected as Tab into
    // it leaves it, so the first key typed replaces the figure: a focus given in code would leave the caret
    // before the figure, and "500" typed over "250" would read "500250". Not for a click, which places the caret
    // where it fell, nor for a draft brought back after a language switch (restoreFormDrafts), which stays as
    // it was typed.
    void focusAsOpened();
    // True while the field holds text typed that no commit has taken yet.
    bool hasDraft() const { return m_typed; }

    // Text in the field that no commit has taken yet, with the language it was typed in (a commit reads it
    // so: "2.500" typed as a German is 2500 after a switch to English too).
    struct Draft {
        QString text;
        QLocale typedIn;
    };
    std::optional<Draft> uncommittedDraft() const;
    void restoreUncommittedDraft(const Draft& draft);
    // The drafts of the steppers inside a form, by their place in it, and the one that had the focus: a form
    // built again in its place (a language switch rebuilds cards) takes them over with restoreFormDrafts.
    struct FormDrafts {
        QList<std::optional<Draft>> drafts;
        qsizetype focused = -1;
    };
    static FormDrafts formDrafts(const QWidget* form);
    static void restoreFormDrafts(QWidget* form, const FormDrafts& drafts);
    // Return in the field: see the class comment.
    Commit commitDraft();

    Correction correction() const { return m_correction; }
    // Why the field shows another number than the one typed, in the interface language; empty when it
    // does not.
    QString note() const;

    bool canIncrement() const { return m_value < m_upper; }
    bool canDecrement() const { return m_value > m_lower; }

public Q_SLOTS:
    void increment();
    void decrement();

Q_SIGNALS:
    // The user changed the value (± or a committed draft), clamped to the range.
    void valueEdited(double value);
    // note() changed, or its language did.
    void noteChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void edit(double value);
    QString displayTextOf(double value) const;
    // A number the stepper shows in the field, from its start.
    void setFieldText(const QString& text);
    // Selects all the field holds, from its end back to its start, so the field shows its start.
    void selectField();
    // The field shows the pending correction, the draft typed, or else the value.
    void syncDraft();
    void showValue();
    void dropDraft();
    void setCorrection(Correction correction);
    void rebuildLayout();
    // Sizes the field for the widest number it shows.
    void fitField();
    int fieldWidthFor(const QStringList& texts) const;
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
    bool m_typed = false;
    QLocale m_typedIn;
    Correction m_correction = Correction::none;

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

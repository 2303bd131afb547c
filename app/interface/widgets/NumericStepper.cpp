#include "NumericStepper.h"

#include "KitAccessibility.h"
#include "Painting.h"
#include "StepButton.h"
#include "Theme.h"
#include "TokenLabel.h"
#include "app/interface/formatting/LocalizedFormat.h"
#include "app/records/core/UnitSystem.h"
#include "platform/core/LocalizedBundle.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <cmath>

namespace Nerlo {

NumericStepper::NumericStepper(QWidget* parent)
    : QWidget(parent), m_format([](double value) { return formatDecimal(0, value); }), m_parse(&parseDecimal),
      m_minus(new StepButton(QStringLiteral("minus"), this)), m_plus(new StepButton(QStringLiteral("plus"), this)),
      m_edit(new QLineEdit(this)),
      m_readOnlyValue(new TokenLabel(NerloFont::bodyStrong, ColorToken::TextPrimary, this)),
      m_suffix(new TokenLabel(NerloFont::caption, ColorToken::TextSecondary, this)) {
    KitAccessibility::install();
    m_edit->setFrame(false);
    m_edit->setFont(NerloFont::bodyStrong.font());
    Painting::makeTransparent(m_edit);
    m_edit->installEventFilter(this);
    m_readOnlyValue->setAlignment(Qt::AlignCenter);
    m_readOnlyValue->setMinimumWidth(64);
    m_suffix->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFocusProxy(m_edit);
    // Typing again drops a correction: its note spoke of the text before.
    connect(m_edit, &QLineEdit::textEdited, this, [this] {
        m_typed = true;
        m_typedIn = locale();
        setCorrection(Correction::none);
    });
    connect(m_minus, &QAbstractButton::clicked, this, &NumericStepper::decrement);
    connect(m_plus, &QAbstractButton::clicked, this, &NumericStepper::increment);
    rebuildLayout();
    syncDraft();
    retranslate();
}

NumericStepper::~NumericStepper() {
    // Destroying a focused field moves its focus away, and a focus loss commits: not any more.
    m_edit->removeEventFilter(this);
}

bool NumericStepper::commitDrafts(const QWidget* form) {
    NumericStepper* corrected = nullptr;
    for (NumericStepper* stepper : form->findChildren<NumericStepper*>()) {
        if (stepper->commitDraft() == Commit::corrected && !corrected)
            corrected = stepper;
    }
    if (!corrected)
        return true;
    // There, Return takes what is shown.
    if (corrected->isVisible()) {
        corrected->m_edit->setFocus(Qt::OtherFocusReason);
        corrected->selectField();
    }
    return false;
}

void NumericStepper::detachFromForm(QObject* form) {
    for (NumericStepper* stepper : form->findChildren<NumericStepper*>()) {
        // Its draft is dropped, as a stepper being destroyed drops its own.
        stepper->m_edit->removeEventFilter(stepper);
        // And whatever still reaches it reaches the form neither from the stepper nor from a control that
        // wraps it and reports in its own name (VolumeStepper).
        for (QObject* object = stepper; object && object != form; object = object->parent())
            QObject::disconnect(object, nullptr, form, nullptr);
    }
}

std::optional<NumericStepper::Draft> NumericStepper::uncommittedDraft() const {
    if (!hasDraft())
        return std::nullopt;
    return Draft{m_edit->text(), m_typedIn};
}

void NumericStepper::restoreUncommittedDraft(const Draft& draft) {
    setCorrection(Correction::none);
    m_typed = true;
    m_typedIn = draft.typedIn;
    m_edit->setText(draft.text);
    syncDraft();
}

NumericStepper::FormDrafts NumericStepper::formDrafts(const QWidget* form) {
    FormDrafts found;
    const QList<NumericStepper*> steppers = form->findChildren<NumericStepper*>();
    for (NumericStepper* stepper : steppers) {
        if (stepper->m_edit->hasFocus())
            found.focused = found.drafts.size();
        found.drafts.append(stepper->uncommittedDraft());
    }
    return found;
}

void NumericStepper::restoreFormDrafts(QWidget* form, const FormDrafts& drafts) {
    const QList<NumericStepper*> steppers = form->findChildren<NumericStepper*>();
    // A form built otherwise than before has no place to take them.
    if (steppers.size() != drafts.drafts.size())
        return;
    for (qsizetype i = 0; i < steppers.size(); ++i) {
        if (drafts.drafts[i])
            steppers[i]->restoreUncommittedDraft(*drafts.drafts[i]);
    }
    if (drafts.focused >= 0)
        steppers[drafts.focused]->m_edit->setFocus(Qt::OtherFocusReason);
}

QString NumericStepper::formatInteger(double value) {
    return formatDecimal(0, value);
}

std::optional<double> NumericStepper::parseInteger(QStringView text, const QLocale& locale) {
    // Letters would let the decimal reader take an exponent, infinity or not-a-number.
    for (const QChar c : text) {
        if (c.isLetter())
            return std::nullopt;
    }
    const std::optional<double> value = parseDecimal(text, locale);
    if (!value || !std::isfinite(*value) || std::trunc(*value) != *value)
        return std::nullopt;
    return value;
}

void NumericStepper::setRange(double lower, double upper) {
    upper = std::max(lower, upper);
    // A correction was made for the old range.
    if (lower != m_lower || upper != m_upper)
        setCorrection(Correction::none);
    m_lower = lower;
    m_upper = upper;
    syncDraft();
    fitField();
}

void NumericStepper::setFormatter(Formatter formatter) {
    // A new formatter is a new unit: text typed in the old one means something else now.
    m_format = std::move(formatter);
    dropDraft();
    fitField();
}

void NumericStepper::setSuffixKey(const QString& key) {
    m_suffixKey = key;
    retranslate();
    rebuildLayout();
}

void NumericStepper::setAccessibilityLabelKey(const QString& key) {
    m_accessibilityKey = key;
    retranslate();
}

QString NumericStepper::accessibilityLabel() const {
    return m_accessibilityKey.isEmpty() ? QString() : localizedString(m_accessibilityKey);
}

void NumericStepper::setInvalid(bool isInvalid) {
    m_invalid = isInvalid;
    update();
}

void NumericStepper::setReadOnly(bool isReadOnly) {
    m_readOnly = isReadOnly;
    rebuildLayout();
}

void NumericStepper::setFillsWidth(bool fillsWidth) {
    m_fillsWidth = fillsWidth;
    rebuildLayout();
}

void NumericStepper::setSettingsField(bool isSettingsField) {
    m_compact = isSettingsField;
    rebuildLayout();
}

void NumericStepper::setValue(double value) {
    if (!std::isfinite(value))
        return;
    // A note names the number shown; another number from outside makes it stale. The same number shown
    // again (a weight that went through the store in another unit) leaves it.
    if (displayTextOf(value) != displayTextOf(m_value))
        setCorrection(Correction::none);
    m_value = value;
    syncDraft();
    fitField();
}

void NumericStepper::replaceValue(double value) {
    if (!std::isfinite(value))
        return;
    m_value = value;
    dropDraft();
    fitField();
}

QString NumericStepper::displayText() const {
    return displayTextOf(m_value);
}

QString NumericStepper::displayTextOf(double value) const {
    // Written as every figure beside it is ("2.000" in German, as the custom amount's range and the goal's
    // readout write it), so the field, its note and its neighbours read alike; a grouped number typed back
    // reads as the same number.
    return m_format ? localizedDigits(m_format(value), locale()) : QString();
}

QString NumericStepper::note() const {
    // The number with its unit, as the field shows the two.
    const auto shown = [this](double value) {
        const QString number = displayTextOf(value);
        return m_suffixKey.isEmpty() ? number : number + u' ' + localizedString(m_suffixKey);
    };
    switch (m_correction) {
    case Correction::none:
        return {};
    case Correction::raised:
        return localizedFormat(QStringLiteral("stepper.note.raised %@"), {shown(m_value)});
    case Correction::lowered:
        return localizedFormat(QStringLiteral("stepper.note.lowered %@"), {shown(m_value)});
    case Correction::unreadable:
        return localizedFormat(QStringLiteral("stepper.note.unreadable %@"), {shown(m_value)});
    }
    return {};
}

// A step starts from what was typed, which is committed first; a draft that needs a correction shows it (and
// takes it, when it is a number) and takes no step. Clamped at both ends: a value stored before the range was
// narrowed (a 20 kg weight) steps to the range's edge rather than to another value that is refused.
void NumericStepper::increment() {
    if (commitDraft() == Commit::corrected)
        return;
    if (canIncrement())
        edit(std::clamp(m_value + m_step, m_lower, m_upper));
}

void NumericStepper::decrement() {
    if (commitDraft() == Commit::corrected)
        return;
    if (canDecrement())
        edit(std::clamp(m_value - m_step, m_lower, m_upper));
}

void NumericStepper::edit(double value) {
    m_value = value;
    dropDraft();
    fitField();
    Q_EMIT valueEdited(value);
}

NumericStepper::Commit NumericStepper::commitDraft() {
    const QString typed = m_edit->text();
    // Leaving the field, or Return, without typing is no edit: the shown text is rounded, and committing it
    // would turn a stored 250 ml into the 8.5 oz it shows, or a stored 70 kg into 154 lb. A note still speaks
    // of the number shown, so it stays.
    if (typed == displayText()) {
        m_typed = false;
        showValue();
        return Commit::unchanged;
    }
    const std::optional<double> parsed = m_parse ? m_parse(typed, m_typed ? m_typedIn : locale()) : std::nullopt;
    // Not-a-number has no place in the range; it reads as no number.
    if (!parsed || std::isnan(*parsed)) {
        dropDraft();
        setCorrection(Correction::unreadable);
        return Commit::corrected;
    }
    double clamped = std::clamp(*parsed, m_lower, m_upper);
    // "-0" reads as negative zero, which equals the range's 0 and so passes the clamp, and would be stored and
    // shown with its sign: it is zero.
    if (clamped == 0)
        clamped = 0;
    if (clamped == *parsed) {
        edit(clamped);
        return Commit::committed;
    }
    // The number shown is the value, stored at once as a number typed inside the range is; the note tells
    // why it is not the one typed.
    m_value = clamped;
    dropDraft();
    fitField();
    setCorrection(clamped > *parsed ? Correction::raised : Correction::lowered);
    Q_EMIT valueEdited(clamped);
    return Commit::corrected;
}

void NumericStepper::dropDraft() {
    m_typed = false;
    setCorrection(Correction::none);
    showValue();
}

void NumericStepper::setCorrection(Correction correction) {
    if (m_correction == correction)
        return;
    m_correction = correction;
    update();
    Q_EMIT noteChanged();
}

void NumericStepper::setFieldText(const QString& text) {
    if (m_edit->text() == text)
        return;
    m_edit->setText(text);
    // QLineEdit puts the cursor at the end and keeps the scroll of the text before: after a long number typed,
    // a number the field can barely hold would show with its first digit cut off. The cursor goes to the
    // start instead; in a field being edited the number is selected back to there, so that a key typed
    // replaces it, as after a step in a spin box.
    if (m_edit->hasFocus())
        selectField();
    else
        m_edit->setCursorPosition(0);
}

void NumericStepper::selectField() {
    const int length = int(m_edit->text().size());
    m_edit->setSelection(length, -length);
}

void NumericStepper::focusAsOpened() {
    // Selected first: the focus keeps the selection whenever it comes, now or once the window is activated.
    selectField();
    m_edit->setFocus(Qt::OtherFocusReason);
}

void NumericStepper::syncDraft() {
    if (!hasDraft()) {
        showValue();
        return;
    }
    m_minus->setEnabled(canDecrement());
    m_plus->setEnabled(canIncrement());
}

void NumericStepper::showValue() {
    const QString text = displayText();
    setFieldText(text);
    m_readOnlyValue->setText(text);
    m_minus->setEnabled(canDecrement());
    m_plus->setEnabled(canIncrement());
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, text);
        QAccessible::updateAccessibility(&event);
    }
}

bool NumericStepper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                commitDraft();
                return true;
            case Qt::Key_Up:
                increment();
                return true;
            case Qt::Key_Down:
                decrement();
                return true;
            default:
                break;
            }
        } else if (event->type() == QEvent::FocusOut) {
            commitDraft();
            update();
        } else if (event->type() == QEvent::FocusIn) {
            update();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void NumericStepper::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        if (m_correction != Correction::none)
            Q_EMIT noteChanged();
    }
    if (event->type() == QEvent::LocaleChange) {
        syncDraft();
        fitField();
        if (m_correction != Correction::none)
            Q_EMIT noteChanged();
    }
    QWidget::changeEvent(event);
}

void NumericStepper::retranslate() {
    m_suffix->setText(m_suffixKey.isEmpty() ? QString() : localizedString(m_suffixKey));
    m_edit->setAccessibleName(accessibilityLabel());
    setAccessibleName(accessibilityLabel());
    m_minus->setAccessibleName(localizedString(QStringLiteral("stepper.decrease")));
    m_plus->setAccessibleName(localizedString(QStringLiteral("stepper.increase")));
}

void NumericStepper::rebuildLayout() {
    delete layout();
    auto* row = new QHBoxLayout(this);
    if (m_compact)
        row->setContentsMargins(4, 0, 4, 0);
    else
        row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(m_compact ? 4 : 8);

    m_minus->setCompact(m_compact);
    m_plus->setCompact(m_compact);
    m_minus->setVisible(!m_readOnly);
    m_plus->setVisible(!m_readOnly);
    m_edit->setVisible(!m_readOnly);
    m_readOnlyValue->setVisible(m_readOnly);
    m_suffix->setVisible(!m_suffixKey.isEmpty());

    m_edit->setAlignment(m_compact || m_fillsWidth ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
    fitField();
    m_suffix->setMinimumWidth(m_compact ? 0 : 20);

    auto* centre = new QHBoxLayout;
    centre->setSpacing(m_compact ? 3 : 8);
    centre->addWidget(m_readOnly ? static_cast<QWidget*>(m_readOnlyValue) : m_edit);
    centre->addWidget(m_suffix);

    if (!m_readOnly)
        row->addWidget(m_minus);
    if (m_fillsWidth)
        row->addStretch();
    row->addLayout(centre);
    if (m_fillsWidth)
        row->addStretch();
    if (!m_readOnly)
        row->addWidget(m_plus);

    setMinimumHeight(m_compact ? Painting::fieldChromeHeight : 0);
    setMaximumHeight(m_compact ? Painting::fieldChromeHeight : QWIDGETSIZE_MAX);
    if (m_compact)
        setMinimumWidth(100);
    setSizePolicy(m_fillsWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    update();
}

int NumericStepper::fieldWidthFor(const QStringList& texts) const {
    const QFontMetrics metrics(m_edit->font());
    // Digits of a font may differ in width: each counts as the widest, so every number of that many digits
    // fits, not only the ends of the range.
    QChar widestDigit = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = QChar(digit);
    }
    int widest = 0;
    for (QString text : texts) {
        for (QChar& c : text) {
            if (c.isDigit())
                c = widestDigit;
        }
        widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    // QLineEdit keeps 2 px of margin on either side of its text, and the cursor needs a pixel after it; one
    // more keeps a rounded advance from cutting the last digit.
    return widest + 2 * 2 + 2;
}

void NumericStepper::fitField() {
    // Wide enough for every number the field shows without scrolling: the two ends of the range (the widest
    // of them, with their fraction digits and the language's separator) and the value, which may lie outside
    // the range when set from outside.
    const int needed = fieldWidthFor({displayTextOf(m_lower), displayTextOf(m_upper), displayText()});
    if (m_compact) {
        m_edit->setMinimumWidth(0);
        m_edit->setFixedWidth(std::max(44, needed));
    } else if (m_fillsWidth) {
        m_edit->setFixedWidth(std::max(64, needed));
    } else {
        m_edit->setMinimumWidth(std::max(64, needed));
        m_edit->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void NumericStepper::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A correction is no error: the number shown is in the range and has been handed on (or, for text that
    // was no number, is the value as it was), and a form that stores at once has stored it beside its
    // "Saved". Only a value its owner marks invalid takes the error look; the note says what was corrected.
    Painting::paintInputFrame(painter, QRectF(rect()), m_compact, m_invalid, Painting::showsFocusRing(m_edit));
}

IntegerStepper::IntegerStepper(QWidget* parent) : NumericStepper(parent) {
    setFormatter(&NumericStepper::formatInteger);
    setParser(&NumericStepper::parseInteger);
    connect(this, &NumericStepper::valueEdited, this, [this](double value) { Q_EMIT intValueEdited(int(value)); });
}

} // namespace Nerlo

#include "moc_NumericStepper.cpp"

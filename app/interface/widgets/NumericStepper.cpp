#include "NumericStepper.h"

#include "KitAccessibility.h"
#include "Painting.h"
#include "StepButton.h"
#include "Theme.h"
#include "TokenLabel.h"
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

void NumericStepper::commitDrafts(const QWidget* form) {
    for (NumericStepper* stepper : form->findChildren<NumericStepper*>())
        stepper->commitDraft();
}

QString NumericStepper::formatInteger(double value) {
    return formatDecimal(0, value);
}

std::optional<double> NumericStepper::parseInteger(QStringView text, QChar) {
    qsizetype digits = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (i == 0 && (c == u'-' || c == u'+'))
            continue;
        if (c < u'0' || c > u'9')
            return std::nullopt;
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    return parseDecimal(text, u'.');
}

void NumericStepper::setRange(double lower, double upper) {
    m_lower = lower;
    m_upper = std::max(lower, upper);
    syncDraft();
}

void NumericStepper::setFormatter(Formatter formatter) {
    m_format = std::move(formatter);
    syncDraft();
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
    m_value = value;
    syncDraft();
}

QString NumericStepper::displayText() const {
    QString text = m_format ? m_format(m_value) : QString();
    const QString separator = locale().decimalPoint();
    if (separator != QLatin1String("."))
        text.replace(QLatin1Char('.'), separator);
    return text;
}

QString NumericStepper::draft() const {
    return m_edit->text();
}

// Clamped at both ends: a value stored before the range was narrowed (a 20 kg weight) steps to the range's
// edge rather than to another value that is refused.
void NumericStepper::increment() {
    if (canIncrement())
        edit(std::clamp(m_value + m_step, m_lower, m_upper));
}

void NumericStepper::decrement() {
    if (canDecrement())
        edit(std::clamp(m_value - m_step, m_lower, m_upper));
}

void NumericStepper::edit(double value) {
    m_value = value;
    syncDraft();
    Q_EMIT valueEdited(value);
}

void NumericStepper::commitDraft() {
    // Leaving the field, or Return, without typing is no edit: the shown text is rounded, and committing it
    // would turn a stored 250 ml into the 8.5 oz it shows, or a stored 70 kg into 154 lb.
    if (m_edit->text() == displayText())
        return;
    const QString separator = locale().decimalPoint();
    const std::optional<double> parsed =
        m_parse ? m_parse(m_edit->text(), separator.size() == 1 ? separator.front() : u'.') : std::nullopt;
    // Not-a-number has no place in the range; it reads as nothing typed.
    if (!parsed || std::isnan(*parsed)) {
        syncDraft();
        return;
    }
    edit(std::clamp(*parsed, m_lower, m_upper));
}

void NumericStepper::syncDraft() {
    const QString text = displayText();
    if (m_edit->text() != text)
        m_edit->setText(text);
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
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    if (event->type() == QEvent::LocaleChange)
        syncDraft();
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
    m_edit->setMinimumWidth(m_compact ? 0 : 64);
    if (m_compact)
        m_edit->setFixedWidth(44);
    else if (m_fillsWidth)
        m_edit->setFixedWidth(64);
    else
        m_edit->setMaximumWidth(QWIDGETSIZE_MAX);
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

void NumericStepper::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Painting::paintInputFrame(painter, QRectF(rect()), m_compact, m_invalid, m_edit->hasFocus());
}

IntegerStepper::IntegerStepper(QWidget* parent) : NumericStepper(parent) {
    setFormatter(&NumericStepper::formatInteger);
    setParser(&NumericStepper::parseInteger);
    connect(this, &NumericStepper::valueEdited, this, [this](double value) { Q_EMIT intValueEdited(int(value)); });
}

} // namespace Nerlo

#include "SettingsRow.h"

#include "SettingsLabel.h"
#include "app/interface/widgets/NerloDropdown.h"
#include "app/interface/widgets/NerloTextField.h"
#include "app/interface/widgets/NumericStepper.h"
#include "app/interface/widgets/StepperNote.h"
#include "app/interface/widgets/TimePickerControl.h"
#include "platform/core/PhraseBreaks.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Nerlo {

namespace {

// A note's width: two short lines under the control, and the row's title keeps its room.
constexpr int noteWidth = 240;

template <typename Field> void useFormLook(QWidget* widget) {
    if (auto* field = qobject_cast<Field*>(widget))
        field->setSettingsField(true);
}

} // namespace

SettingsRow::SettingsRow(const QString& titleKey, const std::optional<QString>& captionKey, QWidget* control,
                         QWidget* parent)
    : QWidget(parent), m_control(control) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(16);

    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    m_title = new SettingsLabel(titleKey, NerloFont::settingsRowTitle, ColorToken::TextPrimary, this);
    m_title->setWrapping();
    text->addWidget(m_title);
    if (captionKey) {
        m_caption = new SettingsLabel(*captionKey, NerloFont::caption, ColorToken::TextSecondary, this);
        m_caption->setWrapping();
        text->addWidget(m_caption);
    }
    // Room the row has beyond its texts goes around them, never between title and caption.
    text->insertStretch(0);
    text->addStretch();
    layout->addLayout(text, 1);

    if (control) {
        markSettingsField(control);
        // An alignment keeps the control at its size hint instead of letting the row stretch it.
        if (auto* stepper = qobject_cast<NumericStepper*>(control)) {
            // A stepper's note goes right under it, at the row's trailing edge.
            auto* column = new QVBoxLayout;
            column->setSpacing(4);
            column->addWidget(control, 0, Qt::AlignRight);
            auto* note = new StepperNote(stepper, this);
            note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            note->setFixedWidth(noteWidth);
            column->addWidget(note, 0, Qt::AlignRight);
            layout->addLayout(column);
            layout->setAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        } else {
            layout->addWidget(control, 0, Qt::AlignRight | Qt::AlignVCenter);
        }
        m_namesControl = control->accessibleName().isEmpty();
        nameControl();
    }
}

void SettingsRow::nameControl() {
    if (m_namesControl && m_control)
        m_control->setAccessibleName(withoutPhraseMarks(m_title->text()));
}

void SettingsRow::markSettingsField(QWidget* control) {
    QList<QWidget*> widgets = control->findChildren<QWidget*>();
    widgets.prepend(control);
    for (QWidget* widget : widgets) {
        widget->setProperty(settingsFieldProperty, true);
        useFormLook<NerloDropdown>(widget);
        useFormLook<NerloTextField>(widget);
        useFormLook<NumericStepper>(widget);
        useFormLook<TimePickerControl>(widget);
    }
}

void SettingsRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        nameControl();
}

} // namespace Nerlo

#include "moc_SettingsRow.cpp"

/*
 * Describes each of the kit's custom-painted controls to assistive technology through one
 * accessibility factory. The factory tries the object against each control class in turn. On a
 * match it returns a wrapper that reads the control's name, value, state and actions from the
 * control's own accessors; otherwise it returns null, leaving the object to Qt's defaults. Most
 * wrappers derive from LeafAccessible, which hides inner widgets so that the control is read as a
 * single element. install registers the factory only once, however often it is called.
 */
#include "KitAccessibility.h"

#include "BrandLogo.h"
#include "ModalBackdrop.h"
#include "NerloDropdown.h"
#include "NumericStepper.h"
#include "RadioGroup.h"
#include "TokenLabel.h"
#include "UnitToggle.h"
#include "platform/core/PhraseBreaks.h"

#include <QAccessibleWidget>
#include <QLineEdit>

namespace Nerlo::KitAccessibility {

namespace {

// An element whose inner widgets are its own business: assistive technology sees the element alone.
class LeafAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    // Reporting no children keeps the control's inner widgets from being listed as separate
    // elements.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

class StepperAccessible : public LeafAccessible, public QAccessibleValueInterface {
public:
    // Presented as a spin box.
    explicit StepperAccessible(NumericStepper* stepper) : LeafAccessible(stepper, QAccessible::SpinBox) {}
    // The factory only builds this wrapper for a NumericStepper, so the downcast matches the
    // widget.
    NumericStepper* stepper() const { return static_cast<NumericStepper*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return stepper()->accessibilityLabel();
        if (t == QAccessible::Value)
            return stepper()->displayText();
        // Why the number shown is not the one typed, read with the field.
        if (t == QAccessible::Description && !stepper()->note().isEmpty())
            return withoutPhraseMarks(stepper()->note());
        // Any other text comes from Qt's default for the widget.
        return LeafAccessible::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = LeafAccessible::state();
        s.focusable = true;
        // Focus is reported from the inner field, since that is where the keyboard focus actually
        // sits.
        s.focused = stepper()->field()->hasFocus();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // Without this cast, a reader could not find currentValue, setCurrentValue or the value
        // limits.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return LeafAccessible::interface_cast(type);
    }
    QStringList actionNames() const override {
        // The two actions map onto the stepper's own increment and decrement.
        return {QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction()};
    }
    void doAction(const QString& action) override {
        if (action == QAccessibleActionInterface::increaseAction())
            stepper()->increment();
        else if (action == QAccessibleActionInterface::decreaseAction())
            stepper()->decrement();
    }
    QVariant currentValue() const override { return stepper()->value(); }
    void setCurrentValue(const QVariant& value) override {
        // A value from assistive technology is clamped to the stepper's range: 150 with an upper
        // bound of 100 sets 100.
        const double clamped = std::clamp(value.toDouble(), stepper()->lower(), stepper()->upper());
        stepper()->setValue(clamped);
        // Emitted as for an edit made by hand, so that whatever listens for edits sees this change
        // too.
        Q_EMIT stepper()->valueEdited(clamped);
    }
    QVariant maximumValue() const override { return stepper()->upper(); }
    QVariant minimumValue() const override { return stepper()->lower(); }
    // A null variant reports no step size.
    QVariant minimumStepSize() const override { return QVariant(); }
};

class ToggleAccessible : public LeafAccessible {
public:
    // The toggle is presented as a choice box.
    explicit ToggleAccessible(UnitToggle* toggle) : LeafAccessible(toggle, QAccessible::ComboBox) {}
    UnitToggle* toggle() const { return static_cast<UnitToggle*>(widget()); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return toggle()->accessibilityLabel();
        if (t == QAccessible::Value)
            return toggle()->optionLabel(toggle()->selectedIndex());
        return LeafAccessible::text(t);
    }
};

class DropdownAccessible : public LeafAccessible {
public:
    explicit DropdownAccessible(NerloDropdown* dropdown) : LeafAccessible(dropdown, QAccessible::ComboBox) {}
    NerloDropdown* dropdown() const { return static_cast<NerloDropdown*>(widget()); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return dropdown()->selectedText();
        // With no accessible name set, the selected text serves as the name as well.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return dropdown()->selectedText();
        return LeafAccessible::text(t);
    }
    // The one action opens the dropdown's menu.
    QStringList actionNames() const override { return {QAccessibleActionInterface::showMenuAction()}; }
    void doAction(const QString& action) override {
        if (action == QAccessibleActionInterface::showMenuAction())
            dropdown()->openMenu();
    }
};

class RadioOptionAccessible : public LeafAccessible {
public:
    // Each option is a radio button named by its own text.
    explicit RadioOptionAccessible(RadioOptionButton* button) : LeafAccessible(button, QAccessible::RadioButton) {}
    RadioOptionButton* button() const { return static_cast<RadioOptionButton*>(widget()); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return button()->text();
        return LeafAccessible::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = LeafAccessible::state();
        // Checkable and checked are taken from the button.
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }
    QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }
    void doAction(const QString& action) override {
        // Pressing through assistive technology clicks the button, with the same effects as a
        // click.
        if (action == QAccessibleActionInterface::pressAction())
            button()->click();
    }
};

// A label keeps in its text the phrase marks its lines break at; a reader gets the text without them.
class TokenLabelAccessible : public QAccessibleWidget {
public:
    // Not a leaf: Qt's default handling of children is kept.
    explicit TokenLabelAccessible(TokenLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
    TokenLabel* label() const { return static_cast<TokenLabel*>(widget()); }
    QString text(QAccessible::Text t) const override {
        // An unnamed label is named by its text with the phrase marks taken out.
        if (t == QAccessible::Name && label()->accessibleName().isEmpty())
            return withoutPhraseMarks(label()->text());
        // Every other text is stripped of phrase marks too.
        return withoutPhraseMarks(QAccessibleWidget::text(t));
    }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        // When the Labelled relation is asked for, the label's buddy is added to Qt's own list of
        // relations.
        if ((match & QAccessible::Labelled) && label()->buddy())
            found.append({QAccessible::queryAccessibleInterface(label()->buddy()), QAccessible::Labelled});
        return found;
    }
};

// The first class that matches wins; null leaves the object to the interface Qt would otherwise
// give it.
QAccessibleInterface* factory(const QString&, QObject* object) {
    if (auto* stepper = qobject_cast<NumericStepper*>(object))
        return new StepperAccessible(stepper);
    if (auto* toggle = qobject_cast<UnitToggle*>(object))
        return new ToggleAccessible(toggle);
    if (auto* dropdown = qobject_cast<NerloDropdown*>(object))
        return new DropdownAccessible(dropdown);
    if (auto* option = qobject_cast<RadioOptionButton*>(object))
        return new RadioOptionAccessible(option);
    if (auto* label = qobject_cast<TokenLabel*>(object))
        return new TokenLabelAccessible(label);
    // The logo is read as one graphic, with no parts inside it.
    if (auto* logo = qobject_cast<BrandLogo*>(object))
        return new LeafAccessible(logo, QAccessible::Graphic);
    // The backdrop is a plain pane and keeps its children, so the card inside it can still be
    // reached.
    if (auto* backdrop = qobject_cast<ModalBackdrop*>(object))
        return new QAccessibleWidget(backdrop, QAccessible::Pane);
    return nullptr;
}

} // namespace

void install() {
    // A function-local static is initialised once, so repeated calls do not register the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(&factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace Nerlo::KitAccessibility

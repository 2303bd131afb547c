/*
 * Lets assistive technology read any widget whose class declares an "accessibleValue" property. A
 * factory registered with QAccessible gives such widgets an interface that reports the property as
 * their value. Buttons among them also report focus and check state and offer a press action that
 * clicks them.
 */
#include "PopoverAccessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>

namespace Nerlo {

namespace {

class ValuedAccessible final : public QAccessibleWidget {
public:
    ValuedAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return widget()->property("accessibleValue").toString();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // Only buttons get focus and check state and the press action; other valued widgets keep
        // the base state.
        if (button()) {
            s.focusable = widget()->focusPolicy() != Qt::NoFocus;
            // A checkable one (a picker's cell) says whether it is the chosen one.
            s.checkable = button()->isCheckable();
            s.checked = button()->isCheckable() && button()->isChecked();
        }
        return s;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        // Prepended, so the press comes first among the actions.
        if (button())
            names.prepend(QAccessibleActionInterface::pressAction());
        return names;
    }

    void doAction(const QString& name) override {
        // A press clicks only while the widget is enabled.
        if (name == QAccessibleActionInterface::pressAction() && button() && widget()->isEnabled())
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QAbstractButton* button() const { return qobject_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // The property must be declared in the class's meta-object (Q_PROPERTY); a dynamic property
    // set at run time does not count. A null return leaves the object to Qt's other factories.
    if (!widget || widget->metaObject()->indexOfProperty("accessibleValue") < 0)
        return nullptr;
    QAccessible::Role role = QAccessible::StaticText;
    if (qobject_cast<QAbstractButton*>(widget))
        role = QAccessible::Button;
    else if (className == QLatin1String("Nerlo::ProgressBar10Seg"))
        role = QAccessible::ProgressBar;
    return new ValuedAccessible(widget, role);
}

} // namespace

void installPopoverAccessibility() {
    // A function-local static is initialised exactly once, so repeated calls never register the
    // factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace Nerlo

#pragma once

#include <QList>
#include <QMenu>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <optional>

namespace Nerlo {

// A painted field showing the chosen option's text and an up-down chevron, opening a menu of all options
// (the chosen one alone carries a checkmark), in groups under headings where the options start them.
// Choosing an entry writes its value again even when it is already chosen. Space and Return open the menu;
// the whole field is the hit area.
class NerloDropdown : public QWidget {
    Q_OBJECT

public:
    struct Option {
        QVariant value;
        QString titleKey;
        // A short text drawn before the title (an emoji), not an image name.
        std::optional<QString> icon;
        // Shown as written instead of the looked-up title.
        std::optional<QString> verbatimTitle;
        // Starts a group of the menu: a line and this heading (a string-table key) above the option.
        std::optional<QString> sectionKey;
    };

    explicit NerloDropdown(QWidget* parent = nullptr);

    void setOptions(QList<Option> options);
    const QList<Option>& options() const { return m_options; }
    QVariant selection() const { return m_selection; }
    // From outside: shown, not emitted.
    void setSelection(const QVariant& value);
    void setSettingsField(bool isSettingsField);

    // The text of an option in the field and in the menu: the icon and two blanks, then the title.
    static QString optionText(const Option& option);
    // The chosen option's text; empty when the selection matches no option.
    QString selectedText() const;
    // The title alone: the verbatim one, else the looked-up key.
    static QString titleText(const Option& option);

    // The open menu, while it is open.
    QMenu* menu() const { return m_menu; }
    void openMenu();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void selectionChosen(const QVariant& value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRect chevronArea() const;
    const Option* selectedOption() const;
    QRect textArea() const;

    QList<Option> m_options;
    QVariant m_selection;
    bool m_settingsField = false;
    QPointer<QMenu> m_menu;
};

} // namespace Nerlo

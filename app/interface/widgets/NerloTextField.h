#pragma once

#include <QLineEdit>
#include <QWidget>

namespace Nerlo {

// A single-line input: a frameless QLineEdit inside a painted frame. The rounded look (6 px corners,
// `Surface`, an `Outline` border, the given vertical padding around a line as high as what it shows needs,
// Japanese included) stands alone; the settings look is the 34 px field chrome. An optional symbol leads the text, and
// the placeholder (a string-table key) shows only while the text is empty, starting exactly where the text starts.
class NerloTextField : public QWidget {
    Q_OBJECT

public:
    explicit NerloTextField(QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return m_edit; }
    QString text() const { return m_edit->text(); }
    void setText(const QString& text) { m_edit->setText(text); }

    // The settings rows set this; every other place keeps the rounded look.
    void setSettingsField(bool isSettingsField);
    bool isSettingsField() const { return m_settingsField; }
    void setVerticalPadding(int padding);
    void setIcon(const QString& symbolName);
    void setPlaceholderKey(const QString& key, const QString& symbolName = {});
    void setInvalid(bool isInvalid);

    QSize sizeHint() const override;

Q_SIGNALS:
    void textChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout();
    QRect textArea() const;
    int lineHeight() const;

    QLineEdit* m_edit;
    bool m_settingsField = false;
    bool m_invalid = false;
    int m_verticalPadding = 8;
    // The line height the last size hint was made for.
    mutable int m_shownLineHeight = 0;
    QString m_icon;
    QString m_placeholderKey;
    QString m_placeholderIcon;
};

} // namespace Nerlo

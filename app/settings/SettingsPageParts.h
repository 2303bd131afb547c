#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace Nerlo {

// How the Profile and My drinks pages put their frame, groups, cards and rows together.
namespace SettingsPageParts {

struct Scaffold {
    QWidget* scroll; // takes focus for keyboard scrolling; named after the page
    QLabel* title;
    QLabel* caption;
    QHBoxLayout* accessory; // beside the header, at its bottom edge
    QVBoxLayout* content;   // the page's groups, 24 apart
};
// Makes `page` a scrolling page with a header; the title's accessibility identifier is `identifier`.
Scaffold scaffold(QWidget* page, const QString& identifier);

// A titled block with an optional footnote (empty key: none).
QWidget* group(QWidget* parent, const QString& titleKey, const QString& footnoteKey, QWidget* content);

struct Card {
    QWidget* widget;
    QVBoxLayout* layout;
};
Card card(QWidget* parent);
// A title, an optional caption (empty key: none) and a trailing control.
QWidget* row(QWidget* parent, const QString& titleKey, const QString& captionKey, QWidget* control);
QWidget* divider(QWidget* parent);
QAbstractButton* switchControl(QWidget* parent);
// A wrapping caption in the secondary text colour.
QLabel* caption(QWidget* parent, const QString& key);
// A segmented picker over small integer values; on an accent surface it uses the light-on-accent look.
class Segmented final : public QWidget {
    Q_OBJECT

public:
    struct Segment {
        int value;
        QString titleKey;
    };
    Segmented(QList<Segment> segments, bool onAccent, QWidget* parent);
    // From outside: shown, not emitted.
    void setSelection(int value);
    int selection() const { return m_selection; }
    QList<QAbstractButton*> buttons() const { return m_buttons; }

Q_SIGNALS:
    void chosen(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QList<Segment> m_segments;
    QList<QAbstractButton*> m_buttons;
    bool m_onAccent;
    int m_selection = -1;
};

// A selectable tile: a title and a caption in a rounded frame, the accent border when selected.
QAbstractButton* choiceTile(QWidget* parent, const QString& titleKey, const QString& captionKey);

// Looks up again the text of every label above made under `root` from a key.
void retranslate(QWidget* root);

} // namespace SettingsPageParts

} // namespace Nerlo

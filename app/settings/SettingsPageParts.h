#pragma once

#include <QString>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace Nerlo {

// How the Profile and My drinks pages put their frame, groups, cards and rows together.
namespace SettingsPageParts {

struct Scaffold {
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
// Looks up again the text of every label above made under `root` from a key.
void retranslate(QWidget* root);

} // namespace SettingsPageParts

} // namespace Nerlo

#pragma once

#include <QList>
#include <QWidget>

class QLabel;

namespace Nerlo {

class PlainButton;

// The grid of drink emoji under the drink editor's icon button. It reports each pick and stays open, so
// the user can try several; shown as a popup it closes on a click outside or Escape, as popups do.
class EmojiPicker final : public QWidget {
    Q_OBJECT

public:
    explicit EmojiPicker(QWidget* parent = nullptr);

    // The ten emoji, in the order of the grid.
    static const QStringList& emoji();

    QString icon() const { return m_icon; }
    // From outside: marks the cell of exactly this text; an icon that is none of the ten marks none.
    void setIcon(const QString& icon);
    const QList<PlainButton*>& cells() const { return m_cells; }

    // Opens as a popup under `anchor`, its arrow pointing at the anchor's centre.
    void popUp(QWidget* anchor);

Q_SIGNALS:
    void iconPicked(const QString& icon);
    // The popup closed (a click outside, Escape, or its owner).
    void dismissed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    bool isPopup() const { return windowType() == Qt::Popup; }

    QString m_icon;
    QList<PlainButton*> m_cells;
    QLabel* m_title;
    int m_arrowX = -1;
};

} // namespace Nerlo

#pragma once

#include <QLayout>
#include <QList>

namespace Nerlo {

// The button row of a card: leading buttons at the start, trailing ones at the end, all on one line
// while they fit, the buttons giving up some of their side padding where that makes them fit. When they
// still do not (a long translation), the trailing buttons move to a line of their own under the leading
// ones, and each to a line of its own where even that is too narrow: the row grows taller, and no button is
// ever narrower than its label.
class ButtonRowLayout final : public QLayout {
    Q_OBJECT

public:
    explicit ButtonRowLayout(QWidget* parent = nullptr);
    ~ButtonRowLayout() override;

    void addLeading(QWidget* widget);
    void addTrailing(QWidget* widget);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return {}; }
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        QLayoutItem* item;
        bool trailing;
    };
    // Where each item goes within `rect`; returns the height used.
    int arrange(const QRect& rect, bool apply) const;

    QList<Entry> m_entries;
};

} // namespace Nerlo

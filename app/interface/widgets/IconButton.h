#pragma once

#include "Theme.h"

#include <QAbstractButton>

namespace Nerlo {

// A symbol-only button without a bezel (a toast's close button). Its accessible name and hover help come
// from a string-table key, since there is no text to read.
class IconButton : public QAbstractButton {
    Q_OBJECT

public:
    IconButton(const QString& symbolName, int symbolSize, ColorToken colour, const QString& accessibleNameKey,
               QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QString m_symbol;
    int m_symbolSize;
    ColorToken m_colour;
    QString m_nameKey;
};

} // namespace Nerlo

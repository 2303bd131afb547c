#pragma once

#include "app/interface/widgets/Theme.h"

#include <QWidget>

namespace Nerlo {

// One of Nerlo's symbols in a colour token, `size` square. Decoration: assistive technology skips it.
class SymbolView : public QWidget {
    Q_OBJECT

public:
    explicit SymbolView(int size, QWidget* parent = nullptr);
    SymbolView(const QString& name, ColorToken colour, int size, QWidget* parent = nullptr);

    void setSymbol(const QString& name, ColorToken colour);
    QString symbol() const { return m_name; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    ColorToken m_colour = ColorToken::Accent;
};

} // namespace Nerlo

#pragma once

#include "app/interface/widgets/PlainButton.h"

namespace Nerlo {

// The dashed "add entry" button that ends the today tab and the day detail: a plus and the text in Accent,
// the whole rounded rectangle clickable.
class AddEntryButton final : public PlainButton {
    Q_OBJECT

public:
    explicit AddEntryButton(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
};

} // namespace Nerlo

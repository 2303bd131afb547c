#pragma once

#include "app/interface/widgets/PlainButton.h"

#include <QUuid>

namespace Nerlo {

class DrinkPresetRepository;

// The square button beside a preset in the settings window's drink list that pins the preset to the
// popover's quick add, or unpins it. It writes to the store and shows whatever state its owner passes
// back in; while the store works it is disabled, so two quick presses make one change.
class PinToQuickAddToggle final : public PlainButton {
    Q_OBJECT

public:
    PinToQuickAddToggle(const QUuid& presetId, bool isPinned, DrinkPresetRepository& repository,
                        QWidget* parent = nullptr);

    bool isPinned() const { return m_isPinned; }
    // The owner passes the stored value back in once the preset list has been read again.
    void setPinned(bool pinned);
    bool isWorking() const { return m_isWorking; }

Q_SIGNALS:
    // The store answered, with success or failure.
    void finished();

private:
    void toggle();
    void retranslate();

    QUuid m_presetId;
    bool m_isPinned;
    DrinkPresetRepository& m_repository;
    bool m_isWorking = false;
};

} // namespace Nerlo

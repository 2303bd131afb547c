#pragma once

#include <QWidget>
#include <functional>

class QLabel;

namespace Nerlo {

class PlainButton;

// The popover's header: the mark and the name, then the statistics, settings and quit buttons.
class PopoverTopBar final : public QWidget {
    Q_OBJECT

public:
    PopoverTopBar(std::function<void()> onTapStatistics, std::function<void()> onTapSettings,
                  QWidget* parent = nullptr);

    // What the quit button does: ends the application with exit code 0 unless replaced.
    void setQuitAction(std::function<void()> quit) { m_quit = std::move(quit); }

    PlainButton* statisticsButton() const { return m_statistics; }
    PlainButton* settingsButton() const { return m_settings; }
    PlainButton* quitButton() const { return m_quitButton; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    std::function<void()> m_quit;
    PlainButton* m_statistics;
    PlainButton* m_settings;
    PlainButton* m_quitButton;
};

} // namespace Nerlo

#pragma once

#include <QWidget>

class QBoxLayout;

namespace Nerlo {

class TokenLabel;

// A still picture of the reminder banner (the application's icon and name, a title, a message and the
// two action chips), so the user sees what a reminder looks like. Only the first chip's text changes:
// the drink a reminder would log. The banner widens with the page up to a notification's width; its texts
// wrap, and the chips stand one under the other where they do not fit side by side. One element to
// assistive technology.
class ReminderNotificationPreview : public QWidget {
    Q_OBJECT

public:
    explicit ReminderNotificationPreview(QWidget* parent = nullptr);

    // Already in the current language (it may carry the drink's name and amount).
    void setLogTitle(const QString& title);
    QString logTitle() const;
    // 1 draws it as it is; less fades the whole picture (the reminders that are off).
    void setOpacity(qreal opacity);
    qreal opacity() const { return m_opacity; }
    // Everything the banner says, in reading order.
    QString spokenText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void retranslate();
    void fitBanner();

    QWidget* m_banner;
    TokenLabel* m_appName;
    TokenLabel* m_now;
    TokenLabel* m_title;
    TokenLabel* m_body;
    TokenLabel* m_logChip;
    TokenLabel* m_snoozeChip;
    TokenLabel* m_caption;
    QBoxLayout* m_chips;
    qreal m_opacity = 1;
};

} // namespace Nerlo

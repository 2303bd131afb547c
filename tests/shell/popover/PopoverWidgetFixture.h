#pragma once

#include "FakeDeadline.h"
#include "FakeTime.h"
#include "app/shell/popover/PopoverRootView.h"
#include "tests/today/model/PopoverFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace Nerlo::Testing {

// The popover's content over the store fixture, with deadlines and timers the test fires by hand.
class PopoverWidgetFixture : public PopoverFixture {
public:
    using PopoverFixture::PopoverFixture;

    PopoverRootView& makeRoot() {
        PopoverViewModel& viewModel = model ? *model : makeModel();
        root = std::make_unique<PopoverRootView>(
            viewModel, PopoverRootView::Environment{clock, timers, [this] {
                                                        auto deadline = std::make_unique<FakeDeadline>();
                                                        deadlines.append(deadline.get());
                                                        return deadline;
                                                    }});
        root->show();
        return *root;
    }

    // The control with the identifier, failing the test with what it sought when there is none.
    template <typename T = QWidget> T* find(const QString& identifier) {
        QWidget* top = root.get();
        T* found = top->findChild<T*>(identifier);
        if (!found)
            QTest::qFail(qPrintable(QStringLiteral("no control \"%1\"").arg(identifier)), __FILE__, __LINE__);
        return found;
    }

    // The deadline of the undo card now on screen.
    FakeDeadline* undoDeadline() const { return deadlines.isEmpty() ? nullptr : deadlines.last(); }

    FakeMonotonicClock monotonic;
    FakeTimerFactory timers{monotonic, &clock};
    QList<FakeDeadline*> deadlines;
    std::unique_ptr<PopoverRootView> root;
};

} // namespace Nerlo::Testing

/*
 * Drives StatusItemReveal::reveal on a fake clock and fake timers. The anchor's frame follows a
 * scripted function of elapsed time, and each step the reveal calls is logged as
 * name@milliseconds, then compared with an expected list. Each data row picks a script and whether
 * the item starts shown. Advancing ten fake seconds runs the whole reveal, after which deferred
 * deletion must leave the timer factory empty. Further slots check that quitting the event loop
 * frees a reveal still following, and tabulate the two popover policy functions over every
 * combination of their flags.
 */
#include "FakeTime.h"
#include "TestMain.h"
#include "kit/core/StatusItemReveal.h"

#include <QTimer>

using namespace QuendrelKit;
using namespace std::chrono_literals;
using Nerlo::Testing::FakeMonotonicClock;
using Nerlo::Testing::FakeTimerFactory;

namespace {

// An anchor whose frame is a function of the milliseconds since the reveal began.
class ScriptedAnchor final : public RevealAnchor {
public:
    using Script = std::function<std::optional<QRect>(qint64 ms)>;
    // Records the clock's time at construction, so the script's argument counts from here. The
    // tests build the anchor just before reveal() with the clock unadvanced, so this equals the
    // reveal's own elapsed time. The clock is held by reference and must outlive the anchor.
    ScriptedAnchor(const FakeMonotonicClock& clock, Script script)
        : m_clock(clock), m_start(clock.now()), m_script(std::move(script)) {}
    std::optional<QRect> anchorFrame() const override {
        // Truncates to whole milliseconds, so the script sees 1128 for any time from 1128.0 up to
        // just under 1129 ms.
        return m_script(std::chrono::duration_cast<std::chrono::milliseconds>(m_clock.now() - m_start).count());
    }

private:
    const FakeMonotonicClock& m_clock;
    std::chrono::nanoseconds m_start;
    Script m_script;
};

enum class Scenario { alreadyShown, still, movingUntilGiveUp, absent, movesWhileFollowing, closedWhileFollowing };

// The frame every script starts from; each move is a horizontal shift of it.
const QRect itemFrame(1800, 0, 24, 24);

} // namespace

Q_DECLARE_METATYPE(Scenario)

class StatusItemRevealTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Polls every 16 ms: 8 equal comparisons end at 128 ms, the 3.0 s give-up comes at the poll of
    // 3008 ms, and following ends 2.5 s after showing.
    void revealRunsItsPhases_data() {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("already shown") << Scenario::alreadyShown << QStringList{"completion@0"};
        QTest::newRow("still anchor") << Scenario::still << QStringList{"show@128", "completion@128", "unpin@2628"};
        QTest::newRow("moving until 3.0 s")
            << Scenario::movingUntilGiveUp << QStringList{"show@3008", "completion@3008", "unpin@5508"};
        // Without a frame the item is never shown, yet completion still runs at the give-up.
        QTest::newRow("no frame") << Scenario::absent << QStringList{"completion@3008"};
        // The script moves the frame at 1050, 1600 and 2700 ms. The first two moves are reported
        // at 1128 and 1628; the third comes after the unpin at 2628 and is never reported.
        QTest::newRow("moves at 1.0 s, 1.5 s and after 2.5 s")
            << Scenario::movesWhileFollowing
            << QStringList{"show@128", "completion@128", "reposition@1128", "reposition@1628", "unpin@2628"};
        // isShown turns false from 1100 ms, and the reveal unpins at 1128 instead of reporting the
        // move made at 1050.
        QTest::newRow("closed at 1.0 s") << Scenario::closedWhileFollowing
                                         << QStringList{"show@128", "completion@128", "unpin@1128"};
    }
    void revealRunsItsPhases() {
        QFETCH(Scenario, scenario);
        QFETCH(QStringList, events);
        FakeMonotonicClock clock;
        FakeTimerFactory timers(clock);
        const auto start = clock.now();
        const auto at = [&] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(clock.now() - start).count();
        };

        ScriptedAnchor::Script script = [](qint64) { return std::optional(itemFrame); };
        if (scenario == Scenario::movingUntilGiveUp)
            script = [](qint64 ms) { return std::optional(itemFrame.translated(-int(std::min<qint64>(ms, 3000)), 0)); };
        else if (scenario == Scenario::absent)
            script = [](qint64) { return std::optional<QRect>(); };
        else if (scenario == Scenario::movesWhileFollowing || scenario == Scenario::closedWhileFollowing)
            script = [](qint64 ms) {
                // Counts the thresholds passed. At 1200 ms moves is 1 and the frame sits 30 px
                // left of itemFrame; at 2000 ms it is 2, 60 px left.
                const int moves = (ms >= 1050) + (ms >= 1600) + (ms >= 2700);
                return std::optional(itemFrame.translated(-30 * moves, 0));
            };
        // Only the already-shown row starts shown, and there the reveal completes at 0 ms without
        // calling show.
        bool shown = scenario == Scenario::alreadyShown;
        QStringList seen;
        const auto note = [&](const char* what) { seen << QStringLiteral("%1@%2").arg(QLatin1String(what)).arg(at()); };

        StatusItemReveal::Steps steps;
        steps.isShown = [&] {
            if (scenario == Scenario::closedWhileFollowing && at() >= 1100)
                shown = false;
            return shown;
        };
        steps.show = [&] {
            // QVERIFY inside a lambda returns only from the lambda, but the failure is still
            // recorded against the running test.
            QVERIFY(!shown);
            shown = true;
            note("show");
        };
        steps.reposition = [&] {
            QVERIFY(shown);
            note("reposition");
        };
        steps.unpin = [&] { note("unpin"); };
        steps.completion = [&] { note("completion"); };
        StatusItemReveal::reveal(std::make_shared<ScriptedAnchor>(clock, script), steps, clock, timers);
        // Ten seconds reaches past the latest expected event, 5508 ms, so every fake timer the
        // reveal starts has fired.
        timers.advance(10s);
        QCOMPARE(seen, events);
        // The finished reveal goes while its timer's factory is still here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(timers.timers().empty());
    }

    // Quitting while the reveal still follows the item frees it, with its steps, as the event loop ends.
    void aRevealStillFollowingGoesWhenTheApplicationQuits() {
        FakeMonotonicClock clock;
        FakeTimerFactory timers(clock);
        bool shown = false;
        // held is moved into unpin, so watch expires only once the steps holding that lambda are
        // destroyed.
        auto held = std::make_shared<int>(0);
        const std::weak_ptr<int> watch = held;
        StatusItemReveal::Steps steps;
        steps.isShown = [&shown] { return shown; };
        steps.show = [&shown] { shown = true; };
        steps.reposition = [] {};
        steps.unpin = [held = std::move(held)] {};
        StatusItemReveal::reveal(
            std::make_shared<ScriptedAnchor>(clock, [](qint64) { return std::optional(itemFrame); }), std::move(steps),
            clock, timers);
        // By 500 ms the still anchor has shown the item at 128 ms, and following lasts until 2628
        // ms, so the reveal is still alive here.
        timers.advance(500ms);
        QVERIFY(shown);
        QVERIFY(!watch.expired());
        // Queued so that exec() starts and then returns at once; the reveal must be freed as that
        // loop ends.
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        QCoreApplication::exec();
        QVERIFY(watch.expired());
        QVERIFY(timers.timers().empty());
    }

    void launchRevealNeedsOnboardingOnly_data() {
        QTest::addColumn<bool>("onboarded");
        QTest::addColumn<bool>("atLogin");
        QTest::addColumn<bool>("uiTest");
        QTest::addColumn<bool>("reveal");
        for (int bits = 0; bits < 8; ++bits)
            QTest::addRow("%d", bits) << bool(bits & 1) << bool(bits & 2) << bool(bits & 4) << (bits == 1);
    }
    void launchRevealNeedsOnboardingOnly() {
        QFETCH(bool, onboarded);
        QFETCH(bool, atLogin);
        QFETCH(bool, uiTest);
        QFETCH(bool, reveal);
        QCOMPARE(PopoverRevealPolicy::shouldRevealOnLaunch(onboarded, atLogin, uiTest), reveal);
    }

    void dismissNeedsAShownTransientPopoverOnly_data() {
        QTest::addColumn<int>("bits");
        for (int bits = 0; bits < 16; ++bits)
            QTest::addRow("%d", bits) << bits;
    }
    void dismissNeedsAShownTransientPopoverOnly() {
        QFETCH(int, bits);
        // Each flag is one bit of bits; only the first flag set alone, bits == 1, dismisses.
        QCOMPARE(PopoverFocusDismissPolicy::shouldDismiss(bits & 1, bits & 2, bits & 4, bits & 8), bits == 1);
    }
};

NERLO_TEST_MAIN(StatusItemRevealTest)
#include "tst_statusitemreveal.moc"

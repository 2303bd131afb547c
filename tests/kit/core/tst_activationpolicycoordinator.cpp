/*
 * Tests the reference counting in ActivationPolicyCoordinator with a fake backend that records
 * every policy switch. Each row is a string of acquire and release steps, together with the
 * switches and the final count it should produce.
 */
#include "TestMain.h"
#include "kit/core/ActivationPolicyCoordinator.h"

using namespace QuendrelKit;

namespace {

class FakePolicy final : public ActivationPolicyBackend {
public:
    // Holds a reference to the test's list, so that list must outlive the coordinator that owns
    // this backend.
    explicit FakePolicy(ActivationPolicy start, QList<ActivationPolicy>& changes)
        : m_policy(start), m_changes(changes) {}
    ActivationPolicy policy() const override { return m_policy; }
    // Records each switch, so a row fails on any switch it did not expect, or on switches in the
    // wrong order.
    void setPolicy(ActivationPolicy policy) override {
        m_policy = policy;
        m_changes << policy;
    }

private:
    ActivationPolicy m_policy;
    QList<ActivationPolicy>& m_changes;
};

} // namespace

class ActivationPolicyCoordinatorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void policyComesBackWithTheLastRelease_data() {
        QTest::addColumn<ActivationPolicy>("start");
        QTest::addColumn<QString>("steps"); // a: acquire, r: release
        QTest::addColumn<QList<ActivationPolicy>>("changes");
        QTest::addColumn<int>("count");
        using P = ActivationPolicy;
        // The first acquire switches accessory to regular and the second only counts. One release
        // leaves the count at 1, with no switch back.
        QTest::newRow("two windows, one closes") << P::accessory << "aar" << QList<P>{P::regular} << 1;
        QTest::newRow("both close") << P::accessory << "aarr" << QList<P>{P::regular, P::accessory} << 0;
        // A backend that is already regular is never switched, on acquire or on release.
        QTest::newRow("already regular") << P::regular << "ar" << QList<P>{} << 0;
        // Releases with no acquire before them leave the count at 0 and switch nothing.
        QTest::newRow("unmatched release") << P::accessory << "rr" << QList<P>{} << 0;
        // The extra release is ignored, and the next acquire starts a fresh cycle from accessory.
        QTest::newRow("release too many, then a new cycle")
            << P::accessory << "arra" << QList<P>{P::regular, P::accessory, P::regular} << 1;
    }
    void policyComesBackWithTheLastRelease() {
        QFETCH(ActivationPolicy, start);
        QFETCH(QString, steps);
        QFETCH(QList<ActivationPolicy>, changes);
        QFETCH(int, count);
        QList<ActivationPolicy> seen;
        ActivationPolicyCoordinator coordinator(std::make_unique<FakePolicy>(start, seen));
        for (const QChar step : steps) {
            if (step == u'a')
                coordinator.acquire();
            else
                coordinator.release();
        }
        QCOMPARE(seen, changes);
        QCOMPARE(coordinator.refCount(), count);
    }
};

NERLO_TEST_MAIN(ActivationPolicyCoordinatorTest)
#include "tst_activationpolicycoordinator.moc"

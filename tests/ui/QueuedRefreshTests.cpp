/*
 * Checks that refresh requests are gathered into one callback run from the event loop, and that
 * the run is put off while a hold or a modal dialog exists. The tests turn the loop by hand with
 * processEvents() and count the runs after each turn.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>

#include <memory>

#include "ui/QueuedRefresh.h"

namespace corvella {
namespace {

class QueuedRefreshTest : public ::testing::Test {
protected:
    int runs = 0;
    QueuedRefresh refresh{[this] { ++runs; }};
};

TEST_F(QueuedRefreshTest, RequestsOfOneTurnShareOneRunAfterIt)
{
    refresh.request();
    refresh.request();
    EXPECT_EQ(runs, 0);

    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(refresh.isPending());

    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

TEST_F(QueuedRefreshTest, ARequestDuringTheRunGetsARunOfItsOwn)
{
    QueuedRefresh again([this, &again] {
        // Asks again only in the first run; without this condition every run would queue another.
        if (++runs == 1) {
            again.request();
        }
    });

    again.request();
    QCoreApplication::processEvents();
    // A second turn, since a request made during a run may be served only in the next one.
    QCoreApplication::processEvents();

    EXPECT_EQ(runs, 2);
}

TEST_F(QueuedRefreshTest, WaitsWhileHeldAndRunsOnceAfterTheLastHoldIsReleased)
{
    // One hold ends by destruction and the other by release(), so both ways of letting go are
    // covered.
    auto menu = std::make_unique<QueuedRefresh::Hold>(refresh.hold());
    QueuedRefresh::Hold drag = refresh.hold();
    refresh.request();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);

    menu.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);

    drag.release();
    // Letting go of the last hold only queues the run; it doesn't call back from inside release().
    EXPECT_EQ(runs, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

TEST_F(QueuedRefreshTest, AHoldTakenAfterTheRequestStillDefersTheRun)
{
    refresh.request();
    // The request is already queued here, so holds have to be looked at when the run is due, not
    // only when it is requested.
    QueuedRefresh::Hold hold = refresh.hold();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);

    hold.release();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

TEST_F(QueuedRefreshTest, WaitsForAnOpenModalDialogAndRunsOnceAfterItIsGone)
{
    auto dialog = std::make_unique<QDialog>();
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    refresh.request();
    QCoreApplication::processEvents();
    // A second request while the first still waits must not lead to a second run later.
    refresh.request();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(refresh.isPending());

    dialog.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(refresh.isPending());
}

TEST_F(QueuedRefreshTest, AMovedHoldCountsOnceAndOutlivingTheRefreshIsHarmless)
{
    QueuedRefresh::Hold moved;
    {
        auto shortLived = std::make_unique<QueuedRefresh>([] {});
        QueuedRefresh::Hold first = shortLived->hold();
        moved = std::move(first);
        EXPECT_TRUE(shortLived->isHeld());
        // The moved-from hold no longer counts, so releasing it must leave the refresh held.
        first.release();
        EXPECT_TRUE(shortLived->isHeld());
    }
    // The refresh was destroyed at the end of the block, so this release must not touch it.
    moved.release();
}

} // namespace
} // namespace corvella

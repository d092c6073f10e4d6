/*
 * Steps a frame ticker by hand with made-up times, so no real clock is involved. Listeners stay
 * registered and run by priority, while frame callbacks run once, ahead of the listeners. Each
 * callback adds a mark to a string or a list, which shows the order within a frame and what
 * carries over to the next one.
 */
#include "platform/app/FrameTicker.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(FrameTickerTest, FrameCallbacksThenListenersByPriorityThenInsertion) {
    FrameTicker ticker;
    std::string order;
    // Registered out of priority order, with two Low and two Normal listeners, so that both
    // sorting rules show in the result.
    ticker.add([&](const FrameTicker&) { order += "L1 "; }, TickerPriority::Low);
    ticker.add([&](const FrameTicker&) { order += "N1 "; });
    ticker.add([&](const FrameTicker&) { order += "H1 "; }, TickerPriority::High);
    ticker.add([&](const FrameTicker&) { order += "N2 "; });
    ticker.add([&](const FrameTicker&) { order += "L2 "; }, TickerPriority::Low);
    // The callback receives the time given to tick, hence "F100".
    ticker.requestFrame([&](std::int64_t t) { order += "F" + std::to_string(t) + " "; });
    ticker.tick(100);
    EXPECT_EQ(order, "F100 H1 N1 N2 L1 L2 ");
    order.clear();
    ticker.tick(116);  // frame callbacks are one-shot
    EXPECT_EQ(order, "H1 N1 N2 L1 L2 ");
}

TEST(FrameTickerTest, ChangesDuringAFrame) {
    FrameTicker ticker;
    std::string order;
    FrameCallbackId self = 0, later = 0;
    // Both ids are captured by reference: they are assigned after the lambda is made but before
    // the first tick.
    self = ticker.add([&](const FrameTicker&) {
        order += "a";
        ticker.remove(self);  // removing itself while running
        ticker.add([&](const FrameTicker&) { order += "n"; }, TickerPriority::High);  // from the next frame
        ticker.remove(later);  // a later listener removed before its turn does not run
        ticker.requestFrame([&](std::int64_t) { order += "f"; });
    });
    later = ticker.add([&](const FrameTicker&) { order += "x"; });
    ticker.add([&](const FrameTicker&) { order += "b"; });
    ticker.tick(0);
    EXPECT_EQ(order, "ab");
    ticker.tick(16);
    // The second frame adds "fnb": the requested frame callback first, then the High listener,
    // then the Normal one.
    EXPECT_EQ(order, "abfnb");
    // Left are "n" and "b"; "a" and "x" were removed in the first frame.
    EXPECT_EQ(ticker.listenerCount(), 2u);
    const auto id = ticker.requestFrame([&](std::int64_t) { order += "?"; });
    ticker.cancelFrame(id);
    ticker.tick(32);
    EXPECT_EQ(order, "abfnbnb");
}

TEST(FrameTickerTest, DeltaIsTheFrameLengthInSixtiethsOfASecond) {
    FrameTicker ticker;
    std::vector<double> deltas;
    ticker.add([&](const FrameTicker& t) { deltas.push_back(t.deltaFrames()); });
    // A step of 50 ms is 50 * 60 / 1000 = 3 frames, and a repeated time gives 0. The first tick
    // has no earlier one to measure from and counts as one frame.
    for (std::int64_t now : {1000, 1050, 1050, 1100}) ticker.tick(now);
    ASSERT_EQ(deltas.size(), 4u);
    EXPECT_DOUBLE_EQ(deltas[0], 1.0);  // first frame
    EXPECT_DOUBLE_EQ(deltas[1], 3.0);
    EXPECT_DOUBLE_EQ(deltas[2], 0.0);
    EXPECT_DOUBLE_EQ(deltas[3], 3.0);
}

}  // namespace
}  // namespace platform

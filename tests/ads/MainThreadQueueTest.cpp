/*
 * Checks that queued work runs only when the queue is drained, on the thread that drains it, once
 * each and in the order it was posted.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ads/MainThreadQueue.h"

TEST(MainThreadQueueTest, WorkPostedFromOtherThreadsRunsOnTheDrainingThreadOnly) {
    MainThreadQueue queue;
    const std::thread::id main = std::this_thread::get_id();
    std::atomic<int> ranElsewhere{0};
    // A plain int is enough because only the draining thread should touch it; the counter for
    // strays is atomic, as other threads would write it.
    int ran = 0;
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t)
        senders.emplace_back([&] {
            for (int i = 0; i < 500; ++i)
                queue.Post([&] {
                    if (std::this_thread::get_id() != main) ++ranElsewhere;
                    ++ran;
                });
        });
    // Draining while they post loses nothing and runs nothing twice.
    while (ran < 2000) {
        queue.Drain();
        std::this_thread::yield();
    }
    for (auto& s : senders) s.join();
    // Runs anything still queued after the senders have ended, so a piece of work run twice would
    // push the count past 2000.
    queue.Drain();
    EXPECT_EQ(ran, 2000);
    EXPECT_EQ(ranElsewhere, 0);
}

TEST(MainThreadQueueTest, WorkPostedByWorkWaitsForTheNextDrain) {
    MainThreadQueue queue;
    std::vector<int> order;
    queue.Post([&] {
        order.push_back(1);
        queue.Post([&] { order.push_back(3); });
    });
    queue.Post([&] { order.push_back(2); });
    queue.Drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    queue.Drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    queue.Post([&] { order.push_back(4); });
    // Drops the waiting work without running it, so the 4 never arrives.
    queue.Clear();
    queue.Drain();
    EXPECT_EQ(order.size(), 3u);
}

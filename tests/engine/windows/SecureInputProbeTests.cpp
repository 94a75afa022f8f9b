#include "engine/windows/SecureInputProbe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "tests/engine/windows/fakes/FakeProbeWorker.h"

namespace varlune {
namespace {

using testing::FakeProbeClock;
using testing::FakeProbeWorker;

// Counts ResultChanged raises and lets the test wait for one.
class ChangeCounter {
  public:
    explicit ChangeCounter(SecureInputProbe& probe) {
        probe.ResultChanged().Add([this] {
            std::lock_guard lock(mutex_);
            ++count_;
            cv_.notify_all();
        });
    }
    bool WaitFor(int count) {
        std::unique_lock lock(mutex_);
        return cv_.wait_for(lock, std::chrono::seconds(10), [&] { return count_ >= count; });
    }
    int Count() {
        std::lock_guard lock(mutex_);
        return count_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable cv_;
    int count_ = 0;
};

class SecureInputProbeTest : public ::testing::Test {
  protected:
    void TearDown() override {
        probe.reset();
        worker.JoinAll();
    }

    std::shared_ptr<FakeProbeClock> clock = std::make_shared<FakeProbeClock>();
    // Declared before the probe: the probe is destroyed first, then its threads are joined.
    FakeProbeWorker worker;
    std::unique_ptr<SecureInputProbe> probe =
        std::make_unique<SecureInputProbe>(worker.Collaborators(clock));
};

TEST_F(SecureInputProbeTest, AnswerWithinTheBudgetIsReturned) {
    clock->waitForAnswers = true;
    worker.AnswerAtOnce(false);
    EXPECT_FALSE(probe->Query(0x1234));
    worker.AnswerAtOnce(true);
    EXPECT_TRUE(probe->Query(0x5678));
    EXPECT_EQ(worker.Windows(), (std::vector<WindowHandle>{0x1234, 0x5678}));
    EXPECT_EQ(worker.Starts(), 1);  // one worker serves every question
}

TEST_F(SecureInputProbeTest, UnansweredQuestionIsSecureAndTheLateAnswerRaisesResultChanged) {
    ChangeCounter changes(*probe);
    const std::int64_t asked = clock->Now();
    EXPECT_TRUE(probe->Query(0x10));  // no answer within 30 ms
    EXPECT_EQ(clock->Now(), asked + 30);
    ASSERT_TRUE(worker.WaitForCalls(1));

    clock->Advance(10);  // the answer comes at 40 ms
    worker.Answer(false);
    ASSERT_TRUE(changes.WaitFor(1));
    EXPECT_EQ(probe->LastResult().Request, 1u);
    EXPECT_FALSE(probe->LastResult().Secure);

    // The next question is answered in time; an answer in time raises nothing.
    clock->waitForAnswers = true;
    worker.AnswerAtOnce(true);
    EXPECT_TRUE(probe->Query(0x10));
    EXPECT_EQ(changes.Count(), 1);
}

TEST_F(SecureInputProbeTest, LateAnswerEqualToThePreviousOneRaisesNothing) {
    ChangeCounter changes(*probe);
    EXPECT_TRUE(probe->Query(0x10));
    ASSERT_TRUE(worker.WaitForCalls(1));
    clock->Advance(10);
    worker.Answer(true);  // the same as the initial result

    // A second late answer that differs proves the first one was processed without a raise.
    EXPECT_TRUE(probe->Query(0x10));
    ASSERT_TRUE(worker.WaitForCalls(2));
    clock->Advance(10);
    worker.Answer(false);
    ASSERT_TRUE(changes.WaitFor(1));
    EXPECT_EQ(probe->LastResult().Request, 2u);
    EXPECT_EQ(changes.Count(), 1);
}

TEST_F(SecureInputProbeTest, HungWorkersAreAbandonedAfterTheStuckLimitAtMostThree) {
    EXPECT_TRUE(probe->Query(1));
    ASSERT_TRUE(worker.WaitForCalls(1));

    clock->Advance(1900);  // 1930 ms busy: not yet stuck
    EXPECT_TRUE(probe->Query(2));
    EXPECT_EQ(worker.Starts(), 1);
    EXPECT_EQ(probe->AbandonedWorkers(), 0);

    for (int abandoned = 1; abandoned <= 3; ++abandoned) {
        clock->Advance(2000);
        EXPECT_TRUE(probe->Query(3));
        EXPECT_EQ(probe->AbandonedWorkers(), abandoned);
        EXPECT_EQ(worker.Starts(), abandoned + 1);
        ASSERT_TRUE(worker.WaitForCalls(abandoned + 1));
    }

    // Three are outstanding: the fourth hung worker stays and every question answers secure.
    clock->Advance(5000);
    EXPECT_TRUE(probe->Query(4));
    EXPECT_EQ(worker.Starts(), 4);
    EXPECT_EQ(probe->AbandonedWorkers(), 3);

    // Workers that finally return after abandonment or disposal publish nothing; the
    // abandoned ones are counted off.
    probe->Dispose();
    for (int i = 0; i < 4; ++i) {
        worker.Answer(false);
    }
    worker.JoinAll();
    EXPECT_EQ(probe->AbandonedWorkers(), 0);
    EXPECT_TRUE(probe->LastResult().Secure);
    EXPECT_EQ(worker.Cleanups(), 4);
}

TEST_F(SecureInputProbeTest, FailedInitialiserIsRetriedNoEarlierThanTheRestartDelay) {
    worker.initializeResult = false;
    EXPECT_TRUE(probe->Query(1));
    worker.JoinAll();  // the worker ended at once
    EXPECT_EQ(worker.Cleanups(), 1);

    clock->Advance(999 - 30);
    EXPECT_TRUE(probe->Query(1));
    EXPECT_EQ(worker.Starts(), 1);

    clock->Advance(1);  // 1000 ms after the worker ended
    worker.initializeResult = true;
    worker.AnswerAtOnce(false);
    clock->waitForAnswers = true;
    EXPECT_FALSE(probe->Query(1));
    EXPECT_EQ(worker.Starts(), 2);
}

TEST_F(SecureInputProbeTest, ThreadThatCannotStartAnswersSecureAndIsRetriedLater) {
    worker.failThreadStart = true;
    EXPECT_TRUE(probe->Query(1));
    worker.failThreadStart = false;
    clock->Advance(500);
    EXPECT_TRUE(probe->Query(1));
    EXPECT_EQ(worker.Starts(), 0);
    clock->Advance(1000);
    worker.AnswerAtOnce(false);
    clock->waitForAnswers = true;
    EXPECT_FALSE(probe->Query(1));
    EXPECT_EQ(worker.Starts(), 1);
}

TEST_F(SecureInputProbeTest, ProbeFunctionThatThrowsAnswersSecure) {
    worker.throwFromProbe = true;
    clock->waitForAnswers = true;
    EXPECT_TRUE(probe->Query(1));
    EXPECT_EQ(probe->LastResult().Request, 1u);  // answered, not timed out
    EXPECT_TRUE(probe->LastResult().Secure);
}

TEST_F(SecureInputProbeTest, AfterDisposalEveryQuestionIsSecureAtOnce) {
    clock->waitForAnswers = true;
    worker.AnswerAtOnce(false);
    EXPECT_FALSE(probe->Query(1));
    probe->Dispose();
    const std::int64_t before = clock->Now();
    EXPECT_TRUE(probe->Query(1));
    EXPECT_EQ(clock->Now(), before);
    EXPECT_EQ(worker.Windows().size(), 1u);
    worker.JoinAll();
    EXPECT_EQ(worker.Cleanups(), 1);
}

TEST_F(SecureInputProbeTest, WorkerHungAtDisposalEndsLaterWithoutTheProbe) {
    ChangeCounter* never = new ChangeCounter(*probe);
    EXPECT_TRUE(probe->Query(1));
    ASSERT_TRUE(worker.WaitForCalls(1));
    probe.reset();  // waits 100 ms of its clock, then leaves the worker behind
    delete never;
    clock->Advance(100);
    worker.Answer(false);
    worker.JoinAll();  // the worker ends on state it shares, raising nothing
    EXPECT_EQ(worker.Cleanups(), 1);
}

}  // namespace
}  // namespace varlune

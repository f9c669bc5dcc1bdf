#pragma once
// Items from one reading thread through a pool of working threads to one writing thread,
// in batches, the writing side receiving them in the order they were read.
//
// Between the two halves of its work a batch takes its place in a running count, in the
// order of the batches: a working thread tells how many of its items count (the piles
// that enter the reports) and learns how many counted in every batch before it, so that
// the work after the count (numbering the entries) is the same as if one thread had done
// everything in order. At most `capacity` batches are between the reading and the
// writing side at once, so that memory does not grow with the input.
//
// Every batch taken must be counted once and then handed on with done(), whatever
// happened to it: the batches after it wait for its count.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace rockpile {

template <typename Item>
class OrderedBatches {
public:
    struct Batch {
        std::uint64_t index = 0;
        std::vector<Item> items;
    };

    OrderedBatches(std::size_t batchSize, std::size_t capacity) : batchSize_(batchSize), capacity_(capacity)
    {
        filling_.reserve(batchSize_);
    }

    // The reading thread: the next item. False once the run has stopped.
    bool add(Item&& item)
    {
        filling_.push_back(std::move(item));
        if (filling_.size() >= batchSize_) send();
        return !stopped();
    }
    // The reading thread: nothing more comes.
    void finish()
    {
        send();
        std::lock_guard lock(mutex_);
        finished_ = true;
        workToDo_.notify_all();
        batchDone_.notify_all();
    }

    // A working thread: the next batch to work on; false when there is none to come.
    bool take(Batch& batch)
    {
        std::unique_lock lock(mutex_);
        workToDo_.wait(lock, [&] { return !waiting_.empty() || finished_ || stopped_; });
        if (stopped_ || waiting_.empty()) return false;
        batch = std::move(waiting_.front());
        waiting_.pop_front();
        return true;
    }
    // A working thread: `count` items of `batch` count. Waits until every earlier batch
    // has counted and returns how many counted before this one.
    std::uint64_t count(const Batch& batch, std::uint64_t count)
    {
        std::unique_lock lock(mutex_);
        turnToCount_.wait(lock, [&] { return counted_ == batch.index || stopped_; });
        const std::uint64_t before = total_;
        if (!stopped_) {
            total_ += count;
            ++counted_;
            turnToCount_.notify_all();
        }
        return before;
    }
    // A working thread: the batch is done and goes to the writing side.
    void done(Batch&& batch)
    {
        std::lock_guard lock(mutex_);
        if (stopped_) return;
        done_.emplace(batch.index, std::move(batch.items));
        if (batch.index == written_) batchDone_.notify_one();
    }

    // The writing thread: the items of the next batch in order; false at the end (every
    // batch read has been written) or once the run has stopped.
    bool next(std::vector<Item>& items)
    {
        std::unique_lock lock(mutex_);
        batchDone_.wait(lock, [&] {
            return stopped_ || done_.contains(written_) || (finished_ && written_ == read_);
        });
        const auto found = done_.find(written_);
        if (stopped_ || found == done_.end()) return false;
        items = std::move(found->second);
        done_.erase(found);
        ++written_;
        room_.notify_one();
        return true;
    }

    // Any thread: the run ends here. Every thread waiting returns, what is on its way is
    // dropped, and the reading side is told to stop by add().
    void stop()
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        waiting_.clear();
        done_.clear();
        for (std::condition_variable* waiting : {&room_, &workToDo_, &turnToCount_, &batchDone_})
            waiting->notify_all();
    }

private:
    bool stopped()
    {
        std::lock_guard lock(mutex_);
        return stopped_;
    }
    void send()
    {
        if (filling_.empty()) return;
        std::unique_lock lock(mutex_);
        room_.wait(lock, [&] { return read_ - written_ < capacity_ || stopped_; });
        if (!stopped_) {
            waiting_.push_back(Batch{read_++, std::move(filling_)});
            workToDo_.notify_one();
        }
        filling_ = std::vector<Item>();
        filling_.reserve(batchSize_);
    }

    const std::size_t batchSize_;
    const std::size_t capacity_;
    std::vector<Item> filling_;  // the reading side's batch being filled

    std::mutex mutex_;
    // Each side waits for its own condition: the reading side for room, the working
    // threads for a batch and for their turn to count, the writing side for the next
    // batch in order.
    std::condition_variable room_;
    std::condition_variable workToDo_;
    std::condition_variable turnToCount_;
    std::condition_variable batchDone_;
    std::deque<Batch> waiting_;                          // read, not yet taken
    std::map<std::uint64_t, std::vector<Item>> done_;   // worked, not yet written
    std::uint64_t read_ = 0;     // batches read
    std::uint64_t counted_ = 0;  // batches counted
    std::uint64_t written_ = 0;  // batches taken by the writing side
    std::uint64_t total_ = 0;    // what the counted batches counted
    bool finished_ = false;
    bool stopped_ = false;
};

}  // namespace rockpile

/*
 * Stands in for a screen in memory: Flush stores the frame, console calls append to a text, and
 * input comes from a queue that Push fills. One mutex guards the shared state, and one condition
 * variable serves both directions. Push and Shutdown wake a program thread waiting in GetEvent or
 * WaitKey, while that thread's waiting_ flag wakes another thread in WaitUntilIdle. After Shutdown
 * a program out of events is ended by a THeadlessStop exception, and MarkFinished releases whoever
 * still waits for it to become idle.
 */
#include "drivers/headless/headless_driver.h"

#include <algorithm>

THeadlessDriver::THeadlessDriver(int width, int height) : width_(width), height_(height), consoleHeight_(height) {
    screen_.Resize(width, height);
}

bool THeadlessDriver::Start(std::string&) {
    std::lock_guard lock(mutex_);
    started_ = true;
    return true;
}

void THeadlessDriver::Stop() {
    std::lock_guard lock(mutex_);
    started_ = false;
}

TPoint THeadlessDriver::Size() const {
    std::lock_guard lock(mutex_);
    return {width_, height_};
}

void THeadlessDriver::Flush(const TScreenBuffer& frame) {
    std::lock_guard lock(mutex_);
    screen_ = frame;
    ++flushCount_;
}

// Takes no lock itself; the caller must hold mutex_.
bool THeadlessDriver::PopEvent(TEvent& event) {
    if (queue_.empty()) return false;
    event = queue_.front();
    queue_.pop_front();
    if (event.What == evBroadcast && event.Message.Command == cmScreenChanged) {
        // The size changes when the application sees the change, as it does
        // on a terminal.
        auto* size = static_cast<TPoint*>(event.Message.InfoPtr);
        // Resize allocated this size and it is freed here, so the pointer is cleared before the
        // event goes on. Without a size the current one stands.
        if (size) {
            width_ = size->X;
            height_ = size->Y;
            delete size;
            event.Message.InfoPtr = nullptr;
        }
    }
    return true;
}

bool THeadlessDriver::GetEvent(TEvent& event, int timeoutMs) {
    std::unique_lock lock(mutex_);
    if (PopEvent(event)) return true;
    // When not blocking, an empty queue returns at once whatever the timeout. When blocking, any
    // timeout but 0 waits for an event or Shutdown; the time itself is not measured.
    if (!blocking_ || timeoutMs == 0) {
        if (shutdown_) throw THeadlessStop{};
        return false;
    }
    waiting_ = true;
    // Tells WaitUntilIdle that the program has run out of work.
    cv_.notify_all();
    cv_.wait(lock, [&] { return !queue_.empty() || shutdown_; });
    waiting_ = false;
    // Events queued before the shutdown are still handed out; the exception comes once the queue
    // is empty.
    if (shutdown_ && queue_.empty()) throw THeadlessStop{};
    return PopEvent(event);
}

void THeadlessDriver::SetHighLines(bool high) {
    std::lock_guard lock(mutex_);
    if (!canSwitchLines_ || ignoresLineSwitch_) return;
    width_ = 80;
    // With mostLines_ at 43, asking for high lines gives 43 and asking for low ones gives 25.
    height_ = std::min(high ? 50 : 25, mostLines_);
}

void THeadlessDriver::Suspend() {
    std::lock_guard lock(mutex_);
    suspended_ = true;
    ++suspendCount_;
}

void THeadlessDriver::Resume() {
    std::lock_guard lock(mutex_);
    // Sizes that arrived while suspended were stored by Resize directly, so the broadcast needs to
    // carry none.
    suspended_ = false;
    // Ahead of the keys typed meanwhile, as the platforms' drivers do.
    queue_.push_front(TEvent::Broadcast(cmScreenChanged));
}

void THeadlessDriver::Invalidate() {
    std::lock_guard lock(mutex_);
    ++invalidateCount_;
}

int THeadlessDriver::InvalidateCount() const {
    std::lock_guard lock(mutex_);
    return invalidateCount_;
}

void THeadlessDriver::ConsoleWrite(std::string_view text) {
    std::lock_guard lock(mutex_);
    console_.append(text);
}

void THeadlessDriver::ConsoleGotoRow(int row) {
    std::lock_guard lock(mutex_);
    // Cursor moves and clears are not carried out but noted as marks in the text, such as "<row
    // 24>", so their order among the writes can be read back.
    console_ += "<row " + std::to_string(row) + ">";
}

int THeadlessDriver::ConsoleHeight() const {
    std::lock_guard lock(mutex_);
    return consoleHeight_;
}

void THeadlessDriver::ConsoleClear() {
    std::lock_guard lock(mutex_);
    console_ += "<clear>";
}

void THeadlessDriver::ConsoleStartLine() {
    std::lock_guard lock(mutex_);
    console_ += "<line>";
}

void THeadlessDriver::ConsoleChildEnded() {
    std::lock_guard lock(mutex_);
    console_ += "<ended>";
}

void THeadlessDriver::ShowConsole() {
    // WaitKey locks mutex_ itself, so the lock for the count may only be taken after it returns.
    WaitKey("<shown>");
    std::lock_guard lock(mutex_);
    ++showConsoleCount_;
}

int THeadlessDriver::ShowConsoleCount() const {
    std::lock_guard lock(mutex_);
    return showConsoleCount_;
}

void THeadlessDriver::ConsoleWaitKey() { WaitKey("<key>"); }

// Uses up the run of keys at the front of the queue: with two keys, a mouse event and a third key
// waiting, the first two go and the rest stay.
void THeadlessDriver::WaitKey(const char* mark) {
    std::unique_lock lock(mutex_);
    console_ += mark;
    auto isKey = [&] { return !queue_.empty() && queue_.front().What == evKeyDown; };
    // Drop anything that is not a key press, as a console does.
    for (;;) {
        while (!queue_.empty() && queue_.front().What != evKeyDown) queue_.pop_front();
        // When not blocking, it returns even though no key came.
        if (isKey() || !blocking_) break;
        waiting_ = true;
        cv_.notify_all();
        cv_.wait(lock, [&] { return !queue_.empty() || shutdown_; });
        waiting_ = false;
        // Once it has had to wait, a shutdown ends it even if a key is queued, unlike GetEvent.
        if (shutdown_) throw THeadlessStop{};
    }
    // One key, then whatever keys were already waiting.
    while (isKey()) queue_.pop_front();
}

void THeadlessDriver::Push(const TEvent& event) {
    std::lock_guard lock(mutex_);
    queue_.push_back(event);
    // The program has work again and does not count as idle until it next waits.
    waiting_ = false;
    cv_.notify_all();
}

void THeadlessDriver::Resize(int width, int height) {
    {
        // The console is the same window, in its new size (a line-count
        // switch of the desktop leaves it alone).
        std::lock_guard lock(mutex_);
        consoleHeight_ = height;
    }
    {
        // A child program has the console: it takes the size now, and the
        // desktop hears of it when it takes the console back.
        std::lock_guard lock(mutex_);
        if (suspended_) {
            width_ = width;
            height_ = height;
            return;
        }
    }
    // The size travels with the event and takes effect in PopEvent. Push locks mutex_ itself, so
    // the blocks above must have released it.
    TEvent e = TEvent::Broadcast(cmScreenChanged, new TPoint{width, height});
    Push(e);
}

TScreenBuffer THeadlessDriver::Screen() const {
    std::lock_guard lock(mutex_);
    return screen_;
}

std::string THeadlessDriver::Row(int y) const {
    std::lock_guard lock(mutex_);
    std::string s;
    // A row outside the screen gives an empty string, as a cell outside gives attribute 0 in
    // AttrAt.
    if (y < 0 || y >= screen_.Height()) return s;
    for (int x = 0; x < screen_.Width(); ++x) s.push_back(char(screen_.At(x, y).Char));
    return s;
}

std::uint8_t THeadlessDriver::AttrAt(int x, int y) const {
    std::lock_guard lock(mutex_);
    if (x < 0 || y < 0 || x >= screen_.Width() || y >= screen_.Height()) return 0;
    return screen_.At(x, y).Attr;
}

std::string THeadlessDriver::ConsoleText() const {
    std::lock_guard lock(mutex_);
    return console_;
}

bool THeadlessDriver::Suspended() const {
    std::lock_guard lock(mutex_);
    return suspended_;
}

int THeadlessDriver::SuspendCount() const {
    std::lock_guard lock(mutex_);
    return suspendCount_;
}

int THeadlessDriver::FlushCount() const {
    std::lock_guard lock(mutex_);
    return flushCount_;
}

bool THeadlessDriver::Started() const {
    std::lock_guard lock(mutex_);
    return started_;
}

void THeadlessDriver::SetBlocking(bool blocking) {
    std::lock_guard lock(mutex_);
    blocking_ = blocking;
}

void THeadlessDriver::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    // An empty queue alone is not enough, since the program may still be handling the last event;
    // it must also be waiting for the next. A finished program never waits again, so finished_
    // ends the wait too.
    cv_.wait(lock, [&] { return (waiting_ && queue_.empty()) || finished_; });
}

void THeadlessDriver::Shutdown() {
    std::lock_guard lock(mutex_);
    // Set under the lock, so that a thread about to wait sees either the flag or the notification.
    shutdown_ = true;
    cv_.notify_all();
}

void THeadlessDriver::MarkFinished() {
    std::lock_guard lock(mutex_);
    finished_ = true;
    cv_.notify_all();
}

// The keyboard poll of interactive searches. A byte or raw expression search
// of a large file reads one key without waiting every so many blocks, so the
// user can stop it ("s"), abandon it (Control-C, typed or as the interrupt
// signal) or suspend the program (Control-Z); a pending signal
// (core/signal_state.h) abandons it too, so it never keeps a hang-up or an
// interrupt waiting. The engines see the keyboard only through SearchKeyboard,
// which the editor implements with its key reader and curses; with no
// keyboard installed, or while the store's threadsearching is set (the
// background hit list), nothing is polled and the terminal is left alone; a
// background search stops instead after any block once the store's
// stopsearch is set.
#pragma once

#include <cstdint>

class FileStore;

class SearchKeyboard {
  public:
    virtual ~SearchKeyboard() = default;
    // Switch the keyboard to reads that do not wait (curses nodelay), and back.
    virtual void startpolling() = 0;
    virtual void stoppolling() = 0;
    // One key if one was typed, else -1. Never waits.
    virtual int readkey() = 0;
    // Suspend the program as the suspend procedure does; on return the
    // terminal size has been read again and the layout recomputed.
    virtual void suspend() = 0;
    // Records the interrupt the abandoning key stands for, for the key loop
    // to take up once the search has ended (with NOTFOUND).
    virtual void abandon() = 0;
};

// The keyboard of interactive searches; null when there is none. The
// application installs the terminal's (app/search_keyboard.h).
extern SearchKeyboard* searchKeyboard;

// Keys the poll acts on.
inline constexpr int searchStopKey = 's';
inline constexpr int searchAbandonKey = 3;  // Control-C
inline constexpr int searchSuspendKey = 26; // Control-Z

// Blocks between two polls for each engine.
inline constexpr int64_t pollForwardBytes = 1200;
inline constexpr int64_t pollBackwardBytes = 200;
inline constexpr int64_t pollForwardRegex = 100;
inline constexpr int64_t pollBackwardRegex = 50;

// What the engine does after a poll.
enum class PollResult { go, stop, abandon };

// One engine run's use of the keyboard: switches non-blocking reads on for
// its lifetime (when interactive) and polls once the scan passes the mark.
class KeyboardPoll {
  public:
    // startblock: the first block scanned; step: blocks between polls;
    // forward: the direction the mark moves.
    KeyboardPoll(const FileStore& mem, int64_t startblock, int64_t step, bool forward);
    ~KeyboardPoll();
    KeyboardPoll(const KeyboardPoll&) = delete;
    KeyboardPoll& operator=(const KeyboardPoll&) = delete;

    // Called after block has been scanned. Reads at most one key.
    PollResult afterblock(int64_t block);

  private:
    SearchKeyboard* keyboard; // null: not interactive
    // The store of a background search, which stops once its stopsearch is
    // set; null for an interactive search.
    const FileStore* background;
    int64_t mark;             // block number the scan must pass before the next poll
    int64_t step;
    bool forward;
};

// Ends an engine result: an abandoned search tells the keyboard (which
// records the interrupt) and gives NOTFOUND. Any other result passes through.
int64_t finishpoll(PollResult how, int64_t result);

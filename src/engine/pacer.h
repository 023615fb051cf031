#pragma once

#include <QString>

// How the engine reaches the screen while it works. The screen shows the character in the
// result box and waits for one tick of the pacing timer, handling events meanwhile; tests
// record the calls. Any command may run to its end inside either call (a second Calculate,
// Clear, a group reload, Exit), so callers hold no reference into shared state across them.
class Pacer {
public:
    virtual ~Pacer() = default;
    // One pause for one input character: a whole code point (a surrogate pair is one character).
    virtual void PaceCharacter(const QString &character) = 0;
    // Handle the events that are waiting, without blocking.
    virtual void ProcessPendingEvents() = 0;
    // True once the program is ending (Exit, or the window closed, maybe inside one of the two
    // calls above): the engine stops at once and gives no result.
    virtual bool Ending() const = 0;
};

// A pacer that neither shows nor waits, and never ends: for plain computations.
class NullPacer final : public Pacer {
public:
    void PaceCharacter(const QString &) override { }
    void ProcessPendingEvents() override { }
    bool Ending() const override { return false; }
};

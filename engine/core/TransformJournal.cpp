#include "engine/core/TransformJournal.h"

#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {
namespace {

struct ReaderState {
    bool open = false;
    bool overflowed = false;
    size_t cursor = 0;
};

struct Journal {
    Journal() { entries.reserve(TransformJournal::kCapacity); }
    std::vector<Transform*> entries;
    std::vector<ReaderState> readers;
    int openReaders = 0;
    // The furthest any reader has read: an entry before it has been seen by someone, so a
    // later change of its transform must be entered again for the others to see it anew.
    size_t readMark = 0;
};

Journal& State() {
    static Journal journal;
    return journal;
}

size_t SlowestCursor(const Journal& j) {
    size_t slowest = j.entries.size();
    for (const ReaderState& r : j.readers) {
        if (r.open && !r.overflowed) {
            slowest = std::min(slowest, r.cursor);
        }
    }
    return slowest;
}

}  // namespace

void TransformJournal::Compact() {
    Journal& j = State();
    size_t drop = SlowestCursor(j);
    if (drop == 0) {
        return;
    }
    for (size_t i = 0; i < j.entries.size(); ++i) {
        Transform* t = j.entries[i];
        if (!t || t->journalSlot_ != static_cast<int>(i)) {
            continue;
        }
        t->journalSlot_ = i < drop ? -1 : static_cast<int>(i - drop);
    }
    j.entries.erase(j.entries.begin(), j.entries.begin() + static_cast<std::ptrdiff_t>(drop));
    for (ReaderState& r : j.readers) {
        r.cursor = r.cursor > drop ? r.cursor - drop : 0;
    }
    j.readMark = j.readMark > drop ? j.readMark - drop : 0;
}

void TransformJournal::Overflow() {
    Journal& j = State();
    for (Transform* entry : j.entries) {
        if (entry) {
            entry->journalSlot_ = -1;
        }
    }
    j.entries.clear();
    j.readMark = 0;
    for (ReaderState& r : j.readers) {
        if (r.open) {
            r.overflowed = true;
            r.cursor = 0;
        }
    }
}

TransformJournal::Reader TransformJournal::Open() {
    Journal& j = State();
    ReaderState state;
    state.open = true;
    state.cursor = j.entries.size();
    ++j.openReaders;
    for (size_t i = 0; i < j.readers.size(); ++i) {
        if (!j.readers[i].open) {
            j.readers[i] = state;
            return static_cast<Reader>(i);
        }
    }
    j.readers.push_back(state);
    return static_cast<Reader>(j.readers.size() - 1);
}

void TransformJournal::Close(Reader reader) {
    Journal& j = State();
    if (reader < 0 || static_cast<size_t>(reader) >= j.readers.size() || !j.readers[reader].open) {
        return;
    }
    j.readers[reader] = ReaderState{};
    --j.openReaders;
    Compact();
}

bool TransformJournal::Read(Reader reader, std::vector<Transform*>& out) {
    Journal& j = State();
    ReaderState& r = j.readers.at(static_cast<size_t>(reader));
    for (size_t i = r.cursor; i < j.entries.size(); ++i) {
        if (j.entries[i]) {
            out.push_back(j.entries[i]);
        }
    }
    r.cursor = j.entries.size();
    j.readMark = std::max(j.readMark, r.cursor);
    bool complete = !r.overflowed;
    r.overflowed = false;
    // Everyone has read everything: start afresh, which keeps the journal short.
    if (SlowestCursor(j) == j.entries.size()) {
        Compact();
    }
    return complete;
}

void TransformJournal::Note(Transform& t) {
    Journal& j = State();
    if (j.openReaders == 0) {
        return;
    }
    // Still waiting, unread, for every reader: nothing to add.
    if (t.journalSlot_ >= 0 && static_cast<size_t>(t.journalSlot_) >= j.readMark) {
        return;
    }
    if (j.entries.size() >= kCapacity) {
        Compact();
    }
    if (j.entries.size() >= kCapacity) {
        // Too much at once: every reader re-reads everything instead.
        Overflow();
        return;
    }
    t.journalSlot_ = static_cast<int>(j.entries.size());
    j.entries.push_back(&t);
}

void TransformJournal::Forget(Transform& t) {
    if (t.journalSlot_ < 0) {
        return;
    }
    // Earlier entries of it may wait for slower readers too.
    std::replace(State().entries.begin(), State().entries.end(), &t,
                 static_cast<Transform*>(nullptr));
    t.journalSlot_ = -1;
}

}  // namespace engine

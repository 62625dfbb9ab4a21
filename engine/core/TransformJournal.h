#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Transform;

// The transforms set lately, for the systems that keep something worked out from world poses
// (the physics world's colliders, the view's bounds) to re-read only what moved. Each such
// system reads through its own reader, at its own pace.
class TransformJournal {
public:
    using Reader = int;

    // A new reader; it sees the changes made from now on.
    static Reader Open();
    static void Close(Reader reader);
    // Appends the transforms set since this reader's last read (their descendants moved with
    // them; one may come twice). False when more changed meanwhile than the journal holds:
    // then the reader re-reads everything.
    static bool Read(Reader reader, std::vector<Transform*>& out);

    // Bounded, so a world whose readers fall behind does not grow it forever.
    static constexpr size_t kCapacity = 4096;

private:
    friend class Transform;
    static void Note(Transform& transform);
    static void Forget(Transform& transform);
    // Drops the entries every reader has read; the transforms' slots follow their entries.
    static void Compact();
    // Forgets every entry and makes every reader re-read everything.
    static void Overflow();
};

}  // namespace engine

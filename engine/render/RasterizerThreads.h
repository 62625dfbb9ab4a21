#pragma once

namespace engine {

// How many threads software GL (Mesa's llvmpipe) fills pixels on. Left to itself it starts one
// per hardware thread, and every flush wakes them all and waits for each: past a few threads
// the waking costs more than the extra hands save. The user's LP_NUM_THREADS always wins.
class RasterizerThreads {
public:
    // The count for a machine with `cores` hardware threads.
    static int DefaultFor(int cores);
    // Sets LP_NUM_THREADS to the default for this machine unless it is set already; runs before
    // the first GL context is made, since the driver reads it once. Returns the count in force
    // (-1 when the set value is not a number).
    static int ApplyDefault();
};

}  // namespace engine

#pragma once

/// The heap of this process in two parts: what the game holds, and what the server that runs in the same process
/// holds. What a thread takes or gives back counts to its side. A thread is on the side of the one that began it; a
/// test's calls on the server, and the threads that the server begins as it starts, are on the server's.
struct HeapSides {
    double clientMegabytes = 0, serverMegabytes = 0;
};

/// Starts the counting in this process, which should have made little yet: what was made before and is given back
/// later counts against its side.
void countHeapSides();
/// Zero on both sides until the counting has started.
HeapSides heapSides();

#pragma once

namespace platform {

// Keeps memory the program frees for its next use instead of giving it back
// to the system at once. A grid of many thousand rows, a report's page
// buffers: each fill would otherwise fault its memory in again from the
// system, which costs more than the work itself. Once a process; harmless
// to call again.
void keepFreedMemory();

} // namespace platform

#pragma once
// SIGINT and SIGTERM stop a run the way a quit does, headless or in a window: the frame that is
// running ends, the quit hooks run and the preference store is written. SDL would turn them into
// a quit event that only a window reads; handlers installed first are left alone by SDL.
namespace glossmend {

// Installs the handlers (once; later calls only clear a signal already caught).
void CatchStopSignals();
// The signal caught since, or 0.
int StopSignal();

}  // namespace glossmend

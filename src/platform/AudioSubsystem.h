// SDL's audio, started once for playback and capture alike.
#pragma once

#include <string>

// Starts SDL's audio subsystem when it is not running yet, without SDL's own SIGINT and
// SIGTERM handlers (they would keep those signals from ending the program). false with SDL's
// reason in error when it cannot start.
bool StartAudioSubsystem(std::string& error);

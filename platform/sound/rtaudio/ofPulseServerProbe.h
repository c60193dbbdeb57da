#pragma once

// Whether the PulseAudio server that a client of this process would reach (PULSE_SERVER, or the
// user's or the system's socket) answers and names no default sink or no default source. RtAudio's
// PulseAudio interface reads both names without checking them and crashes on such a server (a
// minimal, headless or input-only configuration). False when no server answers: RtAudio copes
// with that itself.
//
// Waits as long as the server takes to answer, as RtAudio would; the caller keeps it off any
// thread that must stay responsive.
bool ofPulseServerLacksDefaultDevices();

// Limits of the text helpers: what a reader of the suite's text files accepts
// before it calls the file damaged or not one of ours.
#pragma once

#include <cstddef>

// The longest text line any reader accepts (instrument files, settings, code
// tables, cadastral documents, templates): no real line comes near it, and a
// longer one is the sign of a file that is not text.
inline constexpr std::size_t kLunghezzaMaxRiga = std::size_t(1) << 20;

// The largest file read whole into memory when the caller gives no limit.
inline constexpr std::size_t kDimMaxFileIntero = std::size_t(256) << 20;

// How long a save, or a command that reads a file to change it, waits for
// another process to finish with that file before it gives up (seconds).
inline constexpr double kAttesaBloccoPredefinita = 10.0;
// The longest wait a caller may ask for (a day): beyond it a wait is a hang.
inline constexpr double kAttesaBloccoMax = 86400.0;

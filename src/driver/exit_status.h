// The exit statuses of every program of the system, in one table.
#pragma once

// The first three are voxfront's own; the others mean the same in every
// program that can meet them.
namespace exit_status {
inline constexpr int success = 0;
inline constexpr int usage = 1;           // wrong command line; the usage has been printed
inline constexpr int no_synthesizer = 2;  // voxfront: the synthesizer variable is not defined
inline constexpr int voice = 3;  // the voice (configuration or data files) cannot be loaded
// A file or stream cannot be opened, read or written, or holds what the
// program cannot work with; also running out of memory.
inline constexpr int failure = 4;
inline constexpr int synthesizer = 5;    // voxfront: a synthesizer command failed or did not start
inline constexpr int findings = 6;       // voxfront-check: something in the voice fails at run time
inline constexpr int signal_base = 128;  // voxfront: ended by signal N, as 128 + N
}  // namespace exit_status

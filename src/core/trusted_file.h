// Opening a file zub reads on trust (the configuration file, the zero file):
// without waiting, so that a fifo planted under the name cannot hang the
// program, and only when it is a regular file that no stranger controls:
// owned by the user or by root, and not writable by others (the group may
// write: with a group of one's own, umask 002 makes every file so).
#pragma once

// Why a file was not opened.
enum class Refusal {
    none,             // opened
    openFailed,       // open failed: errno tells why
    notRegular,       // a directory, fifo, device or socket
    otherOwner,       // owned by someone other than the user and root
    writableByOthers, // others (not only the owner and group) may write to it
};

// The refusal as a short text for messages ("not a regular file"); the
// system's text for openFailed.
const char* refusalText(Refusal refusal, int error);

// Whether the open file fd may be trusted: Refusal::none, or why not.
Refusal checkTrusted(int fd);

// Opens path read-only (close-on-exec, never becoming the controlling
// terminal) without blocking on a fifo, then checks it as checkTrusted does.
// With noFollow a symbolic link under the name is refused (openFailed,
// ELOOP). Returns the descriptor, which reads blocking as usual, or -1 with
// refusal set (and errno kept for openFailed).
int openTrusted(const char* path, bool noFollow, Refusal& refusal);

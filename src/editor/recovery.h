// Unsaved changes kept across a lost terminal or a termination signal. When
// zub ends that way, every editor with unsaved changes leaves a recovery file
// (editor/recovery_file.h) and every untitled buffer its content as a file of
// its own; when the file is opened next, the editor offers the changes
// (FileEditor::offerrecovery) as ordinary changes that can be undone.
//
// The files live in $XDG_STATE_HOME/zub (~/.local/state/zub when it is not
// set), made private to the user; when that cannot be, in a private folder
// zub-<uid> of the first temporary directory that holds one. A folder that
// is not the user's own, or that others may write to, is never used.
#pragma once

#include <cstdio>
#include <string>

// The directory for recovery files, made when missing; empty when none can
// be had.
std::string recoveryDirectory();
// The recovery file of the file called name (absolute) in dir.
std::string recoveryPath(const std::string& dir, const std::string& name);

// Writes what every editor of the editor list has not saved, telling err
// where each went. Returns how many files were written.
int keepUnsavedChanges(FILE* err);

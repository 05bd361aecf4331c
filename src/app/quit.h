// Ending the program by the user's wish.
#pragma once

// The quit procedure: asks every editor, last first, whether it may close,
// and whether a recording in progress is to be saved; then ends the program
// (status 0). Returns -1 ("Cancelled!") when one refused.
int quitAll();

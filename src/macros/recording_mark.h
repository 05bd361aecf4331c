// The recording mark: a "*" in the menu bar's status text while keys are
// recorded.
#pragma once

// Shows the mark (on) or a blank in its place (off). The first time it is
// shown it goes after the status text, and keeps that column.
void showRecordingMark(bool on);

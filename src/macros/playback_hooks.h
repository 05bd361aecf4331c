// Plugging keystroke macros into the key reader.
#pragma once

// Makes the key reader take played keys from the play queue first and hand
// every key it delivers to the recorder while a recording runs.
void installPlayQueue();

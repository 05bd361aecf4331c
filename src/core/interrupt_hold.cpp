#include "core/interrupt_hold.h"

volatile sig_atomic_t interruptHold = 0;
volatile sig_atomic_t pendingSignal = 0;

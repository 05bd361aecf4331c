#include "core/interrupt_hold.h"

std::atomic<int> interruptHold = 0;
std::atomic<int> pendingSignal = 0;

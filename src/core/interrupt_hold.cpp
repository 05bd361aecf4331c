/*
 * Defines the shared hold counter, which starts at zero, nothing held.
 */
#include "core/interrupt_hold.h"

std::atomic<int> interruptHold = 0;

#pragma once
// A low header that reaches up: the include the check must refuse.
#include "high/top.h"
